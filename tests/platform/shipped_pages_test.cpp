// The addresses of the game's own pages: the real file in the assets'
// "pages" folder, safe to hand to a browser whatever the folder is called;
// a missing page or a name outside the folder gives nothing, and says so.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/headless_log.hpp"
#include "platform/sdl2/desktop_browser.hpp"
#include "platform/shipped_pages.hpp"
#include "temp_dir.hpp"

namespace testing_platform {
namespace {

TEST(ShippedPages, FileAddressEncodesEveryUnsafeByte) {
  EXPECT_EQ(plat::fileAddress("/usr/share/trelvane/pages/credits.html"),
            "file:///usr/share/trelvane/pages/credits.html");
  EXPECT_EQ(plat::fileAddress("/home/a b/#1/50%/\xC3\xA9.html"), "file:///home/a%20b/%231/50%25/%C3%A9.html");
}

TEST(ShippedPages, ThePageInTheAssetsOrNothing) {
  TempDir dir;
  std::filesystem::create_directories(dir / "assets with space/pages");
  std::ofstream(dir / "assets with space/pages/walkthrough.html") << "<html></html>";
  plat::HeadlessLog log;
  plat::DesktopBrowser browser(log, dir / "assets with space");
  const std::string page = browser.shippedPage("walkthrough.html");
  EXPECT_EQ(page,
            plat::fileAddress(std::filesystem::absolute(dir / "assets with space/pages/walkthrough.html")));
  EXPECT_NE(page.find("assets%20with%20space"), std::string::npos);
  EXPECT_TRUE(log.lines().empty());

  for (const char* name :
       {"credits.html", "../pages/walkthrough.html", "pages/walkthrough.html", ".hidden", ""}) {
    EXPECT_EQ(browser.shippedPage(name), "") << name;
  }
  EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
}  // namespace testing_platform
