// The room kit: how a room is declared. Each room file (hall.cpp,
// study.cpp, kitchen.cpp, gallery.cpp) declares its room once as a `Room`:
// its view, its close-ups with one `CloseUp` row each, the hotspots and
// pickups that stand in the view, and its coins. The clip layouts of the
// room files, the behaviour of the room views and close-up panels, and the
// tests all read these rows; coordinates stay art data in the room files.
//
// Rows name flags as members of the registry (`&MyVar::line_used`) and read
// them from the game's own registry (`myVar(clip)`).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clip_def.hpp"
#include "engine/clip_library.hpp"
#include "game/items.hpp"
#include "game/state/my_var.hpp"

namespace game {

// Where a close-up stands: its small object's origin in the room view
// (stage pixels), and where its content `mc` stands when open, from there.
// Zoomed pictures are drawn for the whole stage, so the helpers turn a
// stage point into the content's or the panel's own coordinates.
struct Spot {
  float x = 0, y = 0;
  float openX = 0, openY = 0;
  float cx(float sx) const { return sx - (x + openX); }  // stage -> open content
  float cy(float sy) const { return sy - (y + openY); }
  float px(float sx) const { return sx - x; }  // stage -> panel
  float py(float sy) const { return sy - y; }
};

// Something to take, pressed (not tapped): an item, or a clue sheet for the
// clue book. Its taken flag is the item's or the clue's own.
struct Reward {
  const char* child;       // its instance name: "sk", "sk1", "pt1"
  Item item = Item::None;  // an item pickup ...
  Clue clue = Clue::None;  // ... or a clue pickup
  float x = 0, y = 0;      // where it lies, in the coordinates of its clip
  int frame = 0;           // the frame it lies on; 0: the clip's last frame

  Flag taken() const;
  std::string pickupClass() const;  // "Pickup_<item>" or the clue's pickup
};

// A coin of the coin counter: its number (1..67) and its clip class. Its
// flag is `MyVar::coin_taken[number]`; its instance name is coin<number>.
// Where it lies is the list that holds it: a room's own coins lie in the
// open, a puzzle's coins in its finished state (they exist only while that
// state is shown). Where inside its clip is the layout's.
struct Coin {
  int number;
  const char* cls;
  bool taken(const MyVar& v) const { return v.coin_taken[std::size_t(number)]; }
  std::string instance() const { return "coin" + std::to_string(number); }
};

// When a close-up stops answering taps. It closes for good once every flag
// of `closedBy` is set (a lock panel with no flags named closes on its
// solved flag) and, with `coinsTaken`, every coin it holds is taken. Until
// `waitsFor` is set, a close-up that is not closed is neither armed nor
// disarmed (the study's chained needlework box).
struct Gate {
  std::vector<Flag> closedBy;
  Flag waitsFor = nullptr;
  bool coinsTaken = false;
};

// A dial code lock: the content of a lock panel. Its dials are the
// children d1, d2, ... of the lock clip.
struct Lock {
  const char* cls;
  std::vector<const char*> dials;  // the class of each dial, d1 first
  std::vector<int> code;           // the position each dial must show
  std::vector<Flag> clues;         // every one must be set for it to open
  Flag used;                       // set as it opens
  Clue clueLeaves = Clue::None;    // extra step: this sheet leaves the clue book
  Item itemLeaves = Item::None;    // extra step: this item leaves the inventory
  float squeeze = 0.8f;            // the dials' scale while turning ...
  float rest = 1;                  // ... and at rest

  static std::string dialName(int n) { return "d" + std::to_string(n); }  // n from 1
};

// One use of a hotspot: its tap area and what the tap needs.
struct Use {
  const char* area;         // "w1", "w2"
  Item needs = Item::None;  // Item::None: any item or none; nothing is used up and no sound plays
  Flag done;                // set by the tap
  int from = 0;             // the frame the tap plays it from; 0: no animation
  int lock = 0;             // the frame that locks input ...
  int unlock = 0;           // ... the frame that lifts the lock ...
  int stop = 0;             // ... and the frame it stops on (the resting frame after this use)
  bool playsPanel = false;  // plays its lock panel from "s1" instead of itself (the key)
};

// What else happens on a frame of a hotspot or clue view.
struct Effect {
  enum class Does {
    SetFlag,         // `flag` = true
    ArmView,         // the room view applies its gates again (clipFuns1)
    IgnoreInput,     // the clip and its children take no more taps
    PlaySibling,     // the sibling `target` plays from `targetFrame`
    SiblingToFrame,  // the sibling `target` stops on `targetFrame`
    StopTarget,      // the root's `target` (a path) stops on `targetFrame`
    LockInput,
    UnlockInput,
    Stop,
  };
  int frame;  // 0: in the tap, right after its sound
  Does does;
  Flag flag = nullptr;
  const char* target = nullptr;
  int targetFrame = 0;
};

// How a hotspot shows itself anew: the first rest whose flag is set wins.
// The uses give their own rests (a use done rests on its `stop` frame, the
// latest use first); `rests` adds those of clips without uses.
struct Rest {
  Flag when;
  int frame;
};

// An item-use hotspot, a clue holder or a clue view.
struct Hotspot {
  const char* cls;
  const char* instance;  // its name in its view or page; "mc" when it is a close-up's content
  const char* name =
      "";  // what a player calls it ("flour sack"); a close-up's content goes by the close-up's
  std::vector<Use> uses;  // in the order they are made; none for a clue holder or view
  std::vector<Effect> effects;
  std::vector<Reward> rewards;
  std::vector<Rest> rests;
  std::vector<Coin> coins{};  // lying in its finished state, its last frame
  bool ignoresInput = false;  // its room view makes it ignore input at the view's start
  // Outside the rooms, where it is shown: on the clue book's page while the
  // book shows this sheet, or in the view that selecting this item opens.
  Clue onSheet = Clue::None;
  Item openedBy = Item::None;
  bool isCluePage = false;  // the clue book's page: the book shows a sheet on the frame of its clue id

