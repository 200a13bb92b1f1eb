// Save stores kept in memory, for headless runs without a save folder. They
// follow the file store's commit rules: set() changes the live values,
// flush() commits them, clear() empties both at once, and reopen() drops
// whatever was never flushed, as a new process on the same store would see.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform.hpp"
#include "platform/store_codec.hpp"

namespace plat {

class MemoryStore final : public eng::KeyValueStore {
 public:
  std::optional<eng::Value> get(const std::string& key) const override;
  void set(const std::string& key, eng::Value value) override;
  bool flush() override;
  void clear() override;
  std::size_t sizeBytes() const override;
  std::map<std::string, eng::Value> all() const override;

  void reopen() { live_ = committed_; }
  const Record& committed() const { return committed_; }

 private:
  Record live_;
  Record committed_;
};

class MemoryStorage final : public eng::Storage {
 public:
  eng::KeyValueStore& open(const std::string& name) override;
  void reopenAll();

 private:
  std::map<std::string, std::unique_ptr<MemoryStore>> stores_;
};

}  // namespace plat
