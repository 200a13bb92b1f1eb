// The desktop connection check: which interfaces count, and when the game is
// told that they changed.
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/sdl2/linux_network.hpp"

namespace {

using eng::NetInterface;
using List = std::optional<std::vector<NetInterface>>;

// A getifaddrs list built by hand: one node per (name, flags).
struct FakeIfaddrs {
  std::deque<ifaddrs> nodes;
  std::deque<std::string> names;
  ifaddrs* add(const char* name, unsigned flags) {
    names.emplace_back(name ? name : "");
    ifaddrs n{};
    n.ifa_name = name ? names.back().data() : nullptr;
    n.ifa_flags = flags;
    nodes.push_back(n);
    if (nodes.size() > 1) nodes[nodes.size() - 2].ifa_next = &nodes.back();
    return &nodes.front();
  }
};

std::vector<std::pair<std::string, bool>> pairs(const std::vector<NetInterface>& list) {
  std::vector<std::pair<std::string, bool>> out;
  for (const NetInterface& i : list) out.emplace_back(i.name, i.active);
  return out;
}

TEST(LinuxNetwork, OnlyInterfacesUpAndRunningOtherThanLoopbackAreActive) {
  FakeIfaddrs f;
  f.add("lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK);
  f.add("eth0", IFF_UP);                 // cable out: up, not running
  f.add("wlan0", IFF_UP | IFF_RUNNING);  // connected
  f.add("usb0", IFF_RUNNING);            // switched off
  f.add(nullptr, IFF_UP | IFF_RUNNING);
  f.add("wlan0", IFF_UP);  // its other address family, listed again
  const std::vector<NetInterface> got = plat::interfacesFrom(&f.nodes.front());
  EXPECT_EQ(pairs(got), (std::vector<std::pair<std::string, bool>>{
                            {"eth0", false}, {"lo", false}, {"usb0", false}, {"wlan0", true}}));
  EXPECT_EQ(plat::activeNames(got), std::vector<std::string>{"wlan0"});
  EXPECT_TRUE(plat::interfacesFrom(nullptr).empty());
}

TEST(LinuxNetwork, TheMachinesLoopbackIsListedAndNeverActive) {
  plat::LinuxNetwork net;
  const List got = net.interfaces();
  ASSERT_TRUE(got);
  for (const NetInterface& i : *got) {
    if (i.name == "lo") {
      EXPECT_FALSE(i.active);
    }
  }
}

struct FakeMachine {
  List now = std::vector<NetInterface>{{"lo", false}, {"eth0", true}};
  int looks = 0;
  plat::InterfaceWatch::Reader reader() {
    return [this] {
      ++looks;
      return now;
    };
  }
};

TEST(InterfaceWatch, TellsOfAChangeOnceAtTheNextRegularLook) {
  FakeMachine m;
  plat::InterfaceWatch watch(m.reader());
  const double step = 16;
  double t = 0;
  for (; t < plat::InterfaceWatch::kLookEveryMs - step; t += step) EXPECT_FALSE(watch.update(step, false));
  m.now = std::vector<NetInterface>{{"lo", false}, {"eth0", false}};
  int told = 0;
  for (int i = 0; i < 1000; ++i) told += watch.update(step, false);  // 16 s more
  EXPECT_EQ(told, 1);
  // About one look every few seconds, not one a frame.
  EXPECT_LE(m.looks, 1 + int((t + 1000 * step) / plat::InterfaceWatch::kLookEveryMs) + 1);
}

TEST(InterfaceWatch, ANudgeLooksAtOnce) {
  FakeMachine m;
  plat::InterfaceWatch watch(m.reader());
  m.now = std::vector<NetInterface>{{"eth0", false}, {"wlan0", true}};  // another network
  EXPECT_TRUE(watch.update(1, true));
  EXPECT_FALSE(watch.update(1, true));  // nothing new
  m.now = std::vector<NetInterface>{{"eth0", false}, {"wlan0", false}};
  EXPECT_TRUE(watch.update(1, true));
}

TEST(InterfaceWatch, ChangesInInactiveOrLoopbackInterfacesAreNoChange) {
  FakeMachine m;
  plat::InterfaceWatch watch(m.reader());
  m.now = std::vector<NetInterface>{{"lo", false}, {"eth0", true}, {"docker0", false}};
  EXPECT_FALSE(watch.update(1, true));
}

TEST(InterfaceWatch, LosingTheInterfaceInformationIsAChange) {
  FakeMachine m;
  plat::InterfaceWatch watch(m.reader());
  m.now = std::nullopt;  // the game keeps its last result; it is told all the same
  EXPECT_TRUE(watch.update(1, true));
  m.now = std::vector<NetInterface>{};
  EXPECT_FALSE(watch.update(1, true));  // as little as none at all
}

}  // namespace
