/*
 * Turns script lines into calls on the game, its stage and the host, and answers with exit codes.
 * run() hands each line to step(), which lets command() do the work and then starts a new process
 * if the host says the line killed the old one; -1 means go on, and any code from 0 up ends the
 * run. Game fields are reached through lists of name and pointer, built afresh for each use, which
 * the dump and `expect` read and `set` writes through. Effects drained from the host gather in
 * sounds_ until a dump prints them. boot() replaces the whole game object, so a reference into the
 * old game is dead after it.
 */
#include "game/scenario/scenario.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "game/game.hpp"
#include "game/scenario/value_json.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

using nlohmann::json;

namespace {

using game::toJson;  // beside the registry slot's own, below

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// True when the whole text is one finite number: "12ms" stops strtod early, and "inf", "nan" or
// "1e999" fail the isfinite test. out may be overwritten even when the answer is false, so callers
// must test the result first.
bool number(const std::string& s, double& out) {
  // Without this an empty text would pass as 0, since strtod stops at its start, which is also its
  // end.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// One field that the dump shows and `set` writes. The name is dotted below
// its group ("blow.color" sits in "root").
using Slot = std::variant<bool*, int32_t*, uint32_t*, float*, double*, std::string*, std::vector<int32_t>*,
                          eng::ValueList*>;
// The pointer leads into the live game, so a Field must not be kept across boot().
struct Field {
  std::string name;
  Slot at;
};

// The root game object's fields, as the dump prints them under "root".
std::vector<Field> rootFields(Ads& a) {
  // A name here is both the key in the dump and the name that `set root.NAME` looks up, so
  // renaming one changes what scripts must say.
  return {{"once", &a.once},
          {"array", &a.array},
          {"total", &a.total},
          {"timerunss", &a.timerunss},
          {"min", &a.min},
          {"sec", &a.sec},
          {"score", &a.score},
          {"mutStart", &a.mutStart},
          {"bg_mut", &a.bg_mut},
          {"ef_mut", &a.ef_mut},
          {"gametimeStart", &a.gametimeStart},
          {"gametimePause", &a.gametimePause},
          {"timedeactive", &a.timedeactive},
          {"gameStatus", &a.gameStatus},
          {"hasWifi", &a.hasWifi},
          {"blow.color", &a.blow.color},
          {"blow.blurX", &a.blow.blurX},
          {"blow.blurY", &a.blow.blurY}};
}

std::vector<Field> registryFields(MyVar& v) {
  std::vector<Field> t;
  for (const MyVar::Field& f : v.fields()) {
    // The visit moves the pointer from the registry's own variant into a Slot. A registry field of
    // a type that Slot does not list fails to compile here.
    std::visit([&](auto* p) { t.push_back({f.name, p}); }, f.ptr);
  }
  return t;
}

// The two groups that `set` may write, by the dump's names.
std::vector<Field> fieldsOf(const std::string& group, Ads& a) {
  // An unknown group gives an empty list, so set() reports it in the same way as an unknown field.
  if (group == "root") return rootFields(a);
  if (group == "MyVar") return registryFields(a.myVar);
  return {};
}

json toJson(const Slot& at) {
  return std::visit(
      [](auto* p) -> json {
        using T = std::remove_pointer_t<decltype(p)>;
        // A value list is turned into JSON element by element through the overload for eng::Value;
        // the other kinds convert directly.
        if constexpr (std::is_same_v<T, eng::ValueList>) {
          json a = json::array();
          for (const eng::Value& e : *p) a.push_back(toJson(e));
          return a;
        } else {
          return json(*p);
        }
      },
      at);
}

// Builds the nested object from the dotted names: "blow.color" becomes {"blow": {"color": ...}},
// and "blow.blurX" then joins the same inner object. A field named plain "blow" could not stand
// beside them, because a number or text cannot be indexed by a key.
json group(const std::vector<Field>& fields) {
  json g = json::object();
  for (const Field& f : fields) {
    json* at = &g;
    std::istringstream names(f.name);
    for (std::string k; std::getline(names, k, '.');) at = &(*at)[k];
    *at = toJson(f.at);
  }
  return g;
}

// Accepts a number by its value and not by how it is written, so 2.0 passes as 2 while 2.5 is
// refused. The limits of the 32-bit types used here are exact in a double, so -1 for a uint32_t
// and 3000000000 for an int32_t are refused before the cast could overflow. out is untouched on
// failure.
template <class Int>
bool wholeNumber(const json& j, Int& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (d != std::floor(d) || d < double(std::numeric_limits<Int>::min()) ||
      d > double(std::numeric_limits<Int>::max())) {
    return false;
  }
  out = Int(d);
  return true;
}

// Picks the kind of the value from the JSON: 5 becomes an int32_t, while 5.0 and 3000000000 become
// doubles, the first because it is written as a fraction and the second because it does not fit.
// Null and objects have no counterpart and are refused.
bool toValue(const json& j, eng::Value& out) {
  if (j.is_boolean()) {
    out = eng::Value(j.get<bool>());
  } else if (int32_t i = 0; j.is_number_integer() && wholeNumber(j, i)) {
    out = eng::Value(i);
  } else if (j.is_number()) {
    out = eng::Value(j.get<double>());
  } else if (j.is_string()) {
    out = eng::Value(j.get<std::string>());
  } else if (j.is_array()) {
    eng::ValueList list;
    for (const json& e : j) {
      // Each element is read straight into its new slot. One bad element at any depth refuses the
      // whole list, and out keeps its old value because the list is built aside.
      if (!toValue(e, list.emplace_back())) return false;
    }
    out = eng::Value(std::move(list));
  } else {
    return false;
  }
  return true;
}

// Writes j into the field when it is a value of the field's kind.
bool assign(const Slot& at, const json& j) {
  // The field's type decides what is accepted, with no conversion between kinds: 1 does not go
  // into a bool, nor true into a number. A refused value leaves the field as it was.
  return std::visit(
      [&](auto* p) -> bool {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, bool>) {
          if (!j.is_boolean()) return false;
          *p = j.get<bool>();
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>) {
          return wholeNumber(j, *p);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          // A float field rounds what it is given: 0.1 is held as about 0.100000001, and the dump
          // shows that rounded value.
          if (!j.is_number()) return false;
          *p = T(j.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (!j.is_string()) return false;
          *p = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
          if (!j.is_array()) return false;
          // Read into a separate list first, so that [1, "x"] fails at its second element without
          // having changed the field.
          std::vector<int32_t> ids(j.size());
          for (std::size_t k = 0; k < j.size(); ++k) {
            if (!wholeNumber(j[k], ids[k])) return false;
          }
          *p = std::move(ids);
        } else {
          eng::Value v;
          // The array test must come first: toValue() turns an array into a ValueList, which is
          // what lets std::get below succeed.
          if (!j.is_array() || !toValue(j, v)) return false;
          *p = std::get<eng::ValueList>(std::move(v.v));
        }
        return true;
      },
      at);
}

// A command's value: JSON, or a bare word taken as text. Anything else (a
// broken list, an unclosed text) cannot be read.
bool readValue(const std::string& text, json& out) {
  // With exceptions off, a text that is not JSON comes back as a discarded value. JSON is tried
  // first, so true, null and 12 keep their JSON kinds, and the text "true" has to be written with
  // its quotes.
  out = json::parse(text, nullptr, false);
  if (!out.is_discarded()) return true;
  // A bare word starts with a letter, so a mistyped number such as 12abc is an error and not a
  // text. The casts matter because the character tests are undefined for negative values.
  const bool bareWord =
      !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) &&
      std::all_of(text.begin(), text.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.';
      });
  if (!bareWord) return false;
  out = text;
  return true;
}

