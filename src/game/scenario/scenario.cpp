#include "game/scenario/scenario.hpp"

#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "game/game.hpp"
#include "game/shell/ads.hpp"
#include "game/state/my_var.hpp"

namespace game {

using nlohmann::json;

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

json toJson(const eng::Value& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, eng::ValueList>) {
          json a = json::array();
          for (const eng::Value& e : x) a.push_back(toJson(e));
          return a;
        } else {
          return json(x);
        }
      },
      v.v);
}

json rootFields(const Ads& a) {
  json r;
  r["once"] = a.once;
  r["array"] = a.array;
  r["total"] = a.total;
  r["timerunss"] = a.timerunss;
  r["min"] = a.min;
  r["sec"] = a.sec;
  r["score"] = a.score;
  r["mutStart"] = a.mutStart;
  r["bg_mut"] = a.bg_mut;
  r["ef_mut"] = a.ef_mut;
  r["gametimeStart"] = a.gametimeStart;
  r["gametimePause"] = a.gametimePause;
  r["timedeactive"] = a.timedeactive;
  r["gameStatus"] = a.gameStatus;
  r["hasWifi"] = a.hasWifi;
  r["blow"] = {{"color", a.blow.color}, {"blurX", a.blow.blurX}, {"blurY", a.blow.blurY}};
  return r;
}

json registry(MyVar& v) {
  json r;
  for (const MyVar::Field& f : v.fields()) {
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<T, eng::ValueList>) {
            json a = json::array();
            for (const eng::Value& e : *p) a.push_back(toJson(e));
            r[f.name] = a;
          } else {
            r[f.name] = *p;
          }
        },
        f.ptr);
  }
  return r;
}

// Finds the first descendant of a class, depth first.
eng::Clip* firstOfClass(eng::Clip& c, const std::string& cls) {
  for (const auto& ch : c.children()) {
    if (ch->kind() == eng::LayerKind::Clip && ch->className() == cls) return ch.get();
  }
  for (const auto& ch : c.children()) {
    if (eng::Clip* found = firstOfClass(*ch, cls)) return found;
  }
  return nullptr;
}

