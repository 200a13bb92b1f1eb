// The save store's files as the browser keeps them: each file is one
// localStorage entry named by its path, so the desktop's store (the same
// record, the temporary copy, the backup, the fallback on a damaged record)
// runs unchanged on top. A write is one setItem, which the browser keeps
// whole; a rename writes the new name before it removes the old, so at every
// moment either name holds a whole record.
#pragma once

#include <string>

#include "platform/file_layer.hpp"

namespace web {

class LocalStorageFiles final : public plat::FileLayer {
 public:
  // Entries are named "<prefix><path>".
  explicit LocalStorageFiles(std::string prefix) : prefix_(std::move(prefix)) {}

  plat::FileRead read(const std::filesystem::path& file, std::size_t cap) override;
  plat::Step write(const std::filesystem::path& file, std::string_view bytes) override;
  plat::Step syncFile(const std::filesystem::path&) override { return plat::Step::done(); }
  plat::Step rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  plat::Step syncDir(const std::filesystem::path&) override { return plat::Step::done(); }
  plat::Step remove(const std::filesystem::path& file) override;
  plat::Step makeDirs(const std::filesystem::path&) override { return plat::Step::done(); }

  // Removes every entry of this store: a fresh install.
  void clearAll();

 private:
  std::string key(const std::filesystem::path& file) const { return prefix_ + file.generic_string(); }
  std::string prefix_;
};

}  // namespace web