  // The rest it shows anew with these flags, or 0 (frame 1, first use armed).
  int restFrame(const MyVar& v) const;
};

// A lock panel's solved animation: frame 3 locks input, `handBack` ends the
// focus, `unlock` lifts the lock, `last` ("s2") holds the rewards.
struct Solved {
  int handBack = 0, unlock = 0, last = 0;
};

// One close-up of a room view (instance m<N> for row N).
struct CloseUp {
  const char* cls;   // the panel
  const char* name;  // what a player calls it: "brass box on the mantel"
  Spot spot;
  double openSeconds = 0.2;       // the grow tween
  const char* content = nullptr;  // the content's class, when it is neither a lock nor a hotspot
  Gate gate;
  // Lock panels: the flag that solves it, the frames of its solved
  // animation and what it offers on its last frame.
  Flag solved = nullptr;
  Solved frames;
  std::vector<Reward> rewards;
  // Plain panels: a clue marked seen on every opening.
  Flag seen = nullptr;
  std::optional<Lock> lock;        // the dial lock that is its content
  std::optional<Hotspot> hotspot;  // the hotspot that is its content
  // Coins lying in its solved state: a lock panel's last frame ("s2"), or
  // the last frame of the puzzle that is a plain panel's content.
  std::vector<Coin> coins;

  bool isLockPanel() const { return solved != nullptr; }
  const char* contentClass() const;
  int lastFrame() const { return isLockPanel() ? frames.last : 2; }
  bool closed(const MyVar& v) const;
  bool waits(const MyVar& v) const;
};

struct Room {
  const char* label;  // its frame of the main timeline
  int frame;
  const char* instance;           // the room view's name on the root
  const char* cls;                // the room view's class
  const char* name;               // what a player calls it: "hall"
  std::vector<CloseUp> closeUps;  // m1, m2, ...
  std::vector<Hotspot> hotspots;  // standing in the view
  std::vector<Reward> pickups;    // standing in the view, set up at its start
  std::vector<Coin> coins;        // lying in the open in the view itself

  static std::string closeUpName(int n) { return "m" + std::to_string(n); }  // n from 1
  const CloseUp& closeUp(int n) const { return closeUps[std::size_t(n - 1)]; }
  const Hotspot* hotspot(const char* instance) const;
};

// The four rooms, declared in their own files.
const Room& hall();
const Room& study();
const Room& kitchen();
const Room& gallery();
// In the order of the main timeline (frames 4 to 7).
const std::vector<const Room*>& rooms();
// The room view class's row, or nullptr.
const Room* roomOfView(const std::string& cls);

// Where one coin lies: its room, and the close-up (m<closeUp>) or the
// hotspot whose finished state holds it; neither for a coin in the open.
struct CoinPlace {
  const Coin* coin;
  const Room* room;
  int closeUp = 0;
  const Hotspot* hotspot = nullptr;
};
// Every coin of the four rooms, room by room, each list in its order.
const std::vector<CoinPlace>& coinPlaces();

// Hotspots and clue views outside the rooms: in the clue book and the
// newspaper (their layouts are the HUD's).
const std::vector<Hotspot>& pageHotspots();

// --- layout helpers, shared by the room files ----------------------------------

// The close button of every zoomed content stands at one stage point.
constexpr float kCloseX = 748, kCloseY = 104;
eng::Layer closeButton(const Spot& s);

// A close-up panel's clip: `inRoom` (frames 1 and 2, and the look it keeps
// in the room), the content `mc` at its open place on frame 2, `solved`
// (the solved animation and what follows), a lock panel's coins on its last
// frame at `coinsAt`, then the rewards' pickups on their frame.
eng::ClipDef panelDef(const CloseUp& c, std::vector<eng::Layer> inRoom, std::vector<eng::Layer> solved = {},
                      const std::vector<eng::Vec2>& coinsAt = {});

// A room view's clip: `below`, the view's own pickups, the close-ups at
// their spots, then `above`.
eng::ClipDef viewDef(const Room& r, std::vector<eng::Layer> below, std::vector<eng::Layer> above = {});

// The pickup layer of a reward in a clip of `frames` frames.
eng::Layer pickupLayer(const Reward& r, int frames);

// The layers of coins lying on `frame` of a clip, the first at `at[0]` and
// so on; a later coin lies above an earlier one.
std::vector<eng::Layer> coinLayers(const std::vector<Coin>& coins, const std::vector<eng::Vec2>& at,
                                   int frame = 1);
// Where coins lie in a heap: `rows` gives how many lie in each row, from the
// back row, centred on (x, y), to the front, each row `dy` nearer; coins of a
// row lie `dx` apart. The front coins lie on top.
std::vector<eng::Vec2> coinHeap(const std::vector<int>& rows, float x, float y, float dx, float dy);

// Pickup_<item> for every item: the same finger-sized pad with its picture.
void defineItemPickups(eng::ClipLibrary& lib);

}  // namespace game
