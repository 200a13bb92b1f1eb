#include "platform/sdl2/desktop_browser.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace plat {

void DesktopBrowser::open(const std::string& url) {
  // A leading '-' would read as an option to xdg-open.
  if (url.empty() || url.front() == '-') {
    std::cerr << "browser: refusing to open \"" << url << "\"\n";
    return;
  }
  std::fflush(nullptr);  // children must not repeat our buffered output
  // Fork twice so the browser is never our zombie and we never wait on it.
  const pid_t child = fork();
  if (child < 0) {
    std::cerr << "browser: cannot start xdg-open: " << std::strerror(errno) << "\n";
    return;
  }
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp("xdg-open", argv);
      std::fprintf(stderr, "browser: cannot run xdg-open: %s\n", std::strerror(errno));
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::cerr << "browser: cannot start xdg-open for " << url << "\n";
}

}  // namespace plat
