/*
 * Supplies the hint texts for the dial locks and works out how many taps each dial needs. A lock
 * finds its text by its used flag, a pointer to a MyVar member, so a text row and the room's Lock
 * row must name the same flag. The tap counts are computed from the lock's own code, while the
 * written answers are fixed strings, so a changed code or starting letter has to be carried into
 * the text by hand.
 */
#include "game/puzzles/lock_answers.hpp"

namespace game {

const std::vector<LockAnswer>& lockAnswers() {
  using V = MyVar;
  // Built on the first call and kept until the program ends, so the row pointers lockAnswer hands
  // out stay valid.
  static const std::vector<LockAnswer> rows = {
      {&V::num_5342_used, "num_5342",
       "the four balloons on the dusty painting in the gallery, once the brush has cleaned it.",
       "5 3 4 2: the numbers on the painting's balloons, from left to right."},
      {&V::colors_used, "colors",
       "the four balloons on the dusty painting in the gallery, once the brush has cleaned it.",
       "green, blue, orange, yellow: the colours of the painting's balloons from left to right (diagonal "
       "stripes, checks, spots, zigzags)."},
      {&V::fly_used, "fly",
       "the butterflies under the glass dome in the study, once the net has caught them.",
       "2, 3 and 4 dots: the spots on the wings of the three butterflies in the net, from left to right."},
      {&V::diagonal_used, "diagonal",
       "the sampler in the needlework box in the study, once the cutter has freed the box.",
       "upright, rising, rising, upright: the four strokes stitched on the sampler, in order."},
      {&V::kjjs_used, "kjjs", "the brass plate under the cat portraits in the study.",
       "K J J S: the initials of the four cats, Kit, Jasper, Juno and Sable. The dials start on H, C, C and "
       "I."},
      {&V::yellow_used, "yellow",
       "the kitchen wall under the lamp, once the switch is fitted in its plate and pressed.",
       "1 6 2 3: the numbers the yellow lamp's light shows on the kitchen wall."},
      {&V::angles_used, "angles", "the second clue sheet in the clue book, once the pencil has rubbed it.",
       "straight line, right angle, acute angle, obtuse angle: the four angles the pencil rubbing brings "
       "out, in "
       "order."},
      {&V::order_used, "order",
       "the card on the notice board in the study, and the puzzle page of the newspaper from the kitchen.",
       "square, moon, triangle, star: the card's dots are red, blue, green, yellow, and on the puzzle page "
       "the "
       "red shape is the square, the blue the moon, the green the triangle and the yellow the star."},
      {&V::ABDK_used, "ABDK",
       "the misted mirror in the gallery, once it is sprayed and wiped with the cloth.",
       "A B D K: the letters traced on the wiped mirror. The dials start on A, M, C and U, and go on from Z "
       "to A."},
      {&V::line_used, "line", "the chart on the back wall of the gallery.",
       "4 2 5 7: the heights of the chart's four points, from left to right."},
      {&V::Clue1_used, "Clue1",
       "the first clue sheet in the clue book, from the green strongbox in the hall.",
       "3 4 2 1: the Roman numerals III IV II I on the first clue sheet."},
  };
  return rows;
}

const LockAnswer* lockAnswer(const Lock& lock) {
  // Compares member pointers, not flag values, so the lookup works whether the lock is open or
  // shut.
  for (const LockAnswer& a : lockAnswers())
    if (a.used == lock.used) return &a;
  return nullptr;
}

std::string dialTaps(const Lock& lock) {
  std::string out;
  // Dials start on position 1 and do not wrap, so position p takes p - 1 taps: the carved chest's
  // 4, 8, 8, 11 gives "3, 7, 7, 10" and the quiver box's 1, 2, 2, 1 gives "none, 1, 1, none". An
  // empty code gives an empty string.
  for (int position : lock.code) {
    if (!out.empty()) out += ", ";
    out += position <= 1 ? "none" : std::to_string(position - 1);
  }
  return out;
}

}  // namespace game
