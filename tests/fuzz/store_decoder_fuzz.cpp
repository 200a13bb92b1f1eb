// Any bytes through the save decoder: it never crashes or throws, an
// unusable text gives no values, and a record it reads is written and read
// back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store_codec.hpp"

namespace {

bool same(const eng::Value& a, const eng::Value& b) {
  const double* x = std::get_if<double>(&a.v);
  const double* y = std::get_if<double>(&b.v);
  if (x && y) return (std::isnan(*x) && std::isnan(*y)) || *x == *y;
  const eng::ValueList* l = std::get_if<eng::ValueList>(&a.v);
  const eng::ValueList* m = std::get_if<eng::ValueList>(&b.v);
  if (l && m) {
    if (l->size() != m->size()) return false;
    for (std::size_t i = 0; i < l->size(); ++i)
      if (!same((*l)[i], (*m)[i])) return false;
    return true;
  }
  return a == b;
}

bool same(const plat::Record& a, const plat::Record& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || !same(i->second, j->second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const plat::DecodedRecord first = plat::decodeRecord(text);
  if (!first.usable()) {
    if (!first.values.empty()) std::abort();
    return 0;
  }
  if (first.values.empty()) return 0;
  const std::string again = plat::encodeRecord(first.values);
  if (again.size() > plat::kMaxRecordBytes) return 0;  // bare values grow when typed
  const plat::DecodedRecord second = plat::decodeRecord(again);
  if (!second.usable() || !second.dropped.empty() || !same(first.values, second.values)) std::abort();
  return 0;
}
