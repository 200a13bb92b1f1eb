// The desktop renderer's art: what is off the output or clipped away is
// never decoded, a frame drawn ahead of its art asks to be drawn again, art
// the game expects is made ahead, and art neither drawn nor expected is let
// go, a big picture soon, a small one later. Drawn on a software target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sdl2/art_bank.hpp"
#include "platform/sdl2/font_set.hpp"
#include "platform/sdl2/sdl_renderer.hpp"
#include "temp_dir.hpp"

namespace {

using testing_platform::pngPixel;
using testing_platform::TempDir;
using testing_platform::writePng;

constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF;

class Renderer : public ::testing::Test {
 protected:
  void SetUp() override {
    // "red": 10 x 10 stage units (its last row a shade darker: not art of one
    // colour); "big": 300 x 300, 1.4 MB as a texture; "blue": one colour
    // over 400 x 240.
    writePng(dir_ / "art/red.png", 20, 20, [](int, int y) { return y < 19 ? kRed : 0xE00000FF; });
    writePng(dir_ / "art/big.png", 600, 600, [](int x, int) { return x < 300 ? kRed : kBlue; });
    writePng(dir_ / "art/blue.png", 800, 480, [](int, int) { return kBlue; });
    bank_ = std::make_unique<plat::ArtBank>(dir_ / "art");
    fonts_ = std::make_unique<plat::FontSet>(dir_ / "fonts");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    target_ = SDL_CreateSoftwareRenderer(surface_);
  }
  void TearDown() override {
    drawer_.reset();
    SDL_DestroyRenderer(target_);
    SDL_FreeSurface(surface_);
  }
  plat::SdlRenderer& make(plat::SdlRenderer::Mode mode) {
    drawer_ = std::make_unique<plat::SdlRenderer>(target_, *bank_, *fonts_, mode);
    drawer_->setClock([this] { return ms_; });
    return *drawer_;
  }
  // One frame of the given images, each at its stage place.
  void frame(std::vector<std::pair<std::string, eng::Vec2>> images, const eng::Rect* clip = nullptr) {
    drawer_->begin();
    if (clip) drawer_->pushClip(*clip);
    for (const auto& [id, at] : images)
      drawer_->drawImage(id, eng::Affine{1, 0, 0, 1, at.x, at.y}, 1, nullptr);
    if (clip) drawer_->popClip();
    drawer_->end();
    SDL_RenderPresent(target_);
  }
  uint32_t at(int x, int y) const { return pngPixel(surface_, x, y); }
  // Waits (briefly) for the decoding thread to hand over what it was asked.
  bool settle(plat::SdlRenderer& r) {
    bool again = false;
    for (int i = 0; i < 500 && (r.decoding() || !again); ++i) {
      again = r.takeDecoded() || again;
      if (!r.decoding()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return r.takeDecoded() || again;
  }

  TempDir dir_;
  std::unique_ptr<plat::ArtBank> bank_;
  std::unique_ptr<plat::FontSet> fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* target_ = nullptr;
  std::unique_ptr<plat::SdlRenderer> drawer_;
  uint64_t ms_ = 10000;
};

TEST_F(Renderer, ArtOffTheOutputOrClippedAwayIsNeverDecoded) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  const eng::Rect corner{0, 0, 50, 50};
  frame({{"red", {-11, 0}}, {"red", {800, 100}}, {"red", {100, 481}}});
  frame({{"red", {100, 100}}}, &corner);
  EXPECT_EQ(r.resident().images, 0u);
  EXPECT_FALSE(bank_->knowsMask(bank_->indexOf("red"))) << "not even read from its file";
  frame({{"red", {-5, 100}}});  // half in
  EXPECT_EQ(r.resident().images, 1u);
  EXPECT_EQ(at(2, 105), kRed);
}

TEST_F(Renderer, OneColourArtIsOnePixelAndDrawsTheSame) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  frame({{"blue", {0, 0}}});
  EXPECT_EQ(r.resident().bytes, 4u);
  for (const auto& [x, y] : {std::pair{0, 0}, {399, 239}, {200, 120}})
    EXPECT_EQ(at(x, y), kBlue) << x << "," << y;
  EXPECT_EQ(at(401, 120), 0x000000FFu) << "nothing beyond the picture";
  EXPECT_TRUE(bank_->opaqueAt("blue", 399, 239)) << "its hit mask is the whole picture's";
}

TEST_F(Renderer, SoftBigArtIsKeptSmallerAndDrawsTheSameSharpArtWhole) {
  // 800 x 480 baked: a slow ramp, and the same ramp with a hard line in it.
  auto ramp = [](int x, int y) { return uint32_t(x / 8) << 24 | uint32_t(y / 4) << 8 | 0xFF; };
  writePng(dir_ / "art/soft.png", 800, 480, ramp);
  writePng(dir_ / "art/sharp.png", 800, 480,
           [&](int x, int y) { return x == 400 ? 0xFFFFFFFF : ramp(x, y); });
  bank_ = std::make_unique<plat::ArtBank>(dir_ / "art");
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  drawer_->begin();
  drawer_->drawImage("soft", eng::Affine{2, 0, 0, 2, 0, 0}, 1, nullptr);  // baked pixel = output pixel
  drawer_->end();
  EXPECT_LE(r.resident().bytes, 800u * 480 * 4 / 4) << "a half or less of each side";
  for (const auto& [x, y] : {std::pair{0, 0}, {13, 7}, {401, 239}, {799, 479}}) {
    const uint32_t want = ramp(x, y), got = at(x, y);
    for (int shift : {24, 16, 8})
      EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 2) << x << "," << y;
  }
  ms_ += 10000;
  drawer_->begin();
  drawer_->drawImage("sharp", eng::Affine{2, 0, 0, 2, 0, 0}, 1, nullptr);
  drawer_->end();
  EXPECT_EQ(r.resident().bytes, 800u * 480 * 4) << "the line needs every pixel";
  EXPECT_EQ(at(400, 100), 0xFFFFFFFFu);
}

