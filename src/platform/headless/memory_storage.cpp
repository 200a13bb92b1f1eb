/*
 * Holds each store as two records: reads and writes touch live_, while committed_ is what a reopen
 * restores.
 */
#include "platform/headless/memory_storage.hpp"

namespace plat {

std::optional<eng::Value> MemoryStore::get(const std::string& key) const {
  auto it = live_.find(key);
  if (it == live_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::set(const std::string& key, eng::Value value) {
  live_[key] = std::move(value);
}

bool MemoryStore::flush() {
  // Set a to 1, flush, set a to 2: reopen() then gives 1 again.
  committed_ = live_;
  return true;
}

void MemoryStore::clear() {
  live_.clear();
  // Left filled, this would bring the cleared values back on reopen().
  committed_.clear();
}

// Same size the file store would report, so limits behave alike.
std::size_t MemoryStore::sizeBytes() const {
  return encodeRecord(live_).size();
}

std::map<std::string, eng::Value> MemoryStore::all() const {
  return live_;
}

eng::KeyValueStore& MemoryStorage::open(const std::string& name) {
  // A new name gets a null slot, filled below; later calls return the same store.
  auto& slot = stores_[name];
  if (!slot) slot = std::make_unique<MemoryStore>();
  return *slot;
}

void MemoryStorage::reopenAll() {
  for (auto& [name, store] : stores_) store->reopen();
}

}  // namespace plat
