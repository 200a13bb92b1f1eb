// The desktop window's events as the game hears them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl2/desktop_lifecycle.hpp"

namespace {

// Feeds made-up SDL events to plat::DesktopLifecycle one by one and checks which of the game's
// listeners are called, in what order, and whether the loop is told to stop. Heard supplies
// listeners that write their own names into a list, which each table case compares in full, so an
// extra call fails as surely as a missing one. What an event causes depends on those before it, so
// the order within a case matters. Two plain tests cover the game's own exit and a listener that
// clears itself while running.
SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event appEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// The listeners hold a pointer to this object, so it must outlive the AppEvents it hands out and
// must not be copied or moved in their place.
struct Heard {
  std::vector<std::string> events;
  eng::AppEvents listeners() {
    eng::AppEvents ev;
    ev.activate = [this] { events.push_back("activate"); };
    ev.displayActivate = [this] { events.push_back("displayActivate"); };
    ev.deactivate = [this] { events.push_back("deactivate"); };
    ev.exiting = [this] { events.push_back("exiting"); };
    return ev;
  }
};

struct LifecycleCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> heard;
  // True if handle returned true for at least one of the events, not just for the last.
  bool stops;
  bool windowOpen = true;  // the window was on screen before the events
};

// GoogleTest prints the case by its name through this, instead of dumping the bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
  *os << c.name;
}

class DesktopLifecycleEvents : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(DesktopLifecycleEvents, ReachTheGameOncePerChange) {
  const LifecycleCase& c = GetParam();
  plat::DesktopLifecycle life;
  Heard heard;
  eng::AppEvents ev = heard.listeners();
  bool stops = false;
  // An exposed event tells the lifecycle that the window is on screen, after which hiding it
  // counts as leaving. It must call no listener itself, or the list compared below would begin
  // with an extra entry.
  if (c.windowOpen) life.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED), ev);
  // handle stands to the left of the || so that it runs for every event. The other way round, the
  // first true would skip the rest, and CloseWhileMinimised would never deliver its restore after
  // the close.
  for (const SDL_Event& e : c.events) stops = life.handle(e, ev) || stops;
  EXPECT_EQ(heard.events, c.heard);
  EXPECT_EQ(stops, c.stops);
}

// The rule behind the table is one call per change, not per event. In MinimiseAsX11ReportsIt five
// events give three calls: one deactivate for going away, then activate and displayActivate for
// coming back. OpeningTheWindowIsNoChange starts with windowOpen false, so its hide comes before
// the first expose and isn't a leave. After a close nothing more is heard, not even for a restore.
INSTANTIATE_TEST_SUITE_P(
    Window, DesktopLifecycleEvents,
    ::testing::Values(
        LifecycleCase{"MinimiseThenRestore",
                      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      {"deactivate", "activate", "displayActivate"},
                      false},
        LifecycleCase{"HideThenShow",
                      {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)},
                      {"deactivate", "activate", "displayActivate"},
                      false},
        // X11 reports a minimised window as hidden too, and its return twice.
        LifecycleCase{"MinimiseAsX11ReportsIt",
                      {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                       windowEvent(SDL_WINDOWEVENT_SHOWN), windowEvent(SDL_WINDOWEVENT_EXPOSED),
                       windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      {"deactivate", "activate", "displayActivate"},
                      false},
        // X11 shows, hides and shows a new window as it makes it.
        LifecycleCase{"OpeningTheWindowIsNoChange",
                      {windowEvent(SDL_WINDOWEVENT_SHOWN), windowEvent(SDL_WINDOWEVENT_HIDDEN),
                       windowEvent(SDL_WINDOWEVENT_SHOWN), windowEvent(SDL_WINDOWEVENT_EXPOSED)},
                      {},
                      false,
                      false},
        LifecycleCase{"FocusMovingElsewhereIsNoLeave",
                      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      {},
                      false},
        LifecycleCase{"RestoredFromMaximisedIsNoReturn",
                      {windowEvent(SDL_WINDOWEVENT_MAXIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      {},
                      false},
        LifecycleCase{"ThePhoneSystemSendsTheAppAway",
                      {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
                      {"deactivate", "activate", "displayActivate"},
                      false},
        LifecycleCase{"CloseTheWindow", {windowEvent(SDL_WINDOWEVENT_CLOSE)}, {"exiting"}, true},
        LifecycleCase{"TheSystemAsksToQuit", {appEvent(SDL_QUIT)}, {"exiting"}, true},
        // Closing sends both; the game saves once.
        LifecycleCase{
            "CloseThenQuit", {windowEvent(SDL_WINDOWEVENT_CLOSE), appEvent(SDL_QUIT)}, {"exiting"}, true},
        LifecycleCase{"CloseWhileMinimised",
                      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_CLOSE),
                       windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      {"deactivate", "exiting"},
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

// exit takes no listeners, so it can only note the request; the "exiting" call comes from leave.
// The second leave must stay silent, or the game would save twice.
TEST(DesktopLifecycle, TheGamesOwnExitAlsoGetsItsLastSave) {
  plat::DesktopLifecycle life;
  Heard heard;
  eng::AppEvents ev = heard.listeners();
  life.exit();
  EXPECT_TRUE(life.exitRequested());
  life.leave(ev);  // the loop ends
  life.leave(ev);
  EXPECT_EQ(heard.events, std::vector<std::string>{"exiting"});
}

// Clearing the member destroys the callable that is still running, so handle must not depend on
// the member once the call has begun. The trace: exposed opens the window, the first hide makes
// calls 1 and clears the listener, the show finds no activate or displayActivate set, and the
// second hide finds deactivate empty. Unset listeners have to be skipped, and calls stays 1.
TEST(DesktopLifecycle, AListenerMayReplaceItselfWhileItRuns) {
  plat::DesktopLifecycle life;
  eng::AppEvents ev;
  int calls = 0;
  ev.deactivate = [&] {
    ++calls;
    ev.deactivate = nullptr;
  };
  life.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED), ev);
  life.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN), ev);
  life.handle(windowEvent(SDL_WINDOWEVENT_SHOWN), ev);
  life.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN), ev);
  EXPECT_EQ(calls, 1);
}

}  // namespace