// The text of a line after its first k words.
std::string after(const std::string& line, std::size_t k) {
  // For "set root.score 5" and k = 2, at stops at 3 after the first word and at 14 after the
  // second, leaving " 5", which is trimmed to "5". Spaces inside the value survive, which joining
  // the split words would not ensure.
  std::size_t at = 0;
  for (std::size_t i = 0; i < k; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  std::string rest = line.substr(at);
  rest.erase(0, rest.find_first_not_of(" \t"));
  // The carriage return is trimmed too, so scripts with Windows line ends give the same values.
  rest.erase(rest.find_last_not_of(" \t\r") + 1);
  return rest;
}

// What a node is called from the root, for messages: instance names, or the
// class of an unnamed clip.
std::string pathOf(const eng::Clip& c) {
  if (c.parent() == nullptr) return "the root game object";
  std::string path;
  // Climbs from the clip and puts each name in front of those found so far; the root has no parent
  // and is left out of the path.
  for (const eng::Clip* at = &c; at->parent() != nullptr; at = at->parent()) {
    std::string seg = at->name().empty() ? "(" + at->className() + ")" : at->name();
    path = path.empty() ? seg : seg + "." + path;
  }
  return path;
}

// Whether a press that reaches `hit` is a press on `aimed`: the clip itself,
// something inside it, or, for a piece of art, the clip that owns the art.
bool landsOn(const eng::Clip& hit, const eng::Clip& aimed) {
  // Starting at the hit clip itself covers both the direct hit and a hit on something inside the
  // aimed clip.
  for (const eng::Clip* at = &hit; at != nullptr; at = at->parent()) {
    if (at == &aimed) return true;
  }
  // A hit area is left out of this allowance: when one is aimed at, the hit must be on the area
  // itself, which the loop above has already tested.
  return aimed.isLeaf() && aimed.kind() != eng::LayerKind::HitArea && &hit == aimed.parent();
}

// Each item's taken flag, by item id.
struct ItemFlag {
  // Ties an id as the order list holds it to the registry flag that belongs to it.
  int id;
  Flag taken;
};
// The numbers in the flag names are not ids: cat_taken3 belongs to item 10. The ids run from 1 to
// 19, a range that the message in give() repeats, so a new item needs both changed.
constexpr ItemFlag kItems[] = {
    {1, &MyVar::axe_taken},       {2, &MyVar::cat_taken1},    {3, &MyVar::cat_taken2},
    {4, &MyVar::newspaper_taken}, {5, &MyVar::knife_taken},   {6, &MyVar::brush_taken},
    {7, &MyVar::cloth_taken},     {8, &MyVar::net_taken},     {9, &MyVar::spray_taken},
    {10, &MyVar::cat_taken3},     {11, &MyVar::cat_taken4},   {12, &MyVar::switch_taken},
    {13, &MyVar::cutter_taken},   {14, &MyVar::pencil_taken}, {15, &MyVar::key_taken},
    {16, &MyVar::hammer_taken},   {17, &MyVar::can_taken},    {18, &MyVar::arrows_taken},
    {19, &MyVar::bow_taken},
};
// The arrows have a count beside their flag, which give() must set as well.
constexpr int kArrows = 18;
constexpr double kArrowsBought = 2;

// One line may not wait longer than a day of game time (a few seconds of
// running): a typo like "wait 1e20" would otherwise keep the runner busy for ever.
constexpr double kLongestWaitMs = 24.0 * 60.0 * 60.0 * 1000.0;

// Finds the first descendant of a class, depth first.
eng::Clip* firstOfClass(eng::Clip& c, const std::string& cls) {
  // All direct children are tested before any of them is entered, so a direct match wins over a
  // deeper one inside an earlier child. The clip c itself is not a candidate.
  for (const auto& ch : c.children()) {
    if (ch->kind() == eng::LayerKind::Clip && ch->className() == cls) return ch.get();
  }
  for (const auto& ch : c.children()) {
    if (eng::Clip* found = firstOfClass(*ch, cls)) return found;
  }
  return nullptr;
}

// "12" as a frame number, anything else as a label; 0 when the clip has no
// such frame.
int frameNamed(const eng::Clip& c, const std::string& where) {
  double n = 0;
  // A word that reads as a number is not tried as a label. Frames count from 1, which leaves 0
  // free to mean none; "2.5" and a number past the last frame give 0.
  if (!number(where, n)) return c.frameOf(where);
  return n == std::floor(n) && n >= 1 && n <= c.totalFrames() ? int(n) : 0;
}

}  // namespace

