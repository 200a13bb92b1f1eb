// The phone's app events, as SDL raises them on the game's thread (inside
// the event pump) or on another one, and what reaches the game and when.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/android/phone_events.hpp"

namespace {

// Notes each listener call with the thread it ran on, so tests can check order and thread
// together.
struct Heard {
  std::vector<std::string> events;
  std::vector<SDL_threadID> threads;
  eng::AppEvents listeners() {
    eng::AppEvents ev;
    // The listeners keep a pointer to this object, so it must stay in place and outlive them. The
    // outer lambda only binds the name; the inner one does the noting.
    auto note = [this](const char* what) {
      return [this, what] {
        events.push_back(what);
        threads.push_back(SDL_ThreadID());
      };
    };
    ev.activate = note("activate");
    ev.displayActivate = note("displayActivate");
    ev.deactivate = note("deactivate");
    ev.exiting = note("exiting");
    return ev;
  }
};

class PhoneEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Throws away whatever SDL queued while starting, so queued() returns only what a test raises.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_Quit(); }

  // What SDL's pump does: raises the event, through the filter.
  static void raise(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    // SDL runs the event filter inside this call, on the calling thread, before queueing. A filter
    // that returns 0 keeps the event out of the queue.
    SDL_PushEvent(&e);
  }
  static std::vector<Uint32> queued() {
    std::vector<Uint32> types;
    for (SDL_Event e; SDL_PollEvent(&e);) types.push_back(e.type);
    return types;
  }

  plat::DesktopLifecycle life;
  // Must be declared before ev, whose initialiser calls it; members are built in order of
  // declaration.
  Heard heard;
  eng::AppEvents ev = heard.listeners();
};

TEST_F(PhoneEvents, LeavingAndReturningReachTheGameAsTheyAreRaised) {
  plat::PhoneEventFilter filter(life, ev);
  // The pause as SDL's Android pump raises it.
  raise(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_EQ(heard.events, std::vector<std::string>{"deactivate"})
      << "not handed over before the pump returns";
  raise(SDL_APP_DIDENTERBACKGROUND);
  raise(SDL_APP_WILLENTERFOREGROUND);
  raise(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"deactivate", "activate", "displayActivate"}));
  EXPECT_FALSE(life.exitRequested());
  // Taken, so the loop does not see them again.
  EXPECT_EQ(queued(), std::vector<Uint32>{});
  // Four events and three listener calls count as two, one for leaving and one for returning.
  EXPECT_EQ(filter.handedOver(), 2);
}

TEST_F(PhoneEvents, AnAppEventFromAnotherThreadWaitsForTheGameThread) {
  plat::PhoneEventFilter filter(life, ev);
  std::thread java([] {
    raise(SDL_APP_WILLENTERBACKGROUND);
    raise(SDL_APP_DIDENTERBACKGROUND);
  });
  // Joining first makes sure that both events are queued and that nothing else touches the
  // recorded lists while they are read.
  java.join();
  EXPECT_EQ(heard.events, std::vector<std::string>{});
  EXPECT_EQ(filter.handedOver(), 0);

  // The loop hands them over on the game's thread.
  const std::vector<Uint32> types = queued();
  EXPECT_EQ(types, (std::vector<Uint32>{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}));
  for (Uint32 t : types) {
    SDL_Event e{};
    e.type = t;
    life.handle(e, ev);
  }
  // Two background events give one "deactivate", so the lifecycle must ignore the second.
  EXPECT_EQ(heard.events, std::vector<std::string>{"deactivate"});
  EXPECT_EQ(heard.threads, std::vector<SDL_threadID>{SDL_ThreadID()});
}

TEST_F(PhoneEvents, TheEndIsHeardOnceAndStillStopsTheLoop) {
  plat::PhoneEventFilter filter(life, ev);
  raise(SDL_APP_TERMINATING);
  EXPECT_EQ(heard.events, std::vector<std::string>{"exiting"});
  const std::vector<Uint32> types = queued();
  // Unlike the background events, this one stays in the queue after the game has heard it, because
  // the loop needs it to stop.
  ASSERT_EQ(types, std::vector<Uint32>{SDL_APP_TERMINATING});
  SDL_Event e{};
  e.type = types[0];
  // The return value asks the loop to stop, while the listener is not called a second time.
  EXPECT_TRUE(life.handle(e, ev)) << "the loop must stop";
  EXPECT_EQ(heard.events, std::vector<std::string>{"exiting"});
}

// Plays an application's earlier filter: it counts key presses and returns 0 for mouse motion,
// which drops it.
int SDLCALL countKeys(void* count, SDL_Event* e) {
  if (e->type == SDL_KEYDOWN) ++*static_cast<int*>(count);
  return e->type != SDL_MOUSEMOTION;
}

TEST_F(PhoneEvents, OtherEventsPassThroughTheFilterThatWasThereAndItComesBack) {
  int keys = 0;
  SDL_SetEventFilter(countKeys, &keys);
  {
    plat::PhoneEventFilter filter(life, ev);
    raise(SDL_KEYDOWN);
    raise(SDL_MOUSEMOTION);  // the earlier filter drops these
    raise(SDL_FINGERDOWN);
    raise(SDL_APP_LOWMEMORY);
    // One count for one key press shows that the earlier filter is called exactly once per event.
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(queued(), (std::vector<Uint32>{SDL_KEYDOWN, SDL_FINGERDOWN, SDL_APP_LOWMEMORY}));
    EXPECT_EQ(heard.events, std::vector<std::string>{});
  }
  // The filter object is gone by now, so its destructor must have put back both the function and
  // its data pointer.
  SDL_EventFilter now = nullptr;
  void* data = nullptr;
  ASSERT_TRUE(SDL_GetEventFilter(&now, &data));
  EXPECT_EQ(now, &countKeys);
  EXPECT_EQ(data, &keys);
  // The installed data pointer refers to the local keys, so the filter has to go before this
  // function returns and SDL shuts down.
  SDL_SetEventFilter(nullptr, nullptr);
}

}  // namespace
