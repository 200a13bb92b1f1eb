/*
 * Connects the game's device services to the page's glue. Requests such as opening a link go
 * straight out, while page events come in through setVisible() and leave(), whose flags hold back
 * repeats. WebDevice owns the services and bundles them in platform().
 */
#include "platform/web/web_device.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/web/web_js.hpp"

namespace web {

namespace {

void raise(const std::function<void()>& listener) {
  if (!listener) return;
  // The copy keeps the callable alive if the listener replaces or clears itself while it runs.
  std::function<void()> copy = listener;
  copy();
}

}  // namespace

void ConsoleLog::warn(std::string_view line) {
  std::cerr << line << std::endl;
}

void WebLifecycle::keepAwake() {
  if (awake_) return;
  awake_ = true;
  tv_keep_awake();
}

void WebLifecycle::setVisible(bool visible, eng::AppEvents& events) {
  // Once leave() has run, both showing and hiding are ignored until returned() clears exiting_.
  if (visible == inFront_ || exiting_) return;
  inFront_ = visible;
  if (visible) {
    raise(events.activate);
    raise(events.displayActivate);
  } else {
    raise(events.deactivate);
  }
}

void WebLifecycle::leave(eng::AppEvents& events) {
  if (exiting_) return;
  exiting_ = true;
  raise(events.exiting);
}

std::optional<std::vector<eng::NetInterface>> WebNetwork::interfaces() const {
  return std::vector<eng::NetInterface>{{"browser", tv_online() != 0}};
}

void WebBrowser::open(const std::string& url) {
  tv_open_link(url.c_str());
}

std::string WebBrowser::shippedPage(const std::string& file) const {
  // Only a plain file name: the game never asks for a page outside the folder.
  if (file.empty() || file.find('/') != std::string::npos || file.front() == '.') {
    log_.warn("pages: no page called \"" + file + "\"");
    return {};
  }
  char* address = tv_page_address(file.c_str());
  std::string out = address ? address : "";
  // The glue's string is ours to free once copied; freeing null does nothing.
  std::free(address);
  return out;
}

std::string readArtSizes(eng::Log& log) {
  std::ifstream in("/art_sizes.txt");
  if (!in) {
    log.warn("art: the build holds no art list; every image will be empty");
    return {};
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Members are built in declaration order, so log_ must stay declared before art_, and files_
// before storage_.
WebDevice::WebDevice() : art_(readArtSizes(log_), log_), storage_(kSaveDir, log_, files_) {
  tv_canvas_setup();
}

eng::Platform WebDevice::platform() {
  return {audio_, storage_, lifecycle_, network_, browser_, ads_, rating_, log_};
}

}  // namespace web
