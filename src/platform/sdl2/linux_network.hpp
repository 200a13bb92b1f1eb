// Network interfaces as Linux reports them (getifaddrs). An interface counts
// as active when it is up and running and is not the loopback; the loopback
// is listed, never active. The desktop loop asks changed() each time it wakes and
// raises networkChange when the set of active interfaces is another one:
// the kernel's routing socket (netlink) says at once when links or
// addresses change, and a look every few seconds covers a machine without it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.hpp"

struct ifaddrs;

namespace plat {

// One entry per interface name (getifaddrs lists one per address), sorted.
std::vector<eng::NetInterface> interfacesFrom(const ifaddrs* list);

// Sorted names of the active interfaces; empty without information.
std::vector<std::string> activeNames(const std::optional<std::vector<eng::NetInterface>>& list);

// Tells when the set of active interfaces has changed.
class InterfaceWatch {
 public:
  using Reader = std::function<std::optional<std::vector<eng::NetInterface>>()>;
  static constexpr double kLookEveryMs = 3000;

  // Reads the interfaces once to know where it starts.
  explicit InterfaceWatch(Reader read);
  // `realMs` since the last call; `nudged` when something said the
  // interfaces changed, so it looks now instead of at the next regular look.
  // True when the active set differs from the one seen last.
  bool update(double realMs, bool nudged);
  // Real ms until the next regular look is due.
  double untilNextLook() const { return sinceLook_ < kLookEveryMs ? kLookEveryMs - sinceLook_ : 0; }

 private:
  Reader read_;
  double sinceLook_ = 0;
  std::vector<std::string> active_;
};

class LinuxNetwork final : public eng::Network {
 public:
  LinuxNetwork();
  ~LinuxNetwork() override;
  LinuxNetwork(const LinuxNetwork&) = delete;
  LinuxNetwork& operator=(const LinuxNetwork&) = delete;

  std::optional<std::vector<eng::NetInterface>> interfaces() const override;
  // True when the active interfaces changed since it last said so.
  bool changed(double realMs);
  // Real ms until changed() next looks by itself; a loop that sleeps wakes
  // by then (what the kernel says meanwhile is heard at the next wake).
  double untilNextLook() const { return watch_.untilNextLook(); }
  bool hearsTheKernel() const { return netlink_ >= 0; }

 private:
  bool drainNetlink();

  int netlink_ = -1;
  InterfaceWatch watch_;
};

}  // namespace plat
