// The few file operations a save is made of, one call per step, so that a
// test can stop a save between any two of them (or tear a write in half) and
// see what a crash, a kill or a power cut at that moment would leave behind.
//
// Contract of every step: it either succeeds or fails with a reason; a failed
// step leaves whatever earlier steps did in place. Nothing here is durable
// until syncFile (a file's bytes) and syncDir (a folder's names) say so.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

struct Step {
  bool ok = true;
  std::string why;  // what went wrong, in a few words; empty on success
  static Step done() { return {}; }
  static Step failed(std::string why) { return {false, std::move(why)}; }
};

struct FileRead {
  enum class Status { Ok, Missing, TooBig, Failed };
  Status status = Status::Missing;
  std::string bytes;  // the whole file when Ok
  std::string why;    // for TooBig and Failed
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // The whole file, when it is a plain file of at most `cap` bytes. Missing
  // only when nothing at all has that name.
  virtual FileRead read(const std::filesystem::path& file, std::size_t cap) = 0;
  // Creates or empties `file`, then writes `bytes` into it.
  virtual Step write(const std::filesystem::path& file, std::string_view bytes) = 0;
  // Makes the bytes written to `file` durable.
  virtual Step syncFile(const std::filesystem::path& file) = 0;
  // Puts `from` in the place of `to` in one step, replacing what was there.
  virtual Step rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Makes the names in `dir` durable: renames and removals survive a power cut.
  virtual Step syncDir(const std::filesystem::path& dir) = 0;
  // Removes a file; one that is already missing is no failure.
  virtual Step remove(const std::filesystem::path& file) = 0;
  // Creates the folder and its parents as needed.
  virtual Step makeDirs(const std::filesystem::path& dir) = 0;
};

// The machine's own file system (POSIX calls, fsync included).
FileLayer& systemFiles();

}  // namespace plat