// A map zooming in: drawn from the part of it that shows, it lands where
// the whole picture would.
TEST_F(Renderer, APictureScaledPastTheOutputLandsWhereTheWholeWould) {
  make(plat::SdlRenderer::Mode::WaitForArt);
  drawer_->begin();
  // "big" is red left of its stage x 150; scaled 4 times from -400 that edge
  // falls at 200, and only a quarter of the picture is on the output.
  drawer_->drawImage("big", eng::Affine{4, 0, 0, 4, -400, -400}, 1, nullptr);
  drawer_->end();
  for (int y : {0, 240, 479}) {
    EXPECT_EQ(at(0, y), kRed);
    EXPECT_EQ(at(197, y), kRed) << y;
    EXPECT_EQ(at(203, y), kBlue) << y;
    EXPECT_EQ(at(799, y), kBlue);
  }
}

TEST_F(Renderer, OnlySolidArtOverTheWholeOutputCovers) {
  writePng(dir_ / "art/glass.png", 20, 20, [](int, int) { return 0xFF000080u; });
  bank_ = std::make_unique<plat::ArtBank>(dir_ / "art");
  make(plat::SdlRenderer::Mode::WaitForArt);
  const eng::Affine whole{80, 0, 0, 48, 0, 0}, part{40, 0, 0, 48, 0, 0};
  EXPECT_FALSE(drawer_->covers("red", whole, 1)) << "not known to be solid before it is decoded";
  frame({{"red", {0, 0}}, {"glass", {20, 0}}});
  EXPECT_TRUE(drawer_->covers("red", whole, 1));
  EXPECT_FALSE(drawer_->covers("red", whole, 0.9f));
  EXPECT_FALSE(drawer_->covers("red", part, 1));
  EXPECT_FALSE(drawer_->covers("red", eng::Affine{80, 1, 0, 48, 0, 0}, 1)) << "turned";
  EXPECT_FALSE(drawer_->covers("glass", whole, 1));
}

TEST_F(Renderer, AFrameDrawnAheadOfItsArtAsksToBeDrawnAgain) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::DecodeAhead);
  frame({{"red", {100, 100}}});
  EXPECT_EQ(at(105, 105), 0x000000FFu) << "the frame did not wait for the art";
  EXPECT_TRUE(settle(r)) << "the art came, and the frame without it should be drawn again";
  frame({{"red", {100, 100}}});
  EXPECT_EQ(at(105, 105), kRed);
  EXPECT_FALSE(settle(r)) << "nothing was missing this time";
}

// The first screen's art is decoded while the window opens and handed over:
// the first frame draws it at once, without asking the decoding thread.
TEST_F(Renderer, ArtHandedOverBeforeTheFirstFrameIsDrawnAtOnce) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::DecodeAhead);
  const int red = bank_->indexOf("red");
  r.adopt(red, bank_->decode(red));
  r.adopt(-1, {});  // no such art: nothing happens
  EXPECT_EQ(r.resident().images, 1u);
  frame({{"red", {100, 100}}});
  EXPECT_EQ(at(105, 105), kRed);
  EXPECT_FALSE(r.decoding()) << "nothing was asked of the decoding thread";
  EXPECT_FALSE(settle(r));
}

