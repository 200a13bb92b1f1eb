// The soak: seeded random games played headless on the virtual clock, each
// event a scenario line (taps on what is in view and at random points, the
// items, the arrows, the shop and the map, waits, leaving and returning, the
// network lost and found, restarts, kills between two writes of a save).
// After every event it checks what must always hold; on a failure it prints
// the seed, the event and what broke, and writes the lines played so far as
// a scenario that plays the same game to the same fault.
//
//   trelvane_soak --assets DIR [--seed N] [--seeds K] [--events N]
//                 [--from FILE] [--out DIR] [--continue-every N]
//   trelvane_soak --assets DIR --replay FILE
//
// --from FILE: each game first plays an opening of FILE (cut at one of its
// blank lines), so that games also start deep in the game. --replay plays a
// scenario with the same checks after every line.
//
// Exit 0 when nothing broke, 1 when something did, 2 for a bad command line.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless_host.hpp"
#include "engine/stage.hpp"
#include "game/game.hpp"
#include "game/items.hpp"
#include "game/puzzles/archery.hpp"
#include "game/puzzles/cat_puzzle.hpp"
#include "game/rules/rules.hpp"
#include "game/scenario/scenario.hpp"
#include "game/scenario/value_json.hpp"
#include "game/shell/ads.hpp"
#include "game/shop/shop.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_device.hpp"
#include "platform/headless/headless_log.hpp"
#include "platform/headless/headless_services.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using game::Flag;
using game::Item;
using game::MyVar;
using game::toJson;

struct Options {
  std::string assets;
  uint32_t seed = 1;
  int seeds = 1;
  long events = 10000;
  std::optional<std::string> from;  // a scenario whose opening a game may play first
  std::string out = ".";            // where the scenario of a failure goes
  long continueEvery = 500;         // a whole continue from the store every so many events
  bool continueGiven = false;
  std::optional<std::string> replay;  // a scenario to play with the checks instead
};

// --- what the rules say about items --------------------------------------------------------

// What uses up each item: any one of its flags set. The arrows leave with the
// last shot. Read from the rules' own steps, so a new use needs no row here.
struct ItemUses {
  std::map<int, std::vector<Flag>> by;

  explicit ItemUses(const game::rules::Model& m) {
    using game::rules::Kind;
    for (const game::rules::Step& st : m.steps()) {
      switch (st.kind) {
        case Kind::Use:
          if (st.use->needs != Item::None) add(st.use->needs, st.use->done);
          break;
        case Kind::Open:
          if (st.lock->itemLeaves != Item::None) add(st.lock->itemLeaves, st.lock->used);
          break;
        case Kind::Place: {
          const auto& f = game::catboard::kFigures[std::size_t(st.index)];
          add(f.item, f.placed);
          break;
        }
        case Kind::Mount:
          add(game::archery::kMount.bow, game::archery::kMount.done);
          break;
        default:
          break;
      }
    }
    add(game::archery::kArrowsItem, game::archery::kShots.back().hit);
  }
  void add(Item i, Flag f) {
    auto& v = by[game::itemId(i)];
    if (std::find(v.begin(), v.end(), f) == v.end()) v.push_back(f);
  }
  bool used(const MyVar& v, int id) const {
    auto it = by.find(id);
    if (it == by.end()) return false;
    for (Flag f : it->second)
      if (v.*f) return true;
    return false;
  }
};

// --- the invariants ------------------------------------------------------------------------

struct Checker {
  game::rules::Model model;
  game::rules::Search search{model};
  ItemUses uses{model};
  double longestAnimationMs = 0;

  // Empty when the order list holds exactly the items taken and not used, once each.
  std::string orderList(const MyVar& v, const std::vector<int32_t>& list) const {
    std::set<int> seen;
    for (int id : list) {
      if (!seen.insert(id).second) return "item " + std::to_string(id) + " is twice in the order list";
    }
    for (const game::ItemInfo& i : game::items()) {
      const int id = game::itemId(i.id);
      const bool held = v.*i.taken && !uses.used(v, id);
      if (held && !seen.count(id))
        return "item " + std::to_string(id) + " is taken, not used, not in the order list";
      if (!held && seen.count(id)) {
        return "item " + std::to_string(id) + (v.*i.taken ? " is used" : " is not taken") +
               " but in the order list";
      }
    }
    return "";
  }

