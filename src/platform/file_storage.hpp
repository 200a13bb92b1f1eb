// The save stores on disk: one record per store name in `<dir>/<name>.json`
// (the typed format of store_codec.hpp), the one saved before it in
// `<name>.json.bak`.
//
// Commit rules: set() changes memory only; flush() is the only thing that
// makes values durable, and clear() empties memory and disk at once.
//
// No crash, kill or power cut loses or mixes a game. A flush writes the new
// record to `<name>.json.tmp`, makes it durable, moves the current record
// (when it was read or written whole) to `.bak`, renames the new one into
// place and makes the folder durable. A crash at any step leaves either the
// new record or the one before it readable; loading takes `<name>.json` and
// falls back to `.bak` when that cannot be read whole. A clear removes the
// backup before the record, so it never brings back an older game.
//
// A file that cannot be used (cut short, garbage, too big, a folder in its
// place, no permission) reads as no saved game, with one calm line in the
// log; values of an unknown shape inside a sound record are dropped, each key
// then reading as absent.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform.hpp"
#include "platform/file_layer.hpp"
#include "platform/stderr_log.hpp"
#include "platform/store_codec.hpp"

namespace plat {

class FileStore final : public eng::KeyValueStore {
 public:
  FileStore(std::filesystem::path file, eng::Log& log, FileLayer& files = systemFiles());

  std::optional<eng::Value> get(const std::string& key) const override;
  void set(const std::string& key, eng::Value value) override;
  bool flush() override;
  void clear() override;
  std::size_t sizeBytes() const override;
  std::map<std::string, eng::Value> all() const override;

  // Forgets what was never flushed and reads the files again, as a new
  // process opening the same store would.
  void reload();
  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path backupFile() const;
  std::filesystem::path tempFile() const;

 private:
  // A readable record from `file`, or why there is none (empty `why` when
  // the file is simply missing).
  bool readWhole(const std::filesystem::path& file, DecodedRecord& out, std::string& why);
  void reportSaveTrouble(const std::string& what);

  std::filesystem::path file_;
  eng::Log& log_;
  FileLayer& files_;
  Record values_;
  // The file at file_ holds a whole record this store read or wrote, so it
  // may become the backup; a damaged one must never replace a good backup.
  bool currentIsWhole_ = false;
  bool saveTroubleReported_ = false;  // one line per run of failing saves
};

class FileStorage final : public eng::Storage {
 public:
  // The folder is created on the first write if it does not exist.
  FileStorage(std::filesystem::path dir, eng::Log& log, FileLayer& files = systemFiles());
  eng::KeyValueStore& open(const std::string& name) override;
  void reloadAll();
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  eng::Log& log_;
  FileLayer& files_;
  std::map<std::string, std::unique_ptr<FileStore>> stores_;
};

}  // namespace plat
