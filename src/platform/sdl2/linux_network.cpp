/*
 * Tells when the names of the active network interfaces change. changed() empties the kernel's
 * netlink socket and passes on whether anything arrived; InterfaceWatch then reads the interfaces
 * again and compares the active names with those it kept. With no message it still looks once
 * enough time has added up, so a socket that could not be opened only delays the answer.
 */
#include "platform/sdl2/linux_network.hpp"

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace plat {

std::vector<eng::NetInterface> interfacesFrom(const ifaddrs* list) {
  std::map<std::string, bool> byName;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_name) continue;
    const unsigned flags = i->ifa_flags;
    const bool active = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    // getifaddrs lists an interface once per address, so eth0 may come several times. A new slot
    // starts false, and one active entry is enough to set it.
    bool& slot = byName[i->ifa_name];
    slot = slot || active;
  }
  std::vector<eng::NetInterface> out;
  for (const auto& [name, active] : byName) out.push_back({name, active});
  return out;
}

std::vector<std::string> activeNames(const std::optional<std::vector<eng::NetInterface>>& list) {
  std::vector<std::string> names;
  // A failed read gives the same empty result as having nothing active.
  if (!list) return names;
  for (const eng::NetInterface& i : *list)
    if (i.active) names.push_back(i.name);
  // Sorted because update() compares whole vectors, where a different order would count as a
  // change.
  std::sort(names.begin(), names.end());
  return names;
}

InterfaceWatch::InterfaceWatch(Reader read) : read_(std::move(read)), active_(activeNames(read_())) {}

bool InterfaceWatch::update(double realMs, bool nudged) {
  sinceLook_ += realMs;
  if (!nudged && sinceLook_ < kLookEveryMs) return false;
  sinceLook_ = 0;
  std::vector<std::string> now = activeNames(read_());
  // A message that leaves the active names as they were, such as a second address on a running
  // link, is no change.
  if (now == active_) return false;
  active_ = std::move(now);
  return true;
}

namespace {

std::optional<std::vector<eng::NetInterface>> readInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::vector<eng::NetInterface> out = interfacesFrom(list);
  freeifaddrs(list);
  return out;
}

// Links going up or down and addresses coming and going, without blocking.
int openNetlink() {
  const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) return -1;
  sockaddr_nl addr{};
  addr.nl_family = AF_NETLINK;
  addr.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

LinuxNetwork::LinuxNetwork() : netlink_(openNetlink()), watch_(readInterfaces) {}

LinuxNetwork::~LinuxNetwork() {
  if (netlink_ >= 0) close(netlink_);
}

std::optional<std::vector<eng::NetInterface>> LinuxNetwork::interfaces() const {
  return readInterfaces();
}

// True when the kernel sent anything since the last call (what it sent does
// not matter: the interfaces are read again).
bool LinuxNetwork::drainNetlink() {
  if (netlink_ < 0) return false;
  bool heard = false;
  char buf[8192];
  // Reads until the queue is empty, so a burst of messages leads to one new look, not one for
  // each.
  for (;;) {
    const ssize_t n = recv(netlink_, buf, sizeof buf, 0);
    if (n > 0) {
      heard = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == ENOBUFS) {  // messages were lost: something changed
      heard = true;
      continue;
    }
    break;  // EAGAIN: nothing more for now
  }
  return heard;
}

bool LinuxNetwork::changed(double realMs) {
  return watch_.update(realMs, drainNetlink());
}

}  // namespace plat