// The first process starts here, so game() is valid as soon as the runner exists.
ScenarioRunner::ScenarioRunner(ScenarioHost& host, uint32_t seed, std::ostream& out, std::ostream& err)
    : host_(host), seed_(seed), out_(out), err_(err) {
  boot();
}

// Defined here because the header only declares TrelvaneGame, and the unique_ptr needs the full
// type to delete it.
ScenarioRunner::~ScenarioRunner() = default;

// Starts a game on whatever the host's platform now holds, with the current seed. Callers that
// want a new process call restartProcess() first, so that the game being built finds the store as
// that process would.
void ScenarioRunner::boot() {
  ++processes_;
  // The old game is destroyed before the new one is built; the assignment alone would build the
  // new one first and have two alive on one platform.
  game_.reset();
  game_ = std::make_unique<TrelvaneGame>(host_.platform(), host_.images(), seed_);
  // A start is the system's first invocation of the app, as on the device.
  if (auto& f = game_->events().invoke) f();
}

eng::Clip* ScenarioRunner::resolve(eng::Clip& root, const std::string& path) {
  eng::Clip* at = &root;
  std::size_t start = 0;
  while (at != nullptr && start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string seg = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // An empty path, a doubled dot or a dot at the end gives no clip. The loop runs while start
    // equals the size so that the final dot of "a." reaches this test.
    if (seg.empty()) return nullptr;
    eng::Clip* next = at->child(seg);
    // An instance name among the direct children comes first. The class search goes to any depth,
    // so one segment can skip the levels between.
    if (next == nullptr) next = firstOfClass(*at, seg);
    at = next;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

// Hands the code back so that a caller can write the message and return in one statement.
int ScenarioRunner::fail(int code, int line, const std::string& message) {
  err_ << "scenario line " << line << ": " << message << "\n";
  return code;
}

// Takes the effects out of the host and appends them, so the order in which they were heard is
// kept across several calls.
void ScenarioRunner::collectSounds() {
  for (std::string& s : host_.takeSounds()) sounds_.push_back(std::move(s));
}

namespace {

json gameState(TrelvaneGame& game) {
  Ads& a = game.root();
  json d;
  d["t"] = game.stage().now();
  d["frame"] = a.currentFrame();
  d["label"] = a.currentLabel();
  d["locked"] = a.inputLocked();
  d["root"] = group(rootFields(a));
  d["MyVar"] = group(registryFields(a.myVar));
  json store = json::object();
  // With no store the dump still has "store", as an empty object.
  if (const eng::KeyValueStore* so = a.myVar.so) {
    for (const auto& [k, v] : so->all()) store[k] = toJson(v);
  }
  d["store"] = store;
  return d;
}

json stateOf(TrelvaneGame& game, ScenarioHost& host, const std::vector<std::string>& sounds) {
  json d = gameState(game);
  d["sounds"] = sounds;
  d["music"] = host.musicPlaying();
  const ServicesSeen seen = host.services();
  d["browser"] = seen.pagesOpened;
  // A braced list whose entries are all pairs starting with a text becomes a JSON object; the
  // lists of plain labels and conditions below become arrays.
  d["advert"] = {{"supported", seen.adsSupported},
                 {"ready", seen.adReady},
                 {"showing", seen.adShowing},
                 {"shown", seen.adsShown},
                 {"configured", seen.adsConfigured}};
  json rating = {{"supported", seen.ratingSupported},
                 {"created", seen.ratingCreates},
                 {"launches", seen.ratingLaunches},
                 {"pageOpens", seen.ratingPageOpens}};
  // The setup appears once the rating service has been created; before that an `expect` on
  // rating.setup fails as a missing value.
  if (seen.ratingCreates > 0) {
    const eng::RatingSetup& r = seen.ratingSetup;
    rating["setup"] = {{"appId", r.appId},
                       {"title", r.title},
                       {"message", r.message},
                       {"buttons", {r.rateLabel, r.laterLabel, r.neverLabel}},
                       {"conditions", {r.conditions[0], r.conditions[1], r.conditions[2]}}};
  }
  d["rating"] = rating;
  return d;
}

}  // namespace

std::string ScenarioRunner::gameDump(TrelvaneGame& game) {
  return gameState(game).dump();
}

std::string ScenarioRunner::dump() {
  collectSounds();
  std::string line = stateOf(*game_, host_, sounds_).dump();
  // Each effect is reported by one dump. expect() leaves the list alone, so checking sounds does
  // not take them from the next dump.
  sounds_.clear();
  return line;
}

int ScenarioRunner::run(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines are numbered from 1 in messages.
    int code = step(lines[i], int(i + 1));
    if (code >= 0) return code;
    // `quit` itself answers -1, so this test is what stops the lines after it from running.
    if (quit_) return 0;
  }
  return 0;
}

// A press goes where a finger would put it; landing on some other clip that
// covers the aimed one is a failure, not a silent miss. A press that nothing
// takes (the input lock) is what a finger would get, and goes on.
int ScenarioRunner::aim(const std::string& cmd, const std::string& path, int n, eng::Vec2& at) {
  eng::Stage& stage = game_->stage();
  eng::Clip* c = resolve(*stage.root(), path);
  if (c == nullptr) return fail(2, n, "no clip '" + path + "'");
  eng::Rect b = c->stageBounds();
  if (b.empty()) return fail(2, n, "'" + path + "' is not on screen");
  // at is set before the hit test, so it holds the new point even when the press is then refused
  // for landing on another clip.
  at = b.centre();
  if (eng::Clip* hit = stage.hitTest(at); hit != nullptr && !landsOn(*hit, *c)) {
    return fail(1, n, cmd + " " + path + " landed on " + pathOf(*hit));
  }
  return -1;
}

// `press` leaves the finger down at lastPress_, where a later `release` lifts it; `tap` does both
// at once.
int ScenarioRunner::pointAt(const std::string& cmd, const std::string& path, int n) {
  eng::Stage& stage = game_->stage();
  if (int code = aim(cmd, path, n, lastPress_); code >= 0) return code;
  stage.pointerDown(lastPress_);
  if (cmd == "tap") stage.pointerUp(lastPress_);
  return -1;
}

// An item straight into the inventory, as a take leaves it: its flag, the
// front of the order list, the strip at its first slots and the items laid
// out, nothing selected. No flight, and the store is not written.
int ScenarioRunner::give(const std::string& word, int n) {
  double id = 0;
  const ItemFlag* row = nullptr;
  if (number(word, id)) {
    for (const ItemFlag& r : kItems) {
      // Compared as doubles, so "3.5" matches no row instead of being cut down to item 3.
      if (r.id == id) row = &r;
    }
  }
  if (row == nullptr) return fail(2, n, "give needs an item id from 1 to 19: " + word);
  Ads& a = game_->root();
  const int item = row->id;
  bool& taken = a.myVar.*row->taken;
  // Refusing a repeat keeps the id from entering the order list twice.
  if (taken) return fail(2, n, "item " + word + " was taken already");
  // Asked first so that no other screen complains of a missing panel.
  eng::Clip* strip = a.child("pannals") ? a.content() : nullptr;
  if (strip == nullptr) return fail(2, n, "give needs the room screen, where the inventory is");
  // The refusals all lie above this line, so a failed give changes neither the flag nor the list.
  taken = true;
  if (item == kArrows) a.myVar.arrowCount = kArrowsBought;
  a.array.insert(a.array.begin(), item);
  a.prev();
  strip->x = 0;
  a.funloop();
  a.StextFun();
  return -1;
}

// Splits at the first dot only: "root.blow.color" gives the group "root" and the field
// "blow.color". The value is written straight into memory, so no game code runs here and the store
// is not written.
int ScenarioRunner::set(const std::string& field, const std::string& text, int n) {
  const std::size_t dot = field.find('.');
  const std::string name = dot == std::string::npos ? "" : field.substr(dot + 1);
  std::vector<Field> fields = fieldsOf(field.substr(0, dot), game_->root());
  auto f = std::find_if(fields.begin(), fields.end(), [&](const Field& x) { return x.name == name; });
  if (f == fields.end()) return fail(2, n, "no field '" + field + "' to set (root.NAME or MyVar.NAME)");
  json value;
  if (!readValue(text, value)) return fail(2, n, "cannot read the value '" + text + "'");
  json before = toJson(f->at);
  if (!assign(f->at, value)) {
    return fail(2, n, field + " cannot hold " + value.dump() + " (it holds " + before.dump() + ")");
  }
  return -1;
}

int ScenarioRunner::expect(const std::string& key, const std::string& text, int n) {
  collectSounds();
  json d = stateOf(*game_, host_, sounds_);
  json* at = &d;
  std::istringstream keys(key);
  for (std::string k; std::getline(keys, k, '.');) {
    // Keys lead through objects only, so a list is compared whole: `expect sounds []` works, while
    // sounds.0 is a missing value with code 2.
    if (!at->is_object() || !at->contains(k)) return fail(2, n, "no value '" + key + "' in the dump");
    at = &(*at)[k];
  }
  json want;
  if (!readValue(text, want)) return fail(2, n, "cannot read the value '" + text + "'");
  bool same = *at == want;
  // Numbers are compared by value whatever their JSON kind, and exactly: a float field set to 0.1
  // does not equal an expected 0.1.
  if (!same && at->is_number() && want.is_number()) same = at->get<double>() == want.get<double>();
  if (!same) return fail(1, n, "expected " + key + " = " + want.dump() + ", got " + at->dump());
  return -1;
}

int ScenarioRunner::step(const std::string& raw, int n) {
  const int code = command(raw, n);
  // A process killed by the line: the next one starts on what its disk kept.
  if (host_.killed()) {
    // Effects still waiting in the host belonged to the dead process and are dropped; those
    // already in sounds_ stay for the next dump. The restart must come before boot(), which opens
    // the game on what the restart leaves.
    host_.takeSounds();
    host_.restartProcess();
    boot();
  }
  // The line's own code is returned even when it caused a restart, so a failure on that line still
  // ends the run.
  return code;
}

int ScenarioRunner::command(const std::string& raw, int n) {
  // Everything from the first # is dropped, even inside quotes, so a value cannot contain that
  // character.
  std::string line = raw.substr(0, raw.find('#'));
  std::vector<std::string> w = words(line);
  if (w.empty()) return -1;
  // This reference dies with the old game, so the branches that call boot() return straight after
  // it.
  eng::Stage& stage = game_->stage();
  const std::string& cmd = w[0];
  // Counts the words after the command. A known command with the wrong count matches no branch and
  // ends at the last line as unreadable.
  auto arity = [&](std::size_t k) { return w.size() == k + 1; };
  auto clipAt = [&](const std::string& path) { return resolve(*stage.root(), path); };

  if (cmd == "wait" && arity(1)) {
    double ms = 0;
    if (!number(w[1], ms) || ms < 0) return fail(2, n, "wait needs milliseconds: " + raw);
    if (ms > kLongestWaitMs) return fail(2, n, "wait is at most a day (86400000 ms) a line: " + raw);
    // Small steps keep the sounds heard in order with what caused them; each
    // aims at the end, so the clock lands on now + MS exactly (a recorded
    // game's waits add up to the times it was played at).
    const double end = stage.now() + ms;
    // `wait 250` advances by 100, 100 and 50; `wait 0` does not advance the clock.
    while (stage.now() < end) {
      stage.advance(std::min(100.0, end - stage.now()));
      collectSounds();
    }
    return -1;
  }
  if ((cmd == "tap" || cmd == "press") && arity(1)) return pointAt(cmd, w[1], n);
  if ((cmd == "pressxy" || cmd == "releasexy") && arity(2)) {
    double x = 0, y = 0;
    if (!number(w[1], x) || !number(w[2], y)) return fail(2, n, cmd + " needs X Y: " + raw);
    // Bare coordinates skip the check in aim(), so whatever lies under the point takes the press
    // without a failure. The point is kept for a later `release`.
    lastPress_ = {float(x), float(y)};
    cmd == "pressxy" ? stage.pointerDown(lastPress_) : stage.pointerUp(lastPress_);
    return -1;
  }
  if (cmd == "kill" && w.size() >= 2 && w.size() <= 4) {
    double at = 0;
    // The whole-number test and the upper limit keep the cast to int below exact.
    if (!number(w[1], at) || at < 0 || at != std::floor(at) || at > 1e6)
      return fail(2, n, "kill needs the file step to die at (0 for the next): " + raw);
    Kill how;
    // The words may come in either order, and of two of the same kind the later one counts: "torn
    // empty" leaves an empty file.
    for (std::size_t k = 2; k < w.size(); ++k) {
      if (w[k] == "torn") {
        how.leaves = Kill::Leaves::Torn;
      } else if (w[k] == "empty") {
        how.leaves = Kill::Leaves::Empty;
      } else if (w[k] == "powercut") {
        how.disk = Kill::Disk::PowerCut;
      } else if (w[k] == "powercut-names") {
        how.disk = Kill::Disk::PowerCutNames;
      } else {
        return fail(2, n, "kill takes torn or empty, and powercut or powercut-names: " + raw);
      }
    }
    // This arms the kill; step() acts on it after whichever line makes the store reach that file
    // step.
    if (!host_.armKill(int(at), how)) return fail(2, n, "this device cannot be killed so: " + raw);
    return -1;
  }
  if (cmd == "seed" && arity(1)) {
    double s = 0;
    // The limit is the largest uint32_t, so the cast below cannot overflow. The new seed also
    // serves later restarts and kills.
    if (!number(w[1], s) || s < 0 || s != std::floor(s) || s > 4294967295.0)
      return fail(2, n, "seed needs a whole number: " + raw);
    // A new process seeded so, as a recorded game began.
    seed_ = uint32_t(s);
    host_.takeSounds();
    host_.restartProcess();
    boot();
    return -1;
  }
  if (cmd == "backkey" && arity(1) && (w[1] == "leaves" || w[1] == "stays")) {
    host_.setBackKeyLeaves(w[1] == "leaves");
    return -1;
  }
  if (cmd == "release" && arity(0)) {
    stage.pointerUp(lastPress_);
    return -1;
  }
  if (cmd == "tapxy" && arity(2)) {
    double x = 0, y = 0;
    if (!number(w[1], x) || !number(w[2], y)) return fail(2, n, "tapxy needs X Y: " + raw);
    lastPress_ = {float(x), float(y)};
    stage.pointerDown(lastPress_);
    stage.pointerUp(lastPress_);
    return -1;
  }
  if (cmd == "key" && arity(1)) {
    eng::KeyPress k;
    k.back = w[1] == "back";
    k.name = w[1];
    // A handler may be unset, so each event is tested before it is called.
    if (auto& f = game_->events().keyDown) f(k);
    // On a phone the back key's own action sends the app to the background.
    if (k.back && host_.platform().lifecycle.backKeyLeaves()) {
      if (auto& f = game_->events().deactivate) f();
    }
    return -1;
  }
  if (cmd == "background" && arity(0)) {
    if (auto& f = game_->events().deactivate) f();
    return -1;
  }
  if (cmd == "foreground" && arity(0)) {
    // The order matters to a game that sets both handlers: activate comes before displayActivate.
    if (auto& f = game_->events().activate) f();
    if (auto& f = game_->events().displayActivate) f();
    return -1;
  }
  if (cmd == "network" && arity(1) && (w[1] == "on" || w[1] == "off")) {
    // The host changes first, so that a handler that asks for the network's state finds the new
    // one.
    host_.setNetwork(w[1] == "on");
    if (auto& f = game_->events().networkChange) f();
    return -1;
  }
  if (cmd == "advert" && arity(1) && (w[1] == "supported" || w[1] == "unsupported")) {
    host_.setAdsSupported(w[1] == "supported");
    return -1;
  }
  if (cmd == "advert" && arity(1) && (w[1] == "ready" || w[1] == "none")) {
    host_.setAdReady(w[1] == "ready");
    return -1;
  }
  if (cmd == "advert" && arity(2) && w[1] == "finish" && (w[2] == "ok" || w[2] == "fail")) {
    // Code 1, since the line is well formed and it is the game's state that does not fit it.
    if (!host_.finishAd(w[2] == "ok")) return fail(1, n, "no advert is showing to finish: " + raw);
    return -1;
  }
  if (cmd == "rating" && arity(1) && (w[1] == "supported" || w[1] == "unsupported")) {
    host_.setRatingSupported(w[1] == "supported");
    return -1;
  }
  if (cmd == "close" && arity(0)) {
    // Runs the exit handler and nothing more: the game object stays, and the script goes on until
    // `quit` or its end.
    if (auto& f = game_->events().exiting) f();
    return -1;
  }
  if (cmd == "quit" && arity(0)) {
    quit_ = true;
    return -1;
  }
  if (cmd == "restart" && arity(0)) {
    // As for `seed`, but seed_ is kept, so the new process starts with the same seed as the last.
    host_.takeSounds();
    host_.restartProcess();
    boot();
    return -1;
  }
  if (cmd == "dump" && arity(0)) {
    out_ << dump() << "\n";
    return -1;
  }
  if (cmd == "probe" && arity(1)) {
    eng::Clip* c = clipAt(w[1]);
    if (c == nullptr) return fail(2, n, "no clip '" + w[1] + "'");
    json p;
    p["path"] = w[1];
    p["class"] = c->className();
    p["frame"] = c->currentFrame();
    p["label"] = c->currentLabel();
    p["visible"] = c->visible;
    p["x"] = c->x;
    p["y"] = c->y;
    p["scaleX"] = c->scaleX;
    p["scaleY"] = c->scaleY;
    p["rotation"] = c->rotation;
    p["alpha"] = c->alpha;
    // The text key is there for text layers only.
    if (c->kind() == eng::LayerKind::Text) p["text"] = c->text;
    eng::Rect b = c->stageBounds();
    p["bounds"] = {b.x, b.y, b.w, b.h};
    out_ << p.dump() << "\n";
    return -1;
  }
  if (cmd == "shot" && arity(1)) {
    if (!host_.shot(stage, w[1])) return fail(2, n, "could not write " + w[1]);
    return -1;
  }
  // Three words or more, because a value may contain spaces, as in [1, 2]; after() takes it from
  // the line unsplit.
  if (cmd == "expect" && w.size() >= 3) return expect(w[1], after(line, 2), n);
  if (cmd == "set" && w.size() >= 3) return set(w[1], after(line, 2), n);
  if (cmd == "give" && arity(1)) return give(w[1], n);
  if ((cmd == "goto" || cmd == "play") && arity(2)) {
    eng::Clip* c = clipAt(w[1]);
    if (c == nullptr) return fail(2, n, "no clip '" + w[1] + "'");
    // Looked up before the clip is moved, so a wrong label is an error and leaves the clip where
    // it was.
    const int frame = frameNamed(*c, w[2]);
    if (frame == 0) return fail(2, n, "'" + w[1] + "' has no frame or label '" + w[2] + "'");
    cmd == "play" ? c->gotoAndPlay(frame) : c->gotoAndStop(frame);
    return -1;
  }
  return fail(2, n, "cannot read '" + raw + "'");
}

}  // namespace game
