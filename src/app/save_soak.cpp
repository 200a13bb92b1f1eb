/*
 * Writes numbered saves and checks that a save found on disk is whole. Every value follows from
 * the save number alone, so saveCheck() can read the number from "timerunss", build the same
 * record again with soakGame() and compare. A key left over from another save shows up when its
 * value differs. Changing a formula in soakGame() makes saves written before the change look
 * mixed.
 */
#include "app/save_soak.hpp"

#include "game/state/my_var.hpp"
#include "platform/file_storage.hpp"
#include "platform/stderr_log.hpp"

namespace app {

namespace {

std::string twoDigits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

// A bit that changes often between saves and differs between keys.
bool bitOf(int n, std::size_t key) {
  // The product wraps at 32 bits, and a shift of at most 28 stays inside that width.
  return ((uint32_t(n) * 2654435761u) >> (key % 29)) & 1u;
}

}  // namespace

plat::Record soakGame(int n) {
  plat::Record r;
  eng::ValueList order;
  // Save 7 has 1 + 7 % 5 = 3 entries: 8, 12 and 16.
  for (int k = 0; k < 1 + n % 5; ++k) order.emplace_back(int32_t(1 + (n + 4 * k) % 19));
  r["array"] = eng::Value(order);
  r["min"] = eng::Value(twoDigits(n / 60));
  r["sec"] = eng::Value(twoDigits(n % 60));
  // The save number itself: saveSoak() resumes from it and saveCheck() rebuilds the record by it.
  r["timerunss"] = eng::Value(int32_t(n));
  r["score"] = eng::Value(int32_t(7 * n));
  r["gameStatus"] = eng::Value(n % 2 == 1);

  game::MyVar shape;
  std::size_t key = 0;
  for (const game::MyVar::Field& f : shape.fields()) {
    // Skipped fields don't advance key, so the numbering runs over saved fields only.
    if (!f.saved) continue;
    ++key;
    // The kind of each key follows the registry's field; its value, the save number.
    if (std::holds_alternative<bool*>(f.ptr))
      r[f.name] = eng::Value(bitOf(n, key));
    else if (std::holds_alternative<int32_t*>(f.ptr))
      r[f.name] = eng::Value(int32_t(n % 64 + int32_t(key)));
    else if (std::holds_alternative<double*>(f.ptr))
      r[f.name] = eng::Value(double(n % 3));
    else
      r[f.name] = eng::Value(eng::ValueList{eng::Value(int32_t(n % 13)), eng::Value("")});
  }
  return r;
}

int saveSoak(const std::string& saveDir, long count, std::ostream& out) {
  plat::StderrLog log;
  plat::FileStorage storage(saveDir, log);
  eng::KeyValueStore& store = storage.open("trelvane");
  std::optional<eng::Value> last = store.get("timerunss");
  // A stored 41 makes this run begin at 42; a missing or non-integer value makes it begin at 1.
  const int32_t* from = last ? std::get_if<int32_t>(&last->v) : nullptr;
  const bool forever = count == 0;
  for (int n = from ? *from + 1 : 1; forever || count-- > 0; ++n) {
    // All keys are set before the single flush, and the line is printed only after that succeeds.
    for (auto& [key, value] : soakGame(n)) store.set(key, value);
    if (!store.flush()) return 1;
    out << "saved " << n << std::endl;
  }
  return 0;
}

int saveCheck(const std::string& saveDir, std::ostream& out) {
  plat::StderrLog log;
  plat::FileStorage storage(saveDir, log);
  const plat::Record found = storage.open("trelvane").all();
  // An empty store passes: the process may have died before its first save was kept.
  if (found.empty()) {
    out << "no saved game\n";
    return 0;
  }
  auto n = found.find("timerunss");
  const int32_t* which = n == found.end() ? nullptr : std::get_if<int32_t>(&n->second.v);
  if (!which) {
    out << "mixed game: timerunss\n";
    return 1;
  }
  const plat::Record want = soakGame(*which);
  for (const auto& [key, value] : want) {
    auto it = found.find(key);
    if (it == found.end() || !(it->second == value)) {
      out << "mixed game: " << key << "\n";
      return 1;
    }
  }
  // Every wanted key has been found by now, so a different size means extra keys.
  if (found.size() != want.size()) {
    out << "mixed game: " << found.size() << " keys\n";
    return 1;
  }
  out << "saved game " << *which << "\n";
  return 0;
}

}  // namespace app
