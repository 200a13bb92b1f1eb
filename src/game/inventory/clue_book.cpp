// The clue book: a picked-up clue sheet flies into the book button; the book
// opens on the newest sheet and pages between the sheets held; a sheet
// leaves it when it is used.
#include "game/cluebook/clue_book.hpp"

#include <algorithm>

#include "engine/stage.hpp"
#include "game/shell/ads.hpp"
#include "game/shell/sparkle.hpp"
#include "game/state/my_var.hpp"

namespace game {

namespace {

constexpr float kParkedX = 1000;
constexpr double kFlightSeconds = 3;

// Returns 0 for an index out of range and for an element that holds no number, such as the closing
// empty text; showCluePage takes 0 as no page.
int clueAt(const MyVar& v, int index) {
  const auto& clues = v.clueArr;
  if (index < 0 || index >= int(clues.size())) return 0;
  const int32_t* id = std::get_if<int32_t>(&clues[std::size_t(index)].v);
  return id ? *id : 0;
}

// Clue ids held: every element but the empty text at the end.
int cluesHeld(const MyVar& v) {
  return std::max(0, int(v.clueArr.size()) - 1);
}

}  // namespace

void ClueBook::wire() {
  eng::Clip& book = kid("cbook");
  book.handCursor = true;
  book.on(eng::Pointer::Press, "cbook_Fun", [this](eng::PointerEvent& e) { cbook_Fun(e); });
  clueBookLook();
}

void ClueBook::CtakenFun() {
  root_.playSound("puzzlesolved");
  // Only one trail id is kept, so an earlier trail is cancelled here, or it would go on with
  // nothing left to cancel it.
  if (clueTrail != 0) stage().timers().cancel(clueTrail);
  clueTrail = stage().timers().eachFrame([this] {
    eng::Clip& marker = kid("ct1");
    sparkle(root_, "Star1", {marker.x, marker.y}, getRandom(stage(), 0.4f, 0.7f), 0.8, 1,
            {getRandom(stage(), -20, 20), getRandom(stage(), -50, 0)});
  });
  // Input stays locked through the flight and is given back by the delayed call at the end of
  // CendFun1.
  DisabledFunc();
  eng::Clip& book = kid("cbook");
  eng::TweenSpec flight;
  // Only Y has waypoints, up to 200 and then up to 400, so the height wanders while X heads for
  // the book.
  flight.through = {{{eng::Prop::Y, stage().random01() * 200}}, {{eng::Prop::Y, stage().random01() * 400}}};
  flight.to = {{eng::Prop::X, book.x}, {eng::Prop::Y, book.y}};
  flight.onComplete = [this] { CendFun1(); };
  stage().tween(kid("ct1"), kFlightSeconds, flight);
}

namespace {
constexpr float kInactiveAlpha = 0.45f;
}  // namespace

void ClueBook::clueBookLook() {
  kid("cbook").alpha = myVar.CbookCount >= 1 ? 1 : kInactiveAlpha;
}

void ClueBook::CendFun1() {
  kid("ct1").x = kParkedX;
  if (myVar.CbookCount >= 1) kid("cbook").gotoAndStop(2);
  clueBookLook();
  stage().timers().cancel(clueTrail);
  clueTrail = 0;
  stage().timers().after(400, [this] { EnabledFunc(); });
}

void ClueBook::cbook_Fun(eng::PointerEvent&) {
  root_.inventory.prev();
  if (myVar.CbookCount >= 1) {
    kid("cbook").gotoAndStop(3);
    // Frame 2 of ClueBookPanel runs opened(), which resets the paging and wires the buttons.
    kid("cred").gotoAndStop(2);
  }
}

void ClueBook::showCluePage(int index) {
  if (eng::Clip* page = kid("cred").child("pp")) {
    const int id = clueAt(myVar, index);
    if (id > 0) page->gotoAndStop(id);
  }
}

// Removes the first element with this id and lowers CbookCount with it, since paging reads both.
// An id not held changes neither.
void ClueBook::paperSpliceFun1(int id) {
  auto& clues = myVar.clueArr;
  for (auto at = clues.begin(); at != clues.end(); ++at) {
    if (const int32_t* clue = std::get_if<int32_t>(&at->v); clue && *clue == id) {
      clues.erase(at);
      myVar.CbookCount -= 1;
      clueBookLook();
      // The erase invalidates the loop's iterators, so the search has to end here.
      return;
    }
  }
}

// The first click after opening only sets rnt and shows the current page; later clicks step back
// and stop at index 0.
void ClueBook::w1_clk() {
  const int held = cluesHeld(myVar);
  if (held < 1) return;
  if (held == 1) {
    hnt = 0;
  } else if (rnt == 0) {
    rnt = 1;
  } else {
    hnt = std::clamp(hnt - 1, 0, std::max(0, myVar.CbookCount - 1));
  }
  showCluePage(hnt);
}

// Steps forward and stops at the last sheet: with two held, the first click shows index 1 and the
// next, clamp(2, 0, 1), stays there.
void ClueBook::w2_clk() {
  if (cluesHeld(myVar) < 2 || myVar.CbookCount < 2 || hnt < 0) return;
  if (rnt == 0) {
    hnt = 1;
    rnt = 1;
  } else {
    hnt = std::clamp(hnt + 1, 0, myVar.CbookCount - 1);
  }
  showCluePage(hnt);
}

// Starts each opening afresh at index 0 with rnt cleared, whatever page was open before.
void ClueBook::opened(eng::Clip& panel) {
  panel.stop();
  eng::Clip* w1 = panel.child("w1");
  eng::Clip* w2 = panel.child("w2");
  for (eng::Clip* w : {w1, w2}) {
    if (w) w->gotoAndStop(1);
  }
  // The length includes the closing empty text: one sheet gives 2, which shows a page but hides
  // both paging buttons; two sheets give 3 and show them.
  const std::size_t length = myVar.clueArr.size();
  if (length >= 2) showCluePage(0);
  for (eng::Clip* w : {w1, w2}) {
    if (w) w->visible = length > 2;
  }
  hnt = 0;
  rnt = 0;
  if (w1) {
    w1->handCursor = true;
    w1->on(eng::Pointer::Click, "w1_clk", [this](eng::PointerEvent&) { w1_clk(); });
  }
  if (w2) {
    w2->handCursor = true;
    w2->on(eng::Pointer::Click, "w2_clk", [this](eng::PointerEvent&) { w2_clk(); });
  }
  if (eng::Clip* close = panel.child("cls")) {
    close->handCursor = true;
    close->on(eng::Pointer::Click, "mFun", [this](eng::PointerEvent&) {
      kid("cbook").gotoAndStop(1);
      kid("cred").gotoAndStop(1);
    });
  }
}

void defineClueBook(eng::ClipLibrary& lib) {
  lib.action("ClueBookPanel", 1, [](eng::Clip& c) { c.stop(); });
  lib.action("ClueBookPanel", 2, [](eng::Clip& c) { ads(c).clueBook.opened(c); });
}

}  // namespace game
