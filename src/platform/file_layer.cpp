// The file steps of a save on a POSIX system.
#include "platform/file_layer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to run before any other call that may change it.
Step failedErrno(const char* what) {
  return Step::failed(std::string(what) + ": " + std::strerror(errno));
}

// A signal can interrupt open before it has done anything, so EINTR means trying again. O_CLOEXEC
// keeps the descriptor out of programs the process may start.
int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens the path only to flush it: fsync covers what was written through other descriptors too, so
// write may have closed its own by then. With missingIsDone a path that does not exist counts as
// flushed.
Step syncPath(const fs::path& path, int flags, const char* what, bool missingIsDone = false) {
  const int fd = openRetrying(path.c_str(), flags);
  if (fd < 0 && errno == ENOENT && missingIsDone) return Step::done();
  if (fd < 0) return failedErrno(what);
  const bool ok = ::fsync(fd) == 0;
  // close may overwrite errno, so the value from fsync is kept and put back for failedErrno.
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok ? Step::done() : failedErrno(what);
}

class SystemFiles final : public FileLayer {
 public:
  FileRead read(const fs::path& file, std::size_t cap) override {
    FileRead r;
    // Non-blocking, so a pipe put in the save's place cannot hang the game.
    const int fd = openRetrying(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return r;  // no such name, nor can there be
      r.status = FileRead::Status::Failed;
      r.why = std::strerror(errno);
      return r;
    }
    struct stat st {};
    // The check is made on the open descriptor, so it describes the very file that is read below,
    // even if the name is given to another file meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      r.status = FileRead::Status::Failed;
      r.why = S_ISDIR(st.st_mode) ? "a folder stands in its place" : "not a plain file";
      ::close(fd);
      return r;
    }
    if (std::size_t(st.st_size) > cap) {
      r.status = FileRead::Status::TooBig;
      r.why = std::to_string(st.st_size) + " bytes, more than a save can hold";
      ::close(fd);
      return r;
    }
    // The size may change while reading; never take more than the cap.
    std::string bytes(std::size_t(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
      // The buffer starts one byte above the reported size, so a file that kept its size meets its
      // end without growing it. With a cap of 10 and a reported size of 4 it holds 5 bytes; once
      // full it grows to 11, and if those fill too, the loop stops with got at 11, which is over
      // the cap.
      if (got == bytes.size()) {
        if (bytes.size() > cap) break;
        bytes.resize(std::min(cap + 1, bytes.size() * 2 + 1));
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.status = FileRead::Status::Failed;
        r.why = std::strerror(errno);
        ::close(fd);
        return r;
      }
      if (n == 0) break;
      got += std::size_t(n);
    }
    ::close(fd);
    if (got > cap) {
      r.status = FileRead::Status::TooBig;
      r.why = "more bytes than a save can hold";
      return r;
    }
    bytes.resize(got);
    r.status = FileRead::Status::Ok;
    r.bytes = std::move(bytes);
    return r;
  }

  // The old contents are gone as soon as the file is opened, and a failure can leave it part
  // written. Callers therefore write under a name that is not yet in use, as flush does with its
  // temp file, and rename it afterwards.
  Step write(const fs::path& file, std::string_view bytes) override {
    const int fd = openRetrying(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return failedErrno("cannot create the file");
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A write may take fewer bytes than asked, hence the loop. One that takes none sets no
      // errno, so it is reported as a full disk rather than tried forever.
      if (n <= 0) {
        const int err = n < 0 ? errno : ENOSPC;
        ::close(fd);
        errno = err;
        return failedErrno("cannot write");
      }
      done += std::size_t(n);
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) return failedErrno("cannot write");
    return Step::done();
  }

  Step syncFile(const fs::path& file) override { return syncPath(file, O_RDONLY, "cannot flush the file"); }

  Step rename(const fs::path& from, const fs::path& to) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) return failedErrno("cannot rename");
    return Step::done();
  }

  Step syncDir(const fs::path& dir) override {
    // A folder that is not there has no names to keep.
    return syncPath(dir.empty() ? fs::path(".") : dir, O_RDONLY | O_DIRECTORY, "cannot flush the folder",
                    true);
  }

  Step remove(const fs::path& file) override {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return failedErrno("cannot remove");
    return Step::done();
  }

  Step makeDirs(const fs::path& dir) override {
    // The parent of a bare file name is an empty path, meaning the working folder, which needs no
    // making.
    if (dir.empty()) return Step::done();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Step::failed("cannot create the folder: " + ec.message());
    return Step::done();
  }
};

}  // namespace

// One object serves all callers; it is made on the first call and keeps no state between steps.
FileLayer& systemFiles() {
  static SystemFiles files;
  return files;
}

}  // namespace plat
