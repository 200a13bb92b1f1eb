// The clue book: the button beside the strip that a picked-up clue sheet
// flies into, and the book it opens on the newest sheet, paging between the
// sheets held. The sheets held are the registry's `clueArr`.
#pragma once

#include "engine/clip.hpp"
#include "engine/clip_library.hpp"
#include "engine/scheduler.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class ClueBook : RootPart {
 public:
  explicit ClueBook(Ads& root) : RootPart(root) {}

  int hnt = 0;  // index in clueArr of the sheet shown
  int rnt = 0;  // 0 until the first page turn after opening

  // The book button answers presses.
  void wire();
  // A clue sheet flies from `ct1` into the book button.
  void CtakenFun();
  void cbook_Fun(eng::PointerEvent& e);
  void showCluePage(int index);
  // Dimmed while no clue is held: a press then opens nothing.
  void clueBookLook();
  // Clue sheet `id` leaves the book.
  void paperSpliceFun1(int id);

  // The book's page arrows and its opening.
  void w1_clk();
  void w2_clk();
  void opened(eng::Clip& panel);

 private:
  void CendFun1();

  eng::TimerId clueTrail = 0;
};

// The book panel and its page clip.
void defineClueBook(eng::ClipLibrary& lib);

}  // namespace game