// What the renderer records is what it did: replayed on a cleared output,
// the calls draw the same pixels (a part of a picture scaled past the
// output, a clip, blending).
TEST_F(Renderer, RecordedCallsReplayToTheSamePicture) {
  writePng(dir_ / "art/glass.png", 20, 20, [](int, int) { return 0x00FF0080u; });
  bank_ = std::make_unique<plat::ArtBank>(dir_ / "art");
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  std::vector<plat::SdlRenderer::SdlCall> calls;
  r.recordCalls(&calls);
  const eng::Rect clip{0, 0, 600, 400};
  r.begin();
  r.drawImage("big", eng::Affine{4, 0, 0, 4, -400, -400}, 1, nullptr);
  r.pushClip(clip);
  r.drawImage("glass", eng::Affine{20, 0, 0, 20, 100, 100}, 0.5f, nullptr);
  r.popClip();
  r.end();
  r.recordCalls(nullptr);
  std::vector<uint32_t> drawn;
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 800; x += 7) drawn.push_back(at(x, y));
  ASSERT_GE(calls.size(), 5u);
  auto copy = std::find_if(calls.begin(), calls.end(),
                           [](const auto& c) { return c.kind == plat::SdlRenderer::SdlCall::Copy; });
  ASSERT_NE(copy, calls.end());
  EXPECT_TRUE(copy->part) << "the zoomed picture is copied from the part that shows";

  SDL_SetRenderDrawColor(target_, 255, 255, 255, 255);
  SDL_RenderClear(target_);
  for (const auto& c : calls) {
    using Call = plat::SdlRenderer::SdlCall;
    if (c.kind == Call::Clear) {
      SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
      SDL_RenderClear(target_);
    } else if (c.kind == Call::Clip) {
      const SDL_Rect rect{c.src[0], c.src[1], c.src[2], c.src[3]};
      SDL_RenderSetClipRect(target_, c.src[2] < 0 ? nullptr : &rect);
    } else if (c.kind == Call::Copy) {
      SDL_SetTextureBlendMode(c.tex, SDL_BlendMode(c.blend));
      SDL_SetTextureAlphaMod(c.tex, c.alpha);
      const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
      const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
      SDL_RenderCopyF(target_, c.tex, c.part ? &src : nullptr, &dst);
      SDL_SetTextureAlphaMod(c.tex, 255);
    }
  }
  SDL_RenderSetClipRect(target_, nullptr);
  std::vector<uint32_t> replayed;
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 800; x += 7) replayed.push_back(at(x, y));
  EXPECT_EQ(replayed, drawn);
}

// Under a close-up the room's art is kept as if drawn; under the black of a
// move (a new plan came meanwhile) the room's big pictures go at once.
TEST_F(Renderer, HiddenBigArtIsKeptUnderACloseUpAndLetGoOnAMove) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::DecodeAhead);
  frame({{"big", {0, 0}}, {"red", {400, 0}}});
  settle(r);
  frame({{"big", {0, 0}}, {"red", {400, 0}}});
  ASSERT_EQ(r.resident().images, 2u);
  auto hidden = [&] {
    ms_ += 300;
    r.begin();
    r.passOver("big");
    r.passOver("red");
    r.end();
  };
  hidden();
  hidden();
  EXPECT_EQ(r.resident().images, 2u) << "a close-up over the room for a while";
  r.prepare(7, {"blue"});
  hidden();
  EXPECT_EQ(r.resident().images, 1u) << "the room being left keeps only its small art a while";
  settle(r);
  EXPECT_EQ(r.resident().images, 2u) << "the next screen's art made ahead";
  ms_ += 300;
  frame({{"blue", {0, 0}}});
  EXPECT_EQ(r.resident().images, 1u) << "the next screen shows: the small art left goes soon too";
}

// A fade's black is one pixel and stays: however long since the last fade,
// the next one covers the screen in its first frame, so the room it hides
// is passed over (and let go on a move) rather than drawn under it.
TEST_F(Renderer, OneColourArtStaysToCoverTheFirstFrameOfAFade) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  frame({{"blue", {0, 0}}, {"big", {0, 0}}});
  ms_ += 60000;
  frame({});
  EXPECT_EQ(r.resident().images, 1u) << "the big picture went, the one pixel stayed";
  EXPECT_TRUE(r.covers("blue", eng::Affine{2, 0, 0, 2, 0, 0}, 1));
}

