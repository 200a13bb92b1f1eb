// The library of clip classes: layouts by class name, the frame actions that
// behaviour files attach to them, and the factories of C++ subclasses.
#include "clip_library.hpp"

#include <string>

#include "clip.hpp"
#include "platform.hpp"

namespace eng {

// Finds or creates the entry, so actions and factories can be attached before the class has a
// layout. Such an entry has an empty `def.cls`, which `find` and `construct` treat as no class.
ClipLibrary::Entry& ClipLibrary::entry(std::string_view cls) {
  auto it = classes_.find(cls);
  if (it == classes_.end()) it = classes_.emplace(std::string(cls), Entry{}).first;
  return it->second;
}

void ClipLibrary::define(ClipDef def) {
  const std::string cls = def.cls;
  if (cls.empty()) {
    log_.warn("library: a clip layout without a class name was ignored");
    return;
  }
  // Only the layout is replaced; actions and a factory already attached to the class stay.
  entry(cls).def = std::move(def);
}

// An entry exists once anything names the class; it is a class once its
// layout is defined (the layout always carries the class name).
bool ClipLibrary::has(std::string_view cls) const {
  return find(cls) != nullptr;
}

const ClipDef* ClipLibrary::find(std::string_view cls) const {
  auto it = classes_.find(cls);
  if (it == classes_.end() || it->second.def.cls.empty()) return nullptr;
  return &it->second.def;
}

void ClipLibrary::action(std::string_view cls, int frame, FrameAction a) {
  // One action per frame: a second one for the same frame replaces the first.
  entry(cls).actions[frame] = std::move(a);
}

// The label is turned into a frame number here and now, so the layout must be defined first. With
// a label on frame 5, the action is stored under 5 and stays there if a later `define` moves the
// label.
void ClipLibrary::action(std::string_view cls, std::string_view label, FrameAction a) {
  if (const ClipDef* def = find(cls)) {
    for (const auto& [name, frame] : def->labels) {
      if (name == label) return action(cls, frame, std::move(a));
    }
  }
  log_.warn("library: no label '" + std::string(label) + "' in class '" + std::string(cls) +
            "'; its action was ignored");
}

void ClipLibrary::everyFrame(std::string_view cls, FrameAction a) {
  entry(cls).every = std::move(a);
}

void ClipLibrary::factory(std::string_view cls, ClipFactory f) {
  entry(cls).make = std::move(f);
}

// An empty function counts as no action, so `Clip::runFrameAction` can call whatever it gets.
const FrameAction* ClipLibrary::actionFor(std::string_view cls, int frame) const {
  auto it = classes_.find(cls);
  if (it == classes_.end()) return nullptr;
  auto a = it->second.actions.find(frame);
  return a == it->second.actions.end() || !a->second ? nullptr : &a->second;
}

const FrameAction* ClipLibrary::everyFrameFor(std::string_view cls) const {
  auto it = classes_.find(cls);
  return it == classes_.end() || !it->second.every ? nullptr : &it->second.every;
}

// The clip comes back unstarted, at frame 0: `Clip::syncLayers` starts it once its siblings exist.
// A null result makes that caller put an empty clip in its place.
std::shared_ptr<Clip> ClipLibrary::construct(Stage& stage, std::string_view cls) const {
  auto it = classes_.find(cls);
  if (it == classes_.end() || it->second.def.cls.empty()) return nullptr;
  const Entry& e = it->second;
  if (!e.make) return std::make_shared<Clip>(stage, &e.def);
  auto c = e.make(stage, &e.def);
  if (!c) log_.warn("library: the factory of class '" + std::string(cls) + "' made nothing");
  return c;
}

}  // namespace eng

namespace eng {

std::vector<std::string> ClipLibrary::classNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : classes_) {
    // Leaves out names that have only actions or a factory.
    if (!entry.def.cls.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace eng
