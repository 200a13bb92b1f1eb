// A node of the scene: a timeline clip, or one of its leaves (art image, text
// field, invisible tap area). Clips are always owned by shared_ptr: by their
// parent while attached, by whoever created them otherwise.
//
// Lifecycle order (tested in tests/engine), one rule for creation and ticks:
// a clip's children are created and their frame actions run before the
// parent's frame action.
//  * Entering a frame first creates the layers that exist on it and removes
//    those that do not; each new child clip enters its own frame 1 (its
//    children first, then its frame-1 action). Only then does the clip's own
//    frame action run, so an action can set up its children.
//  * A timeline tick moves every playing clip one frame on, children before
//    their parent, siblings bottom to top.
//  * A goto inside a frame action enters the target frame at once, running its
//    action; the rest of the first action then runs on. A clip that a goto
//    sent to a frame during a tick is not moved again by that tick: the frame
//    it landed on is shown and its action runs once.
//  * A goto to the frame already shown only changes play/stop.
//  * A tap lands on the clip whose art is under it; an explicit tap area
//    (HitArea) is a target of its own and the tap bubbles on to its clip.
//  * A layer child removed because its span ended is "discarded": it and its
//    subtree never run a frame action, tween or timer again. removeChild only
//    detaches. Re-adding a layer child to its own parent (addChild to bring
//    it to the front) only restacks it: it stays a layer child.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clip_def.hpp"
#include "geometry.hpp"

namespace eng {

class Stage;
class Clip;

enum class Pointer { Press, Release, Click };

struct PointerEvent {
  Pointer type = Pointer::Press;
  Clip* target = nullptr;         // the deepest clip that was hit
  Clip* currentTarget = nullptr;  // the clip whose handler runs
  Vec2 stagePos;
};

using Handler = std::function<void(PointerEvent&)>;

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  Clip(Stage& stage, const ClipDef* def, LayerKind kind = LayerKind::Clip);
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // --- identity and tree ---
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& className() const;
  LayerKind kind() const { return kind_; }
  bool isLeaf() const { return kind_ != LayerKind::Clip; }
  Stage& stage() const { return *stage_; }
  Clip* parent() const { return parent_; }
  Clip* root() const;  // the stage's root game object
  const std::vector<std::shared_ptr<Clip>>& children() const { return children_; }
  // The named child, or nullptr. Leaves are found by name too.
  Clip* child(std::string_view name) const;
  // Dot-separated instance names below this clip.
  Clip* find(std::string_view dottedPath) const;
  // On top. A child of this clip already is only restacked.
  Clip& addChild(std::shared_ptr<Clip> c);
  Clip& addChildAt(std::shared_ptr<Clip> c, std::size_t index);
  void removeChild(Clip& c);  // detaches; the clip lives on while someone holds it
  void setChildIndex(Clip& c, std::size_t index);
  std::size_t childIndex(const Clip& c) const;  // children().size() if not a child
  bool discarded() const { return discarded_; }
  std::shared_ptr<Clip> self() { return shared_from_this(); }

  // --- timeline ---
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  std::string currentLabel() const;           // label of the current frame, or ""
  int frameOf(std::string_view label) const;  // 0 when the clip has no such label
  bool isPlaying() const { return playing_; }
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  // Moves the playhead one frame on (wrapping to 1 past the end); called by
  // the stage for playing clips once per timeline frame.
  void advanceFrame();
  // Enters frame 1 the first time; the library does this for new clips.
  void start();

  // --- transform and look: the game's own values; world values are derived ---
  float x = 0;
  float y = 0;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;  // degrees
  float alpha = 1;
  bool visible = true;
  std::optional<Glow> glow;
  // When set, the clip's content is drawn and hit only inside this local
  // rectangle (a scroll window, like the inventory strip).
  std::optional<Rect> scrollRect;
  // When set, the clip is drawn and hit only inside this rectangle of its
  // parent's units: a window that stays put while the clip moves behind it.
  std::optional<Rect> window;
  void setPlace(const Place& p);

  Affine localTransform() const { return Affine::make(x, y, scaleX, scaleY, rotation); }
  Affine worldTransform() const;  // to stage coordinates
  Vec2 localToGlobal(Vec2 p) const { return worldTransform().apply(p); }
  Vec2 globalToLocal(Vec2 p) const { return worldTransform().inverse().apply(p); }
  // On-screen bounds of everything visible below (and including) this clip.
  Rect stageBounds() const;
  // Bounds of this node's own content in its local coordinates (leaves only).
  Rect ownBounds() const;

  // --- input ---
  bool mouseEnabled = true;   // the clip itself can be the target of a tap
  bool mouseChildren = true;  // taps reach its children
  bool handCursor = false;
  void setInputTransparent(bool on) { mouseEnabled = mouseChildren = !on; }
  // Attaching a key that is already attached for that event changes nothing.
  void on(Pointer type, const std::string& key, Handler h);
  void off(Pointer type, const std::string& key);
  bool hasHandler(Pointer type, const std::string& key) const;
  void dispatch(PointerEvent& e);  // runs this clip's handlers for e.type

  // --- leaves ---
  std::string image;  // Image
  bool centred = false;
  std::string text;  // Text
  TextStyle textStyle;
  Rect box;  // Text box or tap area, local

  const ClipDef* def() const { return def_; }

 protected:
  // Runs the frame action of the current frame, if any (library and subclass).
  virtual void runFrameAction();

 private:
  friend class Stage;
  void enterFrame(int frame);
  void syncLayers();
  void applyKeys(std::size_t layerIndex, Clip& c) const;
  void discard();
  void noLabel(std::string_view label) const;

  Stage* stage_;
  const ClipDef* def_;
  LayerKind kind_;
  std::string name_;
  Clip* parent_ = nullptr;
  std::vector<std::shared_ptr<Clip>> children_;
  int layerIndex_ = -1;  // index of the layer that made this child; -1 if added by code
  // Layers whose child the game removed: not made again until their span ends.
  std::vector<bool> layerDropped_;
  int frame_ = 0;               // 0 until started
  uint64_t enteredOnTick_ = 0;  // the stage's frame count when a frame was last entered
  bool playing_ = true;
  bool discarded_ = false;
  std::map<std::pair<Pointer, std::string>, Handler> handlers_;
  std::vector<std::pair<Pointer, std::string>> handlerOrder_;
};

}  // namespace eng
