// How a key-value record is written to disk, shared by the file store and the
// memory store (whose size must match what the file would hold).
//
// A record is one JSON object; each value carries its type so that an int32 3
// comes back as an int32 and not as the double 3.0:
//   {"coins":{"t":"i","v":3}, "mute":{"t":"b","v":true}, "room":{"t":"s","v":"f2"},
//    "time":{"t":"d","v":12.5}, "array":{"t":"l","v":[{"t":"i","v":4}]}}
// A non-finite double is written as the text "nan", "inf" or "-inf".
// Reading also takes bare JSON values, as someone editing the file by hand
// would write them: true/false, whole numbers within int32, other numbers,
// strings and arrays of those.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.hpp"

namespace plat {

using Record = std::map<std::string, eng::Value>;

// The encoded record; empty exactly when the record is.
std::string encodeRecord(const Record& record);

struct DecodedRecord {
  Record values;                      // every entry that could be read
  std::vector<std::string> problems;  // empty when the text was sound
};

// Never throws. A syntax error keeps the entries completed before it; an
// entry of the wrong shape is skipped and named in `problems`.
DecodedRecord decodeRecord(std::string_view text);

}  // namespace plat