  std::string coins(const MyVar& v) const {
    int collected = 0;
    for (int n = 1; n <= MyVar::kCoins; ++n) collected += v.coin_taken[std::size_t(n)] ? 1 : 0;
    int spent = 0;  // bought and not sold back: a sale back refunds the price and clears the flag
    for (const game::Good& g : game::goods()) spent += v.*g.taken() ? g.price : 0;
    if (v.CoinCount < 0 || v.CoinCount > MyVar::kCoins)
      return "CoinCount " + std::to_string(v.CoinCount) + " is outside 0..67";
    if (v.CoinCount != collected - spent) {
      return "CoinCount " + std::to_string(v.CoinCount) + " but " + std::to_string(collected) +
             " collected and " + std::to_string(spent) + " spent on goods still bought";
    }
    return "";
  }

  std::string winnable(const MyVar& v, const std::vector<int32_t>& list) const {
    const int id = search.find(model.fromGame(v, list));
    if (id < 0) return "the rules reach no such state from a new game";
    if (!search.winnable(id)) return "the win can no longer be reached";
    return "";
  }

  // What must hold at every moment: the order list and the coins.
  std::string always(const MyVar& v, const std::vector<int32_t>& list) const {
    for (const std::string& why : {orderList(v, list), coins(v)})
      if (!why.empty()) return why;
    return "";
  }
};

// The longest any timeline of the game runs, from the clip classes' own
// frame counts: no lock an animation sets may be held longer.
double longestTimelineMs(const eng::ClipLibrary& lib) {
  int frames = 1;
  for (const std::string& cls : lib.classNames()) frames = std::max(frames, lib.find(cls)->frames);
  return frames * 1000.0 / eng::Stage::kFps;
}

// A registry and an order list from a saved record, as a continue loads them.
void fromRecord(const plat::Record& r, MyVar& v, std::vector<int32_t>& list) {
  for (const MyVar::Field& f : v.fields()) {
    auto it = r.find(f.name);
    if (!f.saved || it == r.end()) continue;
    const eng::Value& val = it->second;
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          if (const T* got = std::get_if<T>(&val.v)) *p = *got;
        },
        f.ptr);
  }
  list.clear();
  if (auto it = r.find("array"); it != r.end()) {
    if (const auto* l = std::get_if<eng::ValueList>(&it->second.v))
      for (const eng::Value& e : *l)
        if (const int32_t* id = std::get_if<int32_t>(&e.v)) list.push_back(*id);
  }
}

// --- a second device, for a continue from the store ------------------------------------------

// A new process on a copy of the disk: its own services, the same art.
class ContinueHost final : public game::ScenarioHost {
 public:
  ContinueHost(const eng::ImageBank& images, const plat::ModelDisk& disk)
      : images_(images),
        disk_(disk),
        storage_(app::HeadlessHost::memorySaveDir(), log_, disk_),
        platform_{audio_, storage_, lifecycle_, network_, browser_, ads_, rating_, log_} {}
  eng::Platform& platform() override { return platform_; }
  const eng::ImageBank& images() override { return images_; }
  std::vector<std::string> takeSounds() override { return audio_.takeSounds(); }
  bool musicPlaying() override { return audio_.musicPlaying(); }
  void setNetwork(bool on) override { network_.setOnline(on); }
  bool shot(const eng::Stage&, const std::string&) override { return true; }
  void restartProcess() override {}
  void setAdsSupported(bool) override {}
  void setRatingSupported(bool) override {}
  void setAdReady(bool) override {}
  bool finishAd(bool) override { return false; }
  game::ServicesSeen services() override { return {}; }

 private:
  const eng::ImageBank& images_;
  plat::HeadlessLog log_;
  plat::HeadlessAudio audio_{log_};
  plat::HeadlessLifecycle lifecycle_;
  plat::HeadlessNetwork network_;
  plat::HeadlessBrowser browser_{log_, ""};
  plat::HeadlessAds ads_;
  plat::HeadlessRating rating_;
  plat::ModelDisk disk_;
  plat::FileStorage storage_;
  eng::Platform platform_;
};

// --- one game --------------------------------------------------------------------------------

