// Network interfaces as Linux reports them. An interface counts as active
// when it is up and running and is not the loopback; the loopback is listed,
// never active. The desktop loop polls this and raises networkChange when
// the set of active interfaces changes.
#pragma once

#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace plat {

class LinuxNetwork final : public eng::Network {
 public:
  std::optional<std::vector<eng::NetInterface>> interfaces() const override;
};

// Sorted names of the active interfaces; empty without information.
std::vector<std::string> activeNames(const std::optional<std::vector<eng::NetInterface>>& list);

}  // namespace plat
