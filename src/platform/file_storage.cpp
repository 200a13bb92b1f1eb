// Save stores as JSON files, written atomically so that a crash during a
// save leaves the previous save intact.
#include "platform/file_storage.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace plat {

namespace fs = std::filesystem;

FileStore::FileStore(fs::path file, eng::Log& log) : file_(std::move(file)), log_(log) { reload(); }

void FileStore::reload() {
  values_.clear();
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    log_.warn("save store: cannot read " + file_.string() + "; starting empty");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  DecodedRecord rec = decodeRecord(text.str());
  values_ = std::move(rec.values);
  if (rec.problems.empty()) return;

  std::string what;
  for (const std::string& p : rec.problems) what += (what.empty() ? "" : "; ") + p;
  fs::path aside = file_;
  aside += ".bad";
  fs::rename(file_, aside, ec);
  log_.warn("save store: " + file_.string() + " is damaged (" + what + "); kept " +
            std::to_string(values_.size()) + " readable values, " +
            (ec ? "could not move the file aside: " + ec.message() : "moved the file to " + aside.string()));
}

std::optional<eng::Value> FileStore::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FileStore::set(const std::string& key, eng::Value value) { values_[key] = std::move(value); }

bool FileStore::flush() {
  std::error_code ec;
  if (values_.empty()) {
    fs::remove(file_, ec);
    if (ec) log_.warn("save store: cannot remove " + file_.string() + ": " + ec.message());
    return !ec;
  }
  fs::create_directories(file_.parent_path(), ec);
  if (ec) {
    log_.warn("save store: cannot create " + file_.parent_path().string() + ": " + ec.message());
    return false;
  }
  const std::string text = encodeRecord(values_);
  fs::path tmp = file_;
  tmp += ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (ok) ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const int err = errno;
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) {
    log_.warn("save store: cannot write " + tmp.string() + ": " + std::strerror(err));
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, file_, ec);
  if (ec) {
    log_.warn("save store: cannot replace " + file_.string() + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

void FileStore::clear() {
  values_.clear();
  std::error_code ec;
  fs::remove(file_, ec);
  if (ec) log_.warn("save store: cannot remove " + file_.string() + ": " + ec.message());
}

std::size_t FileStore::sizeBytes() const { return encodeRecord(values_).size(); }

std::map<std::string, eng::Value> FileStore::all() const { return values_; }

FileStorage::FileStorage(fs::path dir, eng::Log& log) : dir_(std::move(dir)), log_(log) {}

eng::KeyValueStore& FileStorage::open(const std::string& name) {
  auto it = stores_.find(name);
  if (it != stores_.end()) return *it->second;
  // A store name is never a path: keep it inside the folder.
  std::string file = name.empty() ? "store" : name;
  for (char& c : file)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  if (file == "." || file == "..") file = "store";
  auto store = std::make_unique<FileStore>(dir_ / (file + ".json"), log_);
  return *stores_.emplace(name, std::move(store)).first->second;
}

void FileStorage::reloadAll() {
  for (auto& [name, store] : stores_) store->reload();
}

}  // namespace plat
