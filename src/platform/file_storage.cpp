// Save stores as files, written so that whatever stops a save half-way, the
// game before it or the game after it can be read back whole.
#include "platform/file_storage.hpp"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Appends to the name itself, where the / operator would add a path part: "a.json" becomes
// "a.json.bak" in the same folder, so one folder flush covers both names.
fs::path withSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Keeps a log line short: seven keys give the first five and then " and 2 more".
std::string someKeys(const std::vector<std::string>& keys) {
  constexpr std::size_t kNamed = 5;
  std::string out;
  for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) out += (i ? ", " : "") + keys[i];
  if (keys.size() > kNamed) out += " and " + std::to_string(keys.size() - kNamed) + " more";
  return out;
}

}  // namespace

FileStore::FileStore(fs::path file, eng::Log& log, FileLayer& files)
    : file_(std::move(file)), log_(log), files_(files) {
  reload();
}

fs::path FileStore::backupFile() const {
  return withSuffix(file_, ".bak");
}
fs::path FileStore::tempFile() const {
  return withSuffix(file_, ".tmp");
}

// On false, an empty `why` means the file is missing, and a filled one that it is there but cannot
// be used; reload warns only about the second. `out` may hold a rejected record after a failure,
// so its values are taken only after true.
bool FileStore::readWhole(const fs::path& file, DecodedRecord& out, std::string& why) {
  FileRead r = files_.read(file, kMaxRecordBytes);
  if (r.status == FileRead::Status::Missing) return false;
  if (r.status != FileRead::Status::Ok) {
    why = r.why;
    return false;
  }
  out = decodeRecord(r.bytes);
  if (!out.usable()) {
    why = out.unusable;
    return false;
  }
  if (out.values.empty()) {
    why = "it holds no values";
    return false;
  }
  return true;
}

// Drops values set since the last flush and takes what the disk holds.
void FileStore::reload() {
  values_.clear();
  currentIsWhole_ = false;
  DecodedRecord rec;
  std::string currentWhy;
  std::string olderWhy;
  if (readWhole(file_, rec, currentWhy)) {
    // Stays false when the backup was used, so the next flush does not move a damaged record over
    // the good backup.
    currentIsWhole_ = true;
  } else if (readWhole(backupFile(), rec, olderWhy)) {
    // A missing record beside a backup is a save stopped between its two
    // renames: nothing to tell.
    if (!currentWhy.empty())
      log_.warn("save: the last save in " + file_.string() + " could not be read (" + currentWhy +
                "); the game saved before it is offered instead");
  } else {
    if (!currentWhy.empty() || !olderWhy.empty())
      log_.warn("save: no saved game could be read from " + file_.string() + " (" +
                (currentWhy.empty() ? olderWhy : currentWhy) + "); the title offers a new game");
    return;
  }
  values_ = std::move(rec.values);
  if (!rec.dropped.empty())
    log_.warn("save: " + std::to_string(rec.dropped.size()) + " values in " + file_.string() +
              " were of no known kind and take their defaults: " + someKeys(rec.dropped));
}

std::optional<eng::Value> FileStore::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// Changes memory only; nothing reaches the disk before flush.
void FileStore::set(const std::string& key, eng::Value value) {
  values_[key] = std::move(value);
}

// Warns once for a run of failed saves; a flush or clear that succeeds arms it again.
void FileStore::reportSaveTrouble(const std::string& what) {
  if (saveTroubleReported_) return;
  saveTroubleReported_ = true;
  log_.warn("save: the game could not be saved in " + file_.string() + " (" + what +
            "); play goes on and the next save tries again");
}

bool FileStore::flush() {
  const fs::path dir = file_.parent_path();
  // readWhole refuses a record without values, so an empty store is kept as no file at all. clear
  // returns nothing, but it lowers the flag when it succeeds and raises it when it fails, so the
  // flag gives the result.
  if (values_.empty()) {
    clear();
    return !saveTroubleReported_;
  }
  const std::string text = encodeRecord(values_);
  if (text.size() > kMaxRecordBytes) {
    reportSaveTrouble("the record is bigger than a save may be");
    return false;
  }
  Step s = files_.makeDirs(dir);
  if (s.ok) s = files_.write(tempFile(), text);
  if (s.ok) s = files_.syncFile(tempFile());
  if (!s.ok) {
    files_.remove(tempFile());
    reportSaveTrouble(s.why);
    return false;
  }
  // Only a whole record becomes the backup; when the move fails the backup
  // simply stays one save older.
  if (currentIsWhole_ && files_.rename(file_, backupFile()).ok) currentIsWhole_ = false;
  // If the current record was just moved to the backup and this rename fails, no current file is
  // left. reload then takes the backup, and currentIsWhole_ is already false, so the next flush
  // leaves that backup alone.
  s = files_.rename(tempFile(), file_);
  if (!s.ok) {
    files_.remove(tempFile());
    reportSaveTrouble(s.why);
    return false;
  }
  // Set before the folder is flushed: the record is in place and whole even if its name is not yet
  // durable, so the next flush may make it the backup.
  currentIsWhole_ = true;
  s = files_.syncDir(dir);
  if (!s.ok) {
    reportSaveTrouble(s.why);
    return false;
  }
  saveTroubleReported_ = false;
  return true;
}

void FileStore::clear() {
  values_.clear();
  currentIsWhole_ = false;
  // The backup goes first: a clear stopped half-way may leave the game it
  // cleared, never the older one before it.
  Step s = files_.remove(backupFile());
  if (s.ok) s = files_.remove(file_);
  if (s.ok) files_.remove(tempFile());
  // The temp file's removal is not checked above, because reload never reads it and the next flush
  // empties it. A folder that was never made counts as flushed, so clearing a store that was never
  // saved succeeds.
  if (s.ok) s = files_.syncDir(file_.parent_path());
  if (!s.ok) {
    reportSaveTrouble(s.why);
    return;
  }
  saveTroubleReported_ = false;
}

// Encodes the whole record on each call, giving the length that flush holds against
// kMaxRecordBytes.
std::size_t FileStore::sizeBytes() const {
  return encodeRecord(values_).size();
}

std::map<std::string, eng::Value> FileStore::all() const {
  return values_;
}

FileStorage::FileStorage(fs::path dir, eng::Log& log, FileLayer& files)
    : dir_(std::move(dir)), log_(log), files_(files) {}

// Each name gets one store, which reads its file when first opened. Later calls return the same
// object, so its unsaved values are shared.
eng::KeyValueStore& FileStorage::open(const std::string& name) {
  auto it = stores_.find(name);
  if (it != stores_.end()) return *it->second;
  // A store name is never a path: keep it inside the folder.
  std::string file = name.empty() ? "store" : name;
  // "slots/1" becomes "slots_1" and is kept in "slots_1.json".
  for (char& c : file)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  if (file == "." || file == "..") file = "store";
  auto store = std::make_unique<FileStore>(dir_ / (file + ".json"), log_, files_);
  return *stores_.emplace(name, std::move(store)).first->second;
}

// Reloads the opened stores in place, so references handed out by open stay good, but values not
// yet flushed are lost.
void FileStorage::reloadAll() {
  for (auto& [name, store] : stores_) store->reload();
}

}  // namespace plat
