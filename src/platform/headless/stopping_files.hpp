// File layers for stopping a save half-way. ModelDisk is a folder in memory
// that knows which bytes and which names have reached the disk, so it can
// show what a kill or a power cut at any moment leaves; Stopping wraps any
// layer and lets the process die at a chosen step, leaving that step's write
// torn or empty if asked. The store's own tests stop saves with them, and
// the headless device kills its game with them between two writes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/file_layer.hpp"

namespace plat {

namespace fs = std::filesystem;

class ModelDisk final : public plat::FileLayer {
 public:
  enum class After {
    Kill,           // the process died: everything it wrote is still there
    PowerCut,       // only what was made durable survived, names and bytes
    PowerCutNames,  // the names survived, the bytes only where they were flushed
  };

  plat::FileRead read(const fs::path& file, std::size_t cap) override {
    plat::FileRead r;
    auto it = names_.find(file);
    if (it == names_.end()) return r;
    const std::string& data = inodes_.at(it->second).data;
    if (data.size() > cap) {
      r.status = plat::FileRead::Status::TooBig;
      r.why = "too big";
      return r;
    }
    r.status = plat::FileRead::Status::Ok;
    r.bytes = data;
    return r;
  }
  plat::Step write(const fs::path& file, std::string_view bytes) override {
    auto it = names_.find(file);
    if (it == names_.end()) it = names_.emplace(file, nextInode_++).first;
    inodes_[it->second].data = std::string(bytes);
    return plat::Step::done();
  }
  plat::Step syncFile(const fs::path& file) override {
    auto it = names_.find(file);
    if (it == names_.end()) return plat::Step::failed("no such file");
    Inode& i = inodes_[it->second];
    i.durable = i.data;
    return plat::Step::done();
  }
  plat::Step rename(const fs::path& from, const fs::path& to) override {
    auto it = names_.find(from);
    if (it == names_.end()) return plat::Step::failed("no such file");
    const int inode = it->second;
    names_.erase(it);
    names_[to] = inode;
    return plat::Step::done();
  }
  plat::Step syncDir(const fs::path&) override {
    durableNames_ = names_;
    return plat::Step::done();
  }
  plat::Step remove(const fs::path& file) override {
    names_.erase(file);
    return plat::Step::done();
  }
  plat::Step makeDirs(const fs::path&) override { return plat::Step::done(); }

  // The folder as the next start finds it; everything in it is durable.
  ModelDisk after(After what) const {
    ModelDisk d;
    const auto& names = what == After::PowerCut ? durableNames_ : names_;
    for (const auto& [name, inode] : names) {
      const Inode& i = inodes_.at(inode);
      const std::string& bytes = what == After::Kill ? i.data : i.durable;
      d.names_[name] = d.nextInode_;
      d.inodes_[d.nextInode_++] = Inode{bytes, bytes};
    }
    d.durableNames_ = d.names_;
    return d;
  }

  std::vector<fs::path> names() const {
    std::vector<fs::path> out;
    for (const auto& [name, inode] : names_) out.push_back(name);
    return out;
  }

 private:
  struct Inode {
    std::string data;     // what a reader sees now
    std::string durable;  // what a power cut leaves
  };
  std::map<fs::path, int> names_;         // what a reader sees now
  std::map<fs::path, int> durableNames_;  // what a power cut leaves
  std::map<int, Inode> inodes_;
  int nextInode_ = 1;
};

// Passes every step on until armed; from then on it counts the steps that
// change the disk (write, syncFile, rename, syncDir, remove) and dies at step
// `stopAt` (0 for the first): that step does not happen, except a write that
// is left torn (half its bytes) or empty. Every later step fails without
// touching the disk. stopAt < 0 never stops, only counts.
class Stopping final : public plat::FileLayer {
 public:
  enum class Leave { Nothing, Torn, Empty };

  explicit Stopping(plat::FileLayer& inner) : inner_(inner) {}
  void arm(int stopAt, Leave leave = Leave::Nothing) {
    armed_ = true;
    stopAt_ = stopAt;
    leave_ = leave;
    steps_.clear();
  }

  plat::FileRead read(const fs::path& file, std::size_t cap) override { return inner_.read(file, cap); }
  plat::Step write(const fs::path& file, std::string_view bytes) override {
    if (!alive("write " + file.filename().string())) {
      if (stoppedHere_ && leave_ == Leave::Torn) inner_.write(file, bytes.substr(0, bytes.size() / 2));
      if (stoppedHere_ && leave_ == Leave::Empty) inner_.write(file, {});
      stoppedHere_ = false;
      return gone();
    }
    return inner_.write(file, bytes);
  }
  plat::Step syncFile(const fs::path& file) override {
    return alive("sync " + file.filename().string()) ? inner_.syncFile(file) : gone();
  }
  plat::Step rename(const fs::path& from, const fs::path& to) override {
    return alive("rename " + from.filename().string() + " " + to.filename().string())
               ? inner_.rename(from, to)
               : gone();
  }
  plat::Step syncDir(const fs::path& dir) override {
    return alive("sync folder") ? inner_.syncDir(dir) : gone();
  }
  plat::Step remove(const fs::path& file) override {
    return alive("remove " + file.filename().string()) ? inner_.remove(file) : gone();
  }
  plat::Step makeDirs(const fs::path& dir) override { return dead_ ? gone() : inner_.makeDirs(dir); }

  // Every step that was asked for, in order, including the one it died at.
  const std::vector<std::string>& steps() const { return steps_; }
  bool died() const { return dead_; }

 private:
  bool alive(std::string step) {
    if (dead_) return false;
    if (!armed_) return true;
    const int index = int(steps_.size());
    steps_.push_back(std::move(step));
    if (index == stopAt_) {
      dead_ = true;
      stoppedHere_ = true;
      return false;
    }
    return true;
  }
  static plat::Step gone() { return plat::Step::failed("the process is gone"); }

  plat::FileLayer& inner_;
  bool armed_ = false;
  int stopAt_ = -1;
  Leave leave_ = Leave::Nothing;
  bool dead_ = false;
  bool stoppedHere_ = false;
  std::vector<std::string> steps_;
};

}  // namespace plat
