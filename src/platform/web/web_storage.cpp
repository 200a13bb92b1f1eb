/*
 * Carries out the save store's file operations on string entries, one per path, through the glue.
 * Failures come back as a status or a failed step with a reason, and text received from the glue
 * is freed here after use.
 */
#include "platform/web/web_storage.hpp"

#include <cstdlib>

#include "platform/web/web_js.hpp"

namespace web {

plat::FileRead LocalStorageFiles::read(const std::filesystem::path& file, std::size_t cap) {
  plat::FileRead r;
  int32_t length = 0;
  char* text = tv_store_get(key(file).c_str(), &length);
  // This test must come first: -1 is also below zero, so the next one would call a missing entry a
  // failed read.
  if (length == -1) {
    r.status = plat::FileRead::Status::Missing;
    return r;
  }
  if (!text || length < 0) {
    r.status = plat::FileRead::Status::Failed;
    r.why = "the browser's storage cannot be read";
    std::free(text);
    return r;
  }
  // A record of exactly cap bytes is accepted. With a cap of 100, one of 101 is TooBig and its
  // bytes are not handed over.
  if (std::size_t(length) > cap) {
    r.status = plat::FileRead::Status::TooBig;
    r.why = std::to_string(length) + " bytes";
  } else {
    r.status = plat::FileRead::Status::Ok;
    r.bytes.assign(text, std::size_t(length));
  }
  std::free(text);
  return r;
}

plat::Step LocalStorageFiles::write(const std::filesystem::path& file, std::string_view bytes) {
  const std::string copy(bytes);  // the glue reads a NUL-ended string
  // Refused before the storage is touched, so the entry's earlier record stays.
  if (copy.find('\0') != std::string::npos) return plat::Step::failed("the record holds a NUL byte");
  if (!tv_store_set(key(file).c_str(), copy.c_str(), int(copy.size())))
    return plat::Step::failed("the browser's storage is full or closed");
  return plat::Step::done();
}

plat::Step LocalStorageFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  int32_t length = 0;
  char* text = tv_store_get(key(from).c_str(), &length);
  if (!text || length < 0) {
    std::free(text);
    return plat::Step::failed(length == -1 ? "no such entry" : "the browser's storage cannot be read");
  }
  const bool ok = tv_store_set(key(to).c_str(), text, length) != 0;
  std::free(text);
  if (!ok) return plat::Step::failed("the browser's storage is full or closed");
  // A failure here leaves the record under both names, though the step reports failure.
  if (!tv_store_remove(key(from).c_str())) return plat::Step::failed("the browser's storage is closed");
  return plat::Step::done();
}

plat::Step LocalStorageFiles::remove(const std::filesystem::path& file) {
  if (!tv_store_remove(key(file).c_str())) return plat::Step::failed("the browser's storage is closed");
  return plat::Step::done();
}

void LocalStorageFiles::clearAll() {
  // Neither "trelvane:" nor "trelvane-scenario:" begins the other, so clearing a scenario's store
  // spares the player's saves.
  tv_store_clear_prefix(prefix_.c_str());
}

}  // namespace web
