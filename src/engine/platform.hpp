// The small interfaces through which the game reaches the device. The SDL2
// desktop platform and the headless test platform implement each of them;
// an Android port would too. Events from the device (lifecycle, keys,
// network changes) arrive through AppEvents, raised by the platform loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// --- diagnostics ---
// Where the engine, the game and the platform report trouble they got past
// (an unknown label, a missing image, a damaged save): one line each, without
// the newline. The desktop writes each line to stderr; headless runs keep
// quiet unless asked to show them.
class Log {
 public:
  virtual ~Log() = default;
  virtual void warn(std::string_view line) = 0;
};

// --- sound ---
class Audio {
 public:
  virtual ~Audio() = default;
  // Plays a library effect once from its beginning at full volume; effects
  // overlap freely. Returns a playback handle (0 when nothing could play).
  virtual int playEffect(const std::string& name) = 0;
  // Plays a library piece from its beginning, repeating `loops` times
  // (2^31 - 1 means for as long as the app runs); replaces a playing piece.
  virtual int playMusic(const std::string& name, int loops) = 0;
  // Silences the music and every effect still playing.
  virtual void stopAll() = 0;
  virtual bool musicPlaying() const = 0;
};

// --- the local persistent key-value store ---
struct Value;
using ValueList = std::vector<Value>;
struct Value {
  std::variant<bool, int32_t, double, std::string, ValueList> v;
  Value() : v(false) {}
  Value(bool b) : v(b) {}
  Value(int32_t i) : v(i) {}
  Value(double d) : v(d) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(ValueList l) : v(std::move(l)) {}
  bool operator==(const Value&) const = default;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<Value> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, Value value) = 0;
  // Makes the values written so far durable; false when that failed.
  virtual bool flush() = 0;
  // Removes every key, durably and at once.
  virtual void clear() = 0;
  // Size of the encoded record in bytes; 0 exactly when the store is empty.
  virtual std::size_t sizeBytes() const = 0;
  virtual std::map<std::string, Value> all() const = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Opens (creating when needed) the store of that name; stays valid for the
  // life of the platform.
  virtual KeyValueStore& open(const std::string& name) = 0;
};

// --- application lifecycle ---
struct KeyPress {
  int code = 0;
  bool back = false;  // the device's back key (Escape on the desktop)
  std::string name;
};

class Lifecycle {
 public:
  virtual ~Lifecycle() = default;
  virtual std::string cpuArchitecture() const = 0;  // "ARM", "x86", ...
  virtual void keepAwake() = 0;
  virtual void exit() = 0;
  // Whether the back key's own action sends the app away (a phone), or
  // does nothing (a desktop, where it would only shrink the window).
  virtual bool backKeyLeaves() const { return true; }
};

// --- network ---
struct NetInterface {
  std::string name;
  bool active = false;
};

class Network {
 public:
  virtual ~Network() = default;
  // nullopt when the device offers no interface information.
  virtual std::optional<std::vector<NetInterface>> interfaces() const = 0;
};

// --- outside services ---
class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url) = 0;
  // The address of a page that ships with the game (a file name such as
  // "walkthrough.html"), to open like any web page; empty, with a log line,
  // when the install lacks it.
  virtual std::string shippedPage(const std::string& file) const = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool supported() const = 0;
  virtual void configure(const std::string& version, const std::string& appId, const std::string& zoneId) = 0;
  virtual bool ready(const std::string& zoneId) const = 0;
  virtual void show(const std::string& zoneId) = 0;
  std::function<void()> onStart;
  std::function<void(bool success)> onFinish;
};

struct RatingSetup {
  std::string appId, title, message, rateLabel, laterLabel, neverLabel;
  int conditions[3] = {0, 0, 0};
};

class RatingService {
 public:
  virtual ~RatingService() = default;
  virtual bool supported() const = 0;
  virtual void create(const RatingSetup& setup) = 0;
  virtual void launched() = 0;
  virtual void openRatingPage() = 0;
};

// Device events, raised by the platform loop on the game's one thread. The
// game sets the listeners it wants; an unset listener ignores the event.
struct AppEvents {
  std::function<void()> activate;         // the application came to the front
  std::function<void()> deactivate;       // the application left the front
  std::function<void()> displayActivate;  // the display became active again
  std::function<void()> invoke;           // the system invoked the application
  std::function<void(const KeyPress&)> keyDown;
  std::function<void()> networkChange;
  // The application is about to close (its window closed, the system asked
  // it to quit, or the game called exit): the last moment to save.
  std::function<void()> exiting;
};

// Everything the game gets from its device.
struct Platform {
  Audio& audio;
  Storage& storage;
  Lifecycle& lifecycle;
  Network& network;
  Browser& browser;
  AdService& ads;
  RatingService& rating;
  Log& log;
};

}  // namespace eng