// Milestones of the screen flow (the loader, a continue's move to its room).
constexpr int kToTitleMs = 5000 + 249 * 1000 / 30 + 100;
constexpr int kContinueMs = 1500;

std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Where a crash report finds what is being played.
volatile std::sig_atomic_t gSeed = 0;
volatile long gEvent = 0;
char gScenarioPath[4096] = "";

void onCrash(int sig) {
  char line[4400];
  const int n =
      std::snprintf(line, sizeof line, "soak: seed %u, event %ld: crashed (signal %d); scenario so far: %s\n",
                    unsigned(gSeed), long(gEvent), sig, gScenarioPath);
  if (n > 0) (void)!write(2, line, std::size_t(n));
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

class Game {
 public:
  Game(const Options& o, const Checker& check, uint32_t seed, const std::vector<std::string>& opening,
       bool keepLines = true)
      : o_(o),
        check_(check),
        seed_(seed),
        rng_(seed),
        host_(o.assets, std::nullopt),
        runner_(host_, seed, out_, err_) {
    host_.setShots(std::nullopt, true);
    if (keepLines) {
      path_ = (fs::path(o.out) / ("soak-seed" + std::to_string(seed) + ".scn")).string();
      std::snprintf(gScenarioPath, sizeof gScenarioPath, "%s", path_.c_str());
      file_.open(path_);
      file_ << "# A soak game (trelvane_soak --seed " << seed
            << "); trelvane_soak --replay checks it line by line, trelvane --headless --scenario plays it.\n";
      play("seed " + std::to_string(seed));
    }
    // The opening of a longer game, cut at one of its blank lines, so that
    // a soak also starts deep in the game.
    std::vector<std::size_t> cuts{0};
    for (std::size_t k = 0; k < opening.size(); ++k)
      if (opening[k].find_first_not_of(" \t\r") == std::string::npos) cuts.push_back(k);
    cuts.push_back(opening.size());
    const std::size_t cut = cuts[std::uniform_int_distribution<std::size_t>(0, cuts.size() - 1)(rng_)];
    for (std::size_t k = 0; k < cut; ++k) {
      const std::string& l = opening[k];
      if (l.rfind("shot ", 0) == 0 || l.rfind("expect ", 0) == 0) continue;
      if (runLine(l) >= 0) break;
    }
    watchLock();
  }

  // Plays the lines of a scenario (one a soak wrote) with every check after
  // each line; the failure, or empty.
  std::string replay(const std::vector<std::string>& lines, long& played) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string line = lines[k].substr(0, lines[k].find('#'));
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      gEvent = long(k + 1);
      std::string why;
      try {
        const int code = runLine(line);
        if (code >= 0)
          why = "the line '" + line + "' ended the run with exit " + std::to_string(code) + ": " + err_.str();
      } catch (const std::exception& ex) {
        why = std::string("threw: ") + ex.what();
      }
      if (why.empty()) why = afterEvent(-1);
      ++played;
      if (!why.empty()) return "line " + std::to_string(k + 1) + ": " + why;
    }
    return "";
  }

  // Plays `events` random events; the failure, or empty.
  std::string soak(long events, long& played) {
    for (long e = 0; e < events; ++e) {
      gEvent = e;
      const std::string line = nextEvent();
      std::string why;
      try {
        const int code = runLine(line);
        if (code >= 0)
          why = "the line '" + line + "' ended the run with exit " + std::to_string(code) + ": " + err_.str();
      } catch (const std::exception& ex) {
        why = std::string("threw: ") + ex.what();
      }
      if (why.empty()) why = afterEvent(e);
      ++played;
      if (!why.empty()) return report(e, why);
    }
    file_.close();
    fs::remove(path_);
    return "";
  }

  int restarts = 0, kills = 0, continues = 0;

 private:
  int runLine(const std::string& line) {
    if (file_.is_open()) {
      file_ << line << "\n";
      file_.flush();
    }
    const int before = runner_.processes();
    const bool armed = killArmed_;
    const int code = runner_.step(line, ++lineNo_);
    if (runner_.processes() != before) {
      // A new process: a restart, or the death of the last one.
      if (armed && line.rfind("restart", 0) != 0 && line.rfind("seed", 0) != 0) ++kills;
      killArmed_ = false;
      background_ = false;
      pressed_ = false;
      network_ = true;
      ++restarts;
      watchLock();
      checkContinue_ = true;
    }
    return code;
  }
  void play(const std::string& line) { runLine(line); }

  // The lock is watched on every frame, so a lock lifted and set again
  // between two events is two locks, and one held through a long wait shows.
  void watchLock() {
    game::TrelvaneGame& g = runner_.game();
    lockedSince_ = -1;
    lostSince_ = -1;
    lockTooLong_.clear();
    g.stage().timers().eachFrame([this, &g] { lockTick(g); });
  }
  void lockTick(game::TrelvaneGame& g) {
    const double now = g.stage().now();
    if (!g.root().inputLocked()) {
      lockedSince_ = -1;
      return;
    }
    if (lockedSince_ < 0) lockedSince_ = now;
    // A frame's slack: the lock is seen on frame boundaries.
    if (lockTooLong_.empty() && now - lockedSince_ > check_.longestAnimationMs + 1000.0 / eng::Stage::kFps) {
      lockTooLong_ = "the input lock has been held " + number(now - lockedSince_) + " ms since " +
                     number(lockedSince_) + ", longer than the longest animation (" +
                     number(check_.longestAnimationMs) + " ms)";
    }
  }

  // --- the events ---
  template <class T>
  T pick(T lo, T hi) {
    if constexpr (std::is_integral_v<T>)
      return std::uniform_int_distribution<T>(lo, hi)(rng_);
    else
      return std::uniform_real_distribution<T>(lo, hi)(rng_);
  }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  static bool shown(const eng::Clip& c) {
    for (const eng::Clip* at = &c; at; at = at->parent())
      if (!at->visible) return false;
    return true;
  }
  void targets(eng::Clip& c, std::vector<eng::Clip*>& hand, std::vector<eng::Clip*>& any) {
    if (!c.visible) return;
    for (const auto& ch : c.children()) {
      if (ch->kind() == eng::LayerKind::Image || ch->kind() == eng::LayerKind::Text) continue;
      if (!ch->visible) continue;
      (ch->handCursor ? hand : any).push_back(ch.get());
      if (ch->mouseChildren) targets(*ch, hand, any);
    }
  }
  static bool within(const eng::Clip* hit, const eng::Clip& aimed) {
    for (const eng::Clip* at = hit; at; at = at->parent())
      if (at == &aimed) return true;
    return hit != nullptr && hit == aimed.parent();
  }
  // A whole stage pixel inside the clip's bounds where a tap reaches it.
  std::optional<eng::Vec2> pointOn(const eng::Clip& c) {
    const eng::Stage& stage = runner_.game().stage();
    eng::Rect b = c.stageBounds();
    const float x0 = std::max(0.f, std::ceil(b.x)), y0 = std::max(0.f, std::ceil(b.y));
    const float x1 = std::min(eng::Stage::kWidth - 1, std::floor(b.x + b.w));
    const float y1 = std::min(eng::Stage::kHeight - 1, std::floor(b.y + b.h));
    if (x1 < x0 || y1 < y0) return std::nullopt;
    for (int k = 0; k < 6; ++k) {
      const eng::Vec2 p{float(pick<int>(int(x0), int(x1))), float(pick<int>(int(y0), int(y1)))};
      if (within(stage.hitTest(p), c)) return p;
    }
    return std::nullopt;
  }
  std::string tapOn(const eng::Clip* c) {
    if (c != nullptr && shown(*c)) {
      if (auto p = pointOn(*c)) return "tapxy " + number(p->x) + " " + number(p->y);
    }
    return randomTap();
  }
  std::string randomTap() {
    return "tapxy " + std::to_string(pick<int>(0, 799)) + " " + std::to_string(pick<int>(0, 479));
  }
  eng::Clip* at(const std::string& path) {
    return game::ScenarioRunner::resolve(*runner_.game().stage().root(), path);
  }

  std::string nextEvent() {
    // A closed app is a process that has ended: the next one starts.
    if (closed_) {
      closed_ = false;
      return "restart";
    }
    // A finger held down comes up, now and then somewhere else.
    if (pressed_) {
      pressed_ = false;
      if (chance(0.5)) return "release";
      return "releasexy " + std::to_string(pick<int>(0, 799)) + " " + std::to_string(pick<int>(0, 479));
    }
    if (background_) {
      // Away from the front: only time, the network, a new process or a return.
      const int r = pick(0, 99);
      if (r < 55) {
        background_ = false;
        return "foreground";
      }
      if (r < 85) return "wait " + std::to_string(pick(1, 60) * 100);
      if (r < 93) return network_ ? "network off" : "network on";
      return "restart";
    }
    const int r = pick(0, 999);
    game::Ads& root = runner_.game().root();
    if (r < 330) {
      std::vector<eng::Clip*> hand, any;
      targets(root, hand, any);
      std::vector<eng::Clip*>& from = (!hand.empty() && chance(0.8)) || any.empty() ? hand : any;
      return tapOn(from.empty() ? nullptr : from[pick<std::size_t>(0, from.size() - 1)]);
    }
    if (r < 400) return randomTap();
    if (r < 480) {  // an item on the shelf
      if (root.array.empty()) return randomTap();
      const int id = root.array[pick<std::size_t>(0, root.array.size() - 1)];
      return tapOn(at("pannals.content.md" + std::to_string(id)));
    }
    if (r < 520) return tapOn(at(chance(0.5) ? "pannals.mov_up1" : "pannals.mov_dwn"));
    if (r < 580) return tapOn(at(chance(0.5) ? "Left_btn" : "Right_btn"));
    if (r < 630) {  // the shop
      static const char* const kShop[] = {"shop_btn",
                                          "span.d1.cls",
                                          "span.d1.mov_up1",
                                          "span.d1.mov_dwn",
                                          "span.d1.content.c1.buy1",
                                          "span.d1.content.c1.buy2",
                                          "span.d1.content.c2.buy1",
                                          "span.d1.content.c2.buy2",
                                          "span.d1.content.c3.buy1",
                                          "span.d1.content.c3.buy2"};
      return tapOn(at(kShop[pick<std::size_t>(0, std::size(kShop) - 1)]));
    }
    if (r < 650) return tapOn(at(chance(0.5) ? "mapbtn.map1" : "map1.mclose"));
    if (r < 900) {
      static const int kWaits[] = {34, 100, 300, 700, 1600, 4000};
      return "wait " + std::to_string(kWaits[pick<std::size_t>(0, std::size(kWaits) - 1)]);
    }
    if (r < 930) {
      background_ = true;
      return "background";
    }
    if (r < 950) {
      network_ = !network_;
      return network_ ? "network on" : "network off";
    }
    if (r < 960) {
      background_ = true;  // the phone's back key sends the app away
      return "key back";
    }
    if (r < 970) return "key space";
    if (r < 976) return "restart";
    if (r < 979) {
      closed_ = true;
      return "close";
    }
    if (r < 985) {  // a press that is held while time goes by
      std::vector<eng::Clip*> hand, any;
      targets(root, hand, any);
      std::string tap = tapOn(hand.empty() ? nullptr : hand[pick<std::size_t>(0, hand.size() - 1)]);
      pressed_ = true;
      return "pressxy" + tap.substr(tap.find(' '));
    }
    if (r < 990 && !killArmed_) {
      killArmed_ = true;
      static const char* const kLeaves[] = {"", " torn", " empty"};
      static const char* const kDisk[] = {"", " powercut", " powercut-names"};
      return "kill " + std::to_string(pick(0, 5)) + kLeaves[pick(0, 2)] + kDisk[pick(0, 2)];
    }
    return "wait 34";
  }

  // --- after each event ---
  std::string afterEvent(long e) {
    if (!lockTooLong_.empty()) return lockTooLong_;
    game::Ads& root = runner_.game().root();
    // Seen between frames too (a lock set or lifted by this very tap).
    lockTick(runner_.game());
    if (!lockTooLong_.empty()) return lockTooLong_;
    if (std::string why = check_.always(root.myVar, root.array); !why.empty()) return why;
    // An animation may stand between two states of the rules (a use whose
    // flags its later frames set): the win must be reachable again once it
    // has had the time of the longest animation to end.
    const double now = runner_.game().stage().now();
    if (std::string why = check_.winnable(root.myVar, root.array); !why.empty()) {
      if (lostSince_ < 0 || now < lostSince_) lostSince_ = now;
      if (now - lostSince_ > check_.longestAnimationMs) {
        return why + ", and has stayed so " + number(now - lostSince_) + " ms";
      }
    } else {
      lostSince_ = -1;
    }
    // What a new process would find in the store now.
    plat::HeadlessLog quiet;
    plat::ModelDisk disk = host_.memoryDisk();
    plat::FileStorage found(app::HeadlessHost::memorySaveDir(), quiet, disk);
    const plat::Record saved = found.open("trelvane").all();
    if (!saved.empty()) {
      MyVar v;
      std::vector<int32_t> list;
      fromRecord(saved, v, list);
      if (std::string why = check_.always(v, list); !why.empty()) return "the saved game: " + why;
    }
    if (checkContinue_ || (o_.continueEvery > 0 && e % o_.continueEvery == o_.continueEvery - 1)) {
      checkContinue_ = false;
      if (std::string why = continueFrom(disk, saved); !why.empty())
        return "a continue from the store: " + why;
    }
    return "";
  }

  // A new process on the disk as it is now, continued from its title: it
  // must take up every saved value as it stands and be a consistent game.
  std::string continueFrom(const plat::ModelDisk& disk, const plat::Record& saved) {
    if (saved.find("lastFrame") == saved.end()) return "";
    ++continues;
    ContinueHost host(host_.images(), disk);
    std::ostringstream out, err;
    game::ScenarioRunner next(host, seed_, out, err);
    next.step("wait " + std::to_string(kToTitleMs), 1);
    eng::Clip* load = game::ScenarioRunner::resolve(*next.game().stage().root(), "loadbtn");
    const int32_t* stored = std::get_if<int32_t>(&saved.at("lastFrame").v);
    const int frame = stored ? *stored : 0;
    const bool offered =
        load != nullptr && !load->stageBounds().empty() && next.game().root().save.hasSavedGame();
    if (!offered) {
      if (frame >= 4 && frame <= 7)
        return "the title offers no continue for a game saved in room frame " + std::to_string(frame);
      return "";
    }
    if (next.step("tap loadbtn", 2) >= 0) return "tap loadbtn: " + err.str();
    next.step("wait " + std::to_string(kContinueMs), 3);
    game::Ads& root = next.game().root();
    // Every saved value, as the game now holds it, against the record.
    const json now = json::parse(game::ScenarioRunner::gameDump(next.game()));
    for (const auto& [key, value] : saved) {
      if (key == "lastFrame") continue;  // the room is entered again, and written again
      const json* held = nullptr;
      if (now["MyVar"].contains(key)) held = &now["MyVar"][key];
      if (now["root"].contains(key)) held = &now["root"][key];
      if (held == nullptr) return "the saved key " + key + " is held by no field";
      // The clock runs on from the saved time. A focus saved in the 50 ms
      // before it settles (HitClip set, no close-up yet) is taken up as no
      // focus: nothing reads HitClip, and `opens` follows the focus.
      if (key == "timerunss" || key == "score" || key == "min" || key == "sec") continue;
      if (key == "HitClip" || key == "opens") continue;
      // A focus on a close-up solved before it handed the focus back is
      // dropped (the room would have no way out): where the player stands
      // follows the room, and the continued game must only be playable.
      if (key == "TopCount") continue;
      // An intro not yet begun when the game was saved plays now.
      if (key == "mapstart" && value == eng::Value(false)) continue;
      if (*held != toJson(value))
        return key + " is " + held->dump() + " after the continue, saved " + toJson(value).dump();
    }
    if (now["label"] == "playpage" || now["label"] == "loader") return "the continue did not leave the title";
    if (std::string why = check_.always(root.myVar, root.array); !why.empty())
      return "the continued game: " + why;
    // Given the time of any animation the continue started, it is a game the rules know.
    next.step("wait " + number(check_.longestAnimationMs), 4);
    if (std::string why = check_.winnable(root.myVar, root.array); !why.empty())
      return "the continued game: " + why;
    if (root.inputLocked()) return "the continued game stays locked";
    return "";
  }

  std::string report(long e, const std::string& why) {
    file_ << "# broke here: " << why << "\n";
    file_.close();
    const std::string kept =
        (fs::path(o_.out) / ("soak-seed" + std::to_string(seed_) + "-event" + std::to_string(e) + ".scn"))
            .string();
    std::error_code ec;
    fs::rename(path_, kept, ec);
    std::ostringstream s;
    s << "soak: seed " << seed_ << ", event " << e << ": " << why << "\n  scenario: " << (ec ? path_ : kept);
    return s.str();
  }

  const Options& o_;
  const Checker& check_;
  uint32_t seed_;
  std::mt19937 rng_;
  app::HeadlessHost host_;
  std::ostringstream out_, err_;
  game::ScenarioRunner runner_;
  std::string path_;
  std::ofstream file_;
  int lineNo_ = 0;
  bool background_ = false;
  bool network_ = true;
  bool killArmed_ = false;
  bool closed_ = false;
  bool pressed_ = false;
  bool checkContinue_ = false;
  double lockedSince_ = -1;
  double lostSince_ = -1;  // since when the rules have not seen the win ahead
  std::string lockTooLong_;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--assets")
      o.assets = v;
    else if (a == "--seed")
      o.seed = uint32_t(std::stoul(v));
    else if (a == "--seeds")
      o.seeds = std::stoi(v);
    else if (a == "--events")
      o.events = std::stol(v);
    else if (a == "--from")
      o.from = v;
    else if (a == "--out")
      o.out = v;
    else if (a == "--replay")
      o.replay = v;
    else if (a == "--continue-every")
      o.continueEvery = std::stol(v), o.continueGiven = true;
    else
      return false;
  }
  return !o.assets.empty() && o.seeds > 0 && o.events >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    if (!parse(argc, argv, o)) {
      std::cerr
          << "usage: trelvane_soak --assets DIR [--seed N] [--seeds K] [--events N] [--from FILE] [--out DIR]"
             " [--continue-every N] [--replay FILE]\n";
      return 2;
    }
  } catch (const std::exception&) {
    std::cerr << "trelvane_soak: the numbers of the command line cannot be read\n";
    return 2;
  }
  std::vector<std::string> opening;
  if (o.from) {
    std::ifstream in(*o.from);
    if (!in) {
      std::cerr << "trelvane_soak: cannot read " << *o.from << "\n";
      return 2;
    }
    for (std::string l; std::getline(in, l);) opening.push_back(l);
  }
  std::error_code ec;
  fs::create_directories(o.out, ec);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onCrash);

  const auto t0 = std::chrono::steady_clock::now();
  Checker check;
  {
    // The art's clip classes: one game's library holds them all.
    plat::HeadlessLog log;
    app::HeadlessHost probe(o.assets, std::nullopt);
    game::TrelvaneGame g(probe.platform(), probe.images(), 1);
    check.longestAnimationMs = longestTimelineMs(g.stage().library());
  }
  long played = 0;
  int broken = 0, restarts = 0, kills = 0, continues = 0;
  if (o.replay) {
    std::ifstream in(*o.replay);
    if (!in) {
      std::cerr << "trelvane_soak: cannot read " << *o.replay << "\n";
      return 2;
    }
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (!o.continueGiven) o.continueEvery = 1;  // a fixed scenario is short: every line gets a continue
    Game game(o, check, o.seed, {}, false);
    const std::string why = game.replay(lines, played);
    if (!why.empty()) {
      std::cerr << "soak: " << *o.replay << ", " << why << "\n";
      return 1;
    }
    std::cout << "soak: " << *o.replay << ": " << played << " lines, every check held, " << game.continues
              << " continues checked\n";
    return 0;
  }
  for (int k = 0; k < o.seeds; ++k) {
    const uint32_t seed = o.seed + uint32_t(k);
    gSeed = std::sig_atomic_t(seed);
    Game game(o, check, seed, opening);
    const std::string why = game.soak(o.events, played);
    restarts += game.restarts;
    kills += game.kills;
    continues += game.continues;
    if (!why.empty()) {
      std::cerr << why << "\n";
      ++broken;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::cout << "soak: " << played << " events over " << o.seeds << " seeds (from " << o.seed << ") in "
            << secs << " s: " << broken << " broken, " << restarts << " new processes (" << kills
            << " after a kill), " << continues << " continues checked; locks bounded by "
            << check.longestAnimationMs << " ms\n";
  return broken == 0 ? 0 : 1;
}