// With nothing else to decode, the decoding thread learns the hit masks of
// art never drawn, and makes no texture of it; art asked for goes first.
TEST_F(Renderer, HitMasksOfArtNotYetDrawnAreLearnedInSpareTime) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::DecodeAhead);
  r.learnMasks();
  frame({{"red", {0, 0}}});
  EXPECT_TRUE(settle(r)) << "the art drawn is not kept waiting behind the masks";
  const int big = bank_->indexOf("big"), blue = bank_->indexOf("blue");
  for (int i = 0; i < 500 && !(bank_->knowsMask(big) && bank_->knowsMask(blue)); ++i) {
    r.takeDecoded();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(bank_->knowsMask(big));
  EXPECT_TRUE(bank_->knowsMask(blue));
  EXPECT_EQ(r.resident().images, 1u) << "only the art drawn became a texture";
  EXPECT_FALSE(r.decoding()) << "learning masks is not art being decoded";
}

// Art landing texel for pixel needs no filtering; scaled or between pixels
// it does.
TEST_F(Renderer, OnlyArtLandingTexelForPixelIsCopiedUnfiltered) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  std::vector<plat::SdlRenderer::SdlCall> calls;
  r.recordCalls(&calls);
  r.begin();
  // "big" is 600 x 600 baked pixels; the output here is the stage's own size.
  r.drawImage("big", eng::Affine{2, 0, 0, 2, 100, 0}, 1, nullptr);
  r.drawImage("big", eng::Affine{2, 0, 0, 2, 100.5f, 0}, 1, nullptr);
  r.drawImage("big", eng::Affine{1, 0, 0, 1, 100, 0}, 1, nullptr);
  r.end();
  std::vector<bool> nearest;
  for (const auto& c : calls)
    if (c.kind == plat::SdlRenderer::SdlCall::Copy) nearest.push_back(c.nearest);
  EXPECT_EQ(nearest, (std::vector<bool>{true, false, false}));
}

TEST_F(Renderer, BigArtIsLetGoSoonSmallArtLater) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  frame({{"red", {0, 0}}, {"big", {100, 0}}});
  EXPECT_EQ(r.resident().images, 2u);
  ms_ += 200;
  frame({});
  EXPECT_EQ(r.resident().images, 2u) << "a moment undrawn is no reason to decode it again";
  ms_ += 100;
  frame({});
  EXPECT_EQ(r.resident().images, 1u) << "the big picture goes first";
  ms_ += 5000;
  frame({});
  EXPECT_EQ(r.resident().images, 0u);
}

// The screen left behind (the HUD under the final page): its small art goes
// as soon as a big picture would, once the next screen's plan has come.
TEST_F(Renderer, SmallArtOfAScreenLeftGoesSoonAfterTheNextPlan) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::DecodeAhead);
  frame({{"red", {0, 0}}});
  settle(r);
  frame({{"red", {0, 0}}});
  ASSERT_EQ(r.resident().images, 1u);
  r.prepare(3, {"blue"});
  settle(r);
  ms_ += 300;
  frame({{"blue", {0, 0}}});
  EXPECT_EQ(r.resident().images, 1u) << "only the new screen's art";
}

TEST_F(Renderer, ExpectedArtIsMadeAheadAndKeptUntilNoLongerExpected) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::DecodeAhead);
  r.prepare(1, {"big", "no/such/art"});
  frame({});
  settle(r);
  EXPECT_EQ(r.resident().images, 1u) << "made before it is ever drawn";
  ms_ += 60000;
  frame({});
  EXPECT_EQ(r.resident().images, 1u);
  r.prepare(2, {});
  ms_ += 300;
  frame({});
  EXPECT_EQ(r.resident().images, 0u);
  frame({{"big", {0, 0}}});
  EXPECT_TRUE(settle(r)) << "let go, it is decoded again when drawn";
}

}  // namespace

// A still screen draws no frames: what the screen before it left goes on
// time all the same, what it shows stays however long it stands.
TEST_F(Renderer, AStillScreenLetsGoWhatItNoLongerShows) {
  plat::SdlRenderer& r = make(plat::SdlRenderer::Mode::WaitForArt);
  frame({{"red", {0, 0}}, {"big", {100, 0}}});
  ms_ += 20;
  frame({{"red", {0, 0}}});  // the last frame of this screen: the big picture left
  const int64_t due = r.letGoIdle();
  EXPECT_GT(due, 200);
  EXPECT_LE(due, 260) << "the big picture is due a moment after it was last drawn";
  ms_ += uint64_t(due);
  EXPECT_EQ(r.letGoIdle(), -1) << "nothing else is due: what the screen shows stays";
  EXPECT_EQ(r.resident().images, 1u) << "the big picture went without a frame drawn";
  ms_ += 60000;
  EXPECT_EQ(r.letGoIdle(), -1);
  EXPECT_EQ(r.resident().images, 1u) << "the still screen's own art stays";
  frame({{"red", {0, 0}}});
  EXPECT_EQ(at(5, 5), kRed);
}
