#include "platform/sdl2/linux_network.hpp"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <map>

namespace plat {

std::optional<std::vector<eng::NetInterface>> LinuxNetwork::interfaces() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  // getifaddrs lists an interface once per address family; merge them.
  std::map<std::string, bool> byName;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_name) continue;
    const unsigned flags = i->ifa_flags;
    const bool active = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    bool& slot = byName[i->ifa_name];
    slot = slot || active;
  }
  freeifaddrs(list);
  std::vector<eng::NetInterface> out;
  for (const auto& [name, active] : byName) out.push_back({name, active});
  return out;
}

std::vector<std::string> activeNames(const std::optional<std::vector<eng::NetInterface>>& list) {
  std::vector<std::string> names;
  if (!list) return names;
  for (const eng::NetInterface& i : *list)
    if (i.active) names.push_back(i.name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace plat
