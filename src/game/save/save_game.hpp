// The saved game: one record in the store "trelvane", written whole by a
// full save and by every take, the room written on every room entry, loaded
// by a continue and cleared by a new game. The loader takes any bytes: each
// value is checked for its type and range, the values are made to agree with
// each other, and a bad one takes its default with a line in the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "game/shell/root_part.hpp"

namespace game {

class SaveGame : RootPart {
 public:
  explicit SaveGame(Ads& root) : RootPart(root) {}

  // The whole record, root values then registry values, made durable; only
  // while the room screen is wired (`once`).
  void saveFun();
  // Every key of the record into the root and the registry; absent or bad
  // keys give their defaults. Leaves `once` false.
  void loadFun();
  // A take: the order list and the taken flag reach the disk together, so a
  // game that ends right after a take never holds an item twice or offers
  // it again. The whole record goes, since a take can follow a use whose
  // flags are not saved yet.
  void writeTake();
  // A room entry: the room, in the store's data only.
  void writeRoom(int frame);
  // A new game: the store is empty afterwards.
  void clear();
  // The title's test: a saved game that a continue can use.
  bool hasSavedGame() const;
  // The room a continue goes to (4..7), or 0 when there is none.
  int savedRoom() const;

 private:
  void writeRecord();
  void repair();  // the loaded values agree with each other
  void warn(const std::string& line);
};

}  // namespace game
