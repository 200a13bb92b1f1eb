// The library of clip classes: each class name maps to its declared layout
// (ClipDef), its frame actions and, optionally, a factory for a C++ subclass.
// Layout files call define(); behaviour files call action()/factory().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clip_def.hpp"

namespace eng {

class Clip;
class Log;
class Stage;

using FrameAction = std::function<void(Clip&)>;
using ClipFactory = std::function<std::shared_ptr<Clip>(Stage&, const ClipDef*)>;

class ClipLibrary {
 public:
  // Layouts or actions that cannot be used are reported to `log`.
  explicit ClipLibrary(Log& log) : log_(log) {}
  // Where the game reports a layout it cannot use while it defines behaviour.
  Log& log() const { return log_; }

  void define(ClipDef def);
  bool has(std::string_view cls) const;
  const ClipDef* find(std::string_view cls) const;

  // The action runs each time a clip of the class enters `frame`.
  void action(std::string_view cls, int frame, FrameAction a);
  // Same, for the frame that carries `label` in the class's layout
  // (define the layout first).
  void action(std::string_view cls, std::string_view label, FrameAction a);
  // Runs on every frame a clip of the class enters, after the frame's own
  // action (for clips whose frames all do the same thing, like counters).
  void everyFrame(std::string_view cls, FrameAction a);
  void factory(std::string_view cls, ClipFactory f);

  const FrameAction* actionFor(std::string_view cls, int frame) const;
  const FrameAction* everyFrameFor(std::string_view cls) const;
  // Every class with a declared layout, in name order.
  std::vector<std::string> classNames() const;
  // Builds a clip without entering a frame; nullptr for an unknown class.
  std::shared_ptr<Clip> construct(Stage& stage, std::string_view cls) const;

 private:
  struct Entry {
    ClipDef def;
    std::map<int, FrameAction> actions;
    FrameAction every;
    ClipFactory make;
  };
  Entry& entry(std::string_view cls);
  Log& log_;
  std::map<std::string, Entry, std::less<>> classes_;
};

}  // namespace eng
