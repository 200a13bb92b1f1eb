// Test aids for the save store under a process that is killed at random
// moments (tests/platform/kill_while_saving.sh). Not listed in --help.
//
// --save-soak N writes N whole games into the save folder one after another
// (0: until the process is killed), each a record of every key the game
// saves, whose values all tell which save it is; it prints "saved N" once
// save N is durable. --save-check opens the store as the next start would
// and prints "saved game N", "no saved game", or "mixed game: KEY" (exit 1).
#pragma once

#include <ostream>
#include <string>

#include "platform/store_codec.hpp"

namespace app {

// Save number n (from 1) of the soak: every key of the game's record.
plat::Record soakGame(int n);

int saveSoak(const std::string& saveDir, long count, std::ostream& out);
int saveCheck(const std::string& saveDir, std::ostream& out);

}  // namespace app
