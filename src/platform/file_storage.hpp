// The save stores on disk: one file per store name, `<dir>/<name>.json`, in
// the typed record format of store_codec.hpp.
//
// Commit rules: set() changes memory only; flush() writes the whole record
// atomically (a temporary file renamed over the old one) and is the only
// thing that makes values durable; clear() empties memory and deletes the
// file at once. A damaged file is reported to the log, renamed to
// `<name>.json.bad` so nothing is lost, and every value that could still be
// read is kept.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform.hpp"
#include "platform/stderr_log.hpp"
#include "platform/store_codec.hpp"

namespace plat {

class FileStore final : public eng::KeyValueStore {
 public:
  FileStore(std::filesystem::path file, eng::Log& log);

  std::optional<eng::Value> get(const std::string& key) const override;
  void set(const std::string& key, eng::Value value) override;
  bool flush() override;
  void clear() override;
  std::size_t sizeBytes() const override;
  std::map<std::string, eng::Value> all() const override;

  // Forgets what was never flushed and reads the file again, as a new
  // process opening the same store would.
  void reload();
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  eng::Log& log_;
  Record values_;
};

class FileStorage final : public eng::Storage {
 public:
  // The folder is created on the first write if it does not exist.
  explicit FileStorage(std::filesystem::path dir, eng::Log& log = stderrLog());
  eng::KeyValueStore& open(const std::string& name) override;
  void reloadAll();
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  eng::Log& log_;
  std::map<std::string, std::unique_ptr<FileStore>> stores_;
};

}  // namespace plat
