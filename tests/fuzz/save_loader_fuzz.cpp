// Any bytes as the save file, continued: the game reads them, continues when
// the title would offer it, and is left with a game that agrees with itself.
// Never a crash, never a strip holding an item twice, never a clue book or a
// coin count that disagrees with the flags.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_host.hpp"
#include "game/game.hpp"
#include "game/scenario/scenario.hpp"
#include "game/shell/ads.hpp"

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
  if (!ok) std::abort();
}

struct World {
  fs::path dir = fs::temp_directory_path() / ("trelvane-save-fuzz-" + std::to_string(getpid()));
  app::HeadlessHost host{TRELVANE_FUZZ_ASSETS, (fs::create_directories(dir), dir.string())};
  std::ostringstream out, err;
  game::ScenarioRunner runner{host, 1, out, err};
  ~World() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void checkAgrees(game::Ads& root) {
  const game::MyVar& v = root.myVar;
  std::vector<int32_t> ids = root.array;
  for (int32_t id : ids) check(id >= 1 && id <= 19);
  std::sort(ids.begin(), ids.end());
  check(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
  check(!v.clueArr.empty() && v.clueArr.back() == eng::Value(""));
  check(v.CbookCount == int32_t(v.clueArr.size()) - 1);
  check(v.CoinCount >= 0 && v.CoinCount <= game::MyVar::kCoins);
  check(v.arrowCount == 0 || v.arrowCount == 1 || v.arrowCount == 2);
  check(v.lastFrame == 0 || (v.lastFrame >= 4 && v.lastFrame <= 7));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World* world = new World;  // one process's worth of setup, kept for every input
  {
    std::error_code ec;
    fs::remove(world->dir / "trelvane.json.bak", ec);
    std::ofstream(world->dir / "trelvane.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  world->runner.step("restart", 1);
  game::Ads& root = world->runner.game().root();
  if (!root.save.hasSavedGame()) return 0;
  eng::PointerEvent press{};
  root.gotoAndStop("playpage");
  root.loadbtn_fun(press);
  checkAgrees(root);
  world->runner.step("wait 1500", 2);  // the saved room, wired from the loaded values
  checkAgrees(root);
  check(root.once);
  return 0;
}
