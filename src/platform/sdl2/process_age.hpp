// How long this process has run, counted from its exec: the dynamic
// loader's and the libraries' start-up belong to a launch too.
#pragma once

#include <optional>
#include <string>

namespace plat {

// Milliseconds since the process was started, or nothing where the system
// does not say (then a caller counts from its own start instead). On Linux
// the kernel gives the start in clock ticks (10 ms), so the figure may run
// up to a tick long.
std::optional<double> msSinceExec();

// The start time, in clock ticks since boot, from the text of
// /proc/<pid>/stat; nothing when the text is not such a line.
std::optional<long long> startTicksOf(const std::string& stat);

}  // namespace plat
