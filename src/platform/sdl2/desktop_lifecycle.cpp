#include "platform/sdl2/desktop_lifecycle.hpp"

#include <SDL.h>

namespace plat {

std::string DesktopLifecycle::cpuArchitecture() const {
#if defined(__arm__) || defined(__aarch64__) || defined(_M_ARM) || defined(_M_ARM64)
  return "ARM";
#else
  return "x86";
#endif
}

void DesktopLifecycle::keepAwake() { SDL_DisableScreenSaver(); }

}  // namespace plat