// "12" as a frame number, anything else as a label.
void gotoFrame(eng::Clip& c, const std::string& where, bool playing) {
  double n = 0;
  if (number(where, n)) {
    playing ? c.gotoAndPlay(int(n)) : c.gotoAndStop(int(n));
  } else {
    playing ? c.gotoAndPlay(where) : c.gotoAndStop(where);
  }
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioHost& host, uint32_t seed, std::ostream& out, std::ostream& err)
    : host_(host), seed_(seed), out_(out), err_(err) {
  boot();
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::boot() {
  game_.reset();
  game_ = std::make_unique<TrelvaneGame>(host_.platform(), host_.images(), seed_);
}

eng::Clip* ScenarioRunner::resolve(eng::Clip& root, const std::string& path) {
  eng::Clip* at = &root;
  std::size_t start = 0;
  while (at != nullptr && start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string seg = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (seg.empty()) return nullptr;
    eng::Clip* next = at->child(seg);
    if (next == nullptr) next = firstOfClass(*at, seg);
    at = next;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

int ScenarioRunner::fail(int code, int line, const std::string& message) {
  err_ << "scenario line " << line << ": " << message << "\n";
  return code;
}

std::string ScenarioRunner::dump() {
  std::string line = state().dump();
  sounds_.clear();
  return line;
}

nlohmann::json ScenarioRunner::state() {
  for (std::string& s : host_.takeSounds()) sounds_.push_back(std::move(s));
  Ads& a = game_->root();
  json d;
  d["t"] = game_->stage().now();
  d["frame"] = a.currentFrame();
  d["label"] = a.currentLabel();
  d["locked"] = a.inputLocked();
  d["root"] = rootFields(a);
  d["MyVar"] = registry(game_->root().myVar);
  json store = json::object();
  if (const eng::KeyValueStore* so = game_->root().myVar.so) {
    for (const auto& [k, v] : so->all()) store[k] = toJson(v);
  }
  d["store"] = store;
  d["sounds"] = sounds_;
  d["music"] = host_.musicPlaying();
  return d;
}

int ScenarioRunner::run(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int code = step(lines[i], int(i + 1));
    if (code >= 0) return code;
    if (quit_) return 0;
  }
  return 0;
}

int ScenarioRunner::step(const std::string& raw, int n) {
  std::string line = raw.substr(0, raw.find('#'));
  std::vector<std::string> w = words(line);
  if (w.empty()) return -1;
  eng::Stage& stage = game_->stage();
  const std::string& cmd = w[0];
  auto arity = [&](std::size_t k) { return w.size() == k + 1; };
  auto clipAt = [&](const std::string& path) { return resolve(*stage.root(), path); };

  if (cmd == "wait" && arity(1)) {
    double ms = 0;
    if (!number(w[1], ms) || ms < 0) return fail(2, n, "wait needs milliseconds: " + raw);
    // Small steps keep the sounds heard in order with what caused them.
    while (ms > 0) {
      double d = std::min(ms, 100.0);
      stage.advance(d);
      ms -= d;
      for (std::string& s : host_.takeSounds()) sounds_.push_back(std::move(s));
    }
    return -1;
  }
  if ((cmd == "tap" || cmd == "press") && arity(1)) {
    eng::Clip* c = clipAt(w[1]);
    if (c == nullptr) return fail(2, n, "no clip '" + w[1] + "'");
    eng::Rect b = c->stageBounds();
    if (b.empty()) return fail(2, n, "'" + w[1] + "' is not on screen");
    lastPress_ = b.centre();
    stage.pointerDown(lastPress_);
    if (cmd == "tap") stage.pointerUp(lastPress_);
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
    if (auto& f = game_->events().keyDown) f(k);
    // The back key's default action sends the app to the background.
    if (k.back) {
      if (auto& f = game_->events().deactivate) f();
    }
    return -1;
  }
  if (cmd == "background" && arity(0)) {
    if (auto& f = game_->events().deactivate) f();
    return -1;
  }
  if (cmd == "foreground" && arity(0)) {
    if (auto& f = game_->events().activate) f();
    if (auto& f = game_->events().displayActivate) f();
    return -1;
  }
  if (cmd == "network" && arity(1) && (w[1] == "on" || w[1] == "off")) {
    host_.setNetwork(w[1] == "on");
    if (auto& f = game_->events().networkChange) f();
    return -1;
  }
  if (cmd == "quit" && arity(0)) {
    quit_ = true;
    return -1;
  }
  if (cmd == "restart" && arity(0)) {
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
  if (cmd == "expect" && w.size() >= 3) {
    std::string wanted = line.substr(line.find(w[1]) + w[1].size());
    wanted.erase(0, wanted.find_first_not_of(" \t"));
    wanted.erase(wanted.find_last_not_of(" \t\r") + 1);
    json d = state();
    json* at = &d;
    std::istringstream keys(w[1]);
    for (std::string k; std::getline(keys, k, '.');) {
      if (!at->is_object() || !at->contains(k)) return fail(2, n, "no value '" + w[1] + "' in the dump");
      at = &(*at)[k];
    }
    json want = json::parse(wanted, nullptr, false);
    if (want.is_discarded()) want = wanted;  // a bare word is a text
    bool same = *at == want;
    if (!same && at->is_number() && want.is_number()) same = at->get<double>() == want.get<double>();
    if (!same) {
      return fail(1, n, "expected " + w[1] + " = " + want.dump() + ", got " + at->dump());
    }
    return -1;
  }
  if ((cmd == "goto" || cmd == "play") && arity(2)) {
    eng::Clip* c = clipAt(w[1]);
    if (c == nullptr) return fail(2, n, "no clip '" + w[1] + "'");
    gotoFrame(*c, w[2], cmd == "play");
    return -1;
  }
  return fail(2, n, "cannot read '" + raw + "'");
}

}  // namespace game
