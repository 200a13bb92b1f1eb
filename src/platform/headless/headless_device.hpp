// The device as a headless run sees it: a lifecycle whose processor name can
// be set (a phone's "ARM" by default, so the game behaves as on a phone), a
// network that a test switches on and off, and a browser that only writes
// down what it was asked to open (the game's own pages are the real files).
// They record; raising the matching AppEvents (networkChange and the like) is
// the caller's job.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform.hpp"
#include "platform/shipped_pages.hpp"

namespace plat {

class HeadlessLifecycle final : public eng::Lifecycle {
 public:
  std::string cpuArchitecture() const override { return architecture_; }
  void keepAwake() override { ++keepAwakeCalls_; }
  void exit() override { exitRequested_ = true; }
  bool backKeyLeaves() const override { return backKeyLeaves_; }

  void setBackKeyLeaves(bool on) { backKeyLeaves_ = on; }  // false: as on the desktop
  void setArchitecture(std::string name) { architecture_ = std::move(name); }
  int keepAwakeCalls() const { return keepAwakeCalls_; }
  bool exitRequested() const { return exitRequested_; }

 private:
  std::string architecture_ = "ARM";
  int keepAwakeCalls_ = 0;
  bool exitRequested_ = false;
  bool backKeyLeaves_ = true;
};

class HeadlessNetwork final : public eng::Network {
 public:
  std::optional<std::vector<eng::NetInterface>> interfaces() const override { return list_; }

  // On: one active interface "eth0". Off: the same interface, inactive.
  void setOnline(bool on) { list_ = std::vector<eng::NetInterface>{{"eth0", on}}; }
  // Any list, or nullopt for a device without interface information.
  void setInterfaces(std::optional<std::vector<eng::NetInterface>> list) { list_ = std::move(list); }

 private:
  std::optional<std::vector<eng::NetInterface>> list_ = std::vector<eng::NetInterface>{{"eth0", true}};
};

class HeadlessBrowser final : public eng::Browser {
 public:
  HeadlessBrowser(eng::Log& log, std::filesystem::path assets) : log_(log), assets_(std::move(assets)) {}
  void open(const std::string& url) override { opened_.push_back(url); }
  // The real address of the page in the assets, as the desktop gives it.
  std::string shippedPage(const std::string& file) const override {
    return shippedPageAddress(assets_, file, log_);
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  eng::Log& log_;
  std::filesystem::path assets_;
  std::vector<std::string> opened_;
};

}  // namespace plat
