#include "platform/sdl2/desktop_browser.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/shipped_pages.hpp"

namespace plat {

std::string DesktopBrowser::shippedPage(const std::string& file) const {
  return shippedPageAddress(assets_, file, log_);
}

void DesktopBrowser::open(const std::string& url) {
  // A leading '-' would read as an option to xdg-open.
  if (url.empty() || url.front() == '-') {
    log_.warn("browser: refusing to open \"" + url + "\"");
    return;
  }
  // The grandchild cannot reach our log: a failed exec sends its errno back
  // through this pipe, which a successful exec closes with nothing written.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    log_.warn(std::string("browser: cannot start xdg-open: ") + std::strerror(errno));
    return;
  }
  std::fflush(nullptr);  // children must not repeat our buffered output
  // Fork twice so the browser is never our zombie and we never wait on it.
  const pid_t child = fork();
  if (child < 0) {
    log_.warn(std::string("browser: cannot start xdg-open: ") + std::strerror(errno));
    ::close(report[0]);
    ::close(report[1]);
    return;
  }
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp("xdg-open", argv);
      const int err = errno;
      [[maybe_unused]] const ssize_t sent = ::write(report[1], &err, sizeof err);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    log_.warn("browser: cannot start xdg-open for " + url);
  } else {
    int err = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    if (got == sizeof err) log_.warn(std::string("browser: cannot run xdg-open: ") + std::strerror(err));
  }
  ::close(report[0]);
}

}  // namespace plat
