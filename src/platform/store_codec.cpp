// Typed JSON for save records. The reader streams the text and builds each
// top-level entry as its own small document, with a cap on size and nesting,
// so no input can make it recurse or allocate without bound.
#include "platform/store_codec.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace plat {

namespace {

using nlohmann::json;

// Wraps the value with a one-letter tag, and for a list calls itself on each item, so every item
// carries its own tag.
json encodeValue(const eng::Value& value) {
  struct Visitor {
    json operator()(bool b) const { return {{"t", "b"}, {"v", b}}; }
    json operator()(int32_t i) const { return {{"t", "i"}, {"v", i}}; }
    json operator()(double d) const {
      // JSON has no NaN or infinity and the library would write them as null, so they go out as
      // words that decodeDouble turns back.
      if (std::isnan(d)) return {{"t", "d"}, {"v", "nan"}};
      if (std::isinf(d)) return {{"t", "d"}, {"v", d > 0 ? "inf" : "-inf"}};
      return {{"t", "d"}, {"v", d}};
    }
    json operator()(const std::string& s) const { return {{"t", "s"}, {"v", s}}; }
    json operator()(const eng::ValueList& l) const {
      json items = json::array();
      for (const eng::Value& item : l) items.push_back(encodeValue(item));
      return {{"t", "l"}, {"v", std::move(items)}};
    }
  };
  return std::visit(Visitor{}, value.v);
}

// Declared early because decodeList calls it for each item and it calls decodeList for an inner
// list; the nesting cap in MemberReader bounds this recursion.
std::optional<eng::Value> decodeValue(const json& j);

std::optional<eng::Value> decodeList(const json& items) {
  if (!items.is_array()) return std::nullopt;
  eng::ValueList list;
  for (const json& item : items) {
    std::optional<eng::Value> v = decodeValue(item);
    if (!v) return std::nullopt;  // half a list would mislead more than none
    list.push_back(std::move(*v));
  }
  return eng::Value(std::move(list));
}

std::optional<eng::Value> decodeInt(const json& v) {
  if (!v.is_number_integer()) return std::nullopt;
  // The parser stores non-negative whole numbers as unsigned. They are compared before any cast,
  // since 18446744073709551615 read as int64_t would wrap to -1 and pass the range test below.
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return eng::Value(int32_t(u));
  }
  const auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return eng::Value(int32_t(i));
}

std::optional<eng::Value> decodeDouble(const json& v) {
  // Whole numbers count too, so a 3 under the tag "d" gives 3.0, where a bare 3 gives an int32.
  if (v.is_number()) return eng::Value(v.get<double>());
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan") return eng::Value(std::numeric_limits<double>::quiet_NaN());
    if (s == "inf") return eng::Value(std::numeric_limits<double>::infinity());
    if (s == "-inf") return eng::Value(-std::numeric_limits<double>::infinity());
  }
  return std::nullopt;
}

std::optional<eng::Value> decodeValue(const json& j) {
  if (j.is_object()) {
    const auto t = j.find("t");
    const auto v = j.find("v");
    if (j.size() != 2 || t == j.end() || v == j.end() || !t->is_string()) return std::nullopt;
    const auto& tag = t->get_ref<const std::string&>();
    if (tag == "b") return v->is_boolean() ? std::optional<eng::Value>(v->get<bool>()) : std::nullopt;
    if (tag == "i") return decodeInt(*v);
    if (tag == "d") return decodeDouble(*v);
    if (tag == "s") return v->is_string() ? std::optional<eng::Value>(v->get<std::string>()) : std::nullopt;
    if (tag == "l") return decodeList(*v);
    return std::nullopt;
  }
  // Bare values, as written by hand.
  if (j.is_boolean()) return eng::Value(j.get<bool>());
  // 3 becomes an int32 and 3.0 a double; 3000000000 is refused by decodeInt, not widened to a
  // double.
  if (j.is_number_integer()) return decodeInt(j);
  if (j.is_number_float()) return eng::Value(j.get<double>());
  if (j.is_string()) return eng::Value(j.get<std::string>());
  if (j.is_array()) return decodeList(j);
  return std::nullopt;
}

// Collects the top-level members, each as its own small document. Stops at
// the first syntax error, at a root that is not an object, or at nesting
// deeper than kMaxNesting.
class MemberReader : public nlohmann::json_sax<json> {
 public:
  // In the order of the text, with repeated keys kept; decodeRecord settles which copy counts.
  std::vector<std::pair<std::string, json>> members;
  std::string error;

  // Kept as a value, which decodeValue then refuses, so the entry's key ends up among the dropped
  // ones.
  bool null() override { return put(json(nullptr)); }
  bool boolean(bool b) override { return put(json(b)); }
  bool number_integer(number_integer_t i) override { return put(json(i)); }
  bool number_unsigned(number_unsigned_t u) override { return put(json(u)); }
  bool number_float(number_float_t d, const string_t&) override { return put(json(d)); }
  bool string(string_t& s) override { return put(json(std::move(s))); }
  bool binary(binary_t&) override { return put(json(nullptr)); }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    // Keys of the root name whole entries; deeper ones wait in the innermost container's slot
    // until their value arrives.
    if (depth_ == 1)
      topKey_ = std::move(k);
    else
      keys_.back() = std::move(k);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    error = "unreadable from byte " + std::to_string(position);
    return false;
  }

 private:
  bool notARecord() {
    error = "not a record of named values";
    return false;
  }

  bool put(json v) {
    if (depth_ == 0) return notARecord();
    if (depth_ == 1) {
      members.emplace_back(topKey_, std::move(v));
      return true;
    }
    json& parent = *stack_.back();
    if (parent.is_array())
      parent.push_back(std::move(v));
    else
      parent[keys_.back()] = std::move(v);
    return true;
  }

  bool open(json container) {
    if (depth_ == 0) {
      if (!container.is_object()) return notARecord();
      depth_ = 1;
      return true;
    }
    // The root is level 1, and a tagged list takes two levels, its object and its array. Seven
    // lists inside each other reach level 15 and their items' objects 16; the array of an eighth
    // is refused.
    if (depth_ >= kMaxNesting) {
      error = "nested deeper than a save is";
      return false;
    }
    if (depth_ == 1) {
      current_ = std::move(container);
      stack_.assign(1, &current_);
    } else {
      json& parent = *stack_.back();
      json* child;
      if (parent.is_array()) {
        parent.push_back(std::move(container));
        child = &parent.back();
      } else {
        child = &(parent[keys_.back()] = std::move(container));
      }
      // The pointer stays good because the parent gains nothing more until this child is closed
      // and popped, so its storage cannot move meanwhile.
      stack_.push_back(child);
    }
    // Arrays get a slot too, though they never use it, so that close can pop both stacks together.
    keys_.emplace_back();
    ++depth_;
    return true;
  }

  bool close() {
    --depth_;
    if (depth_ == 0) return true;  // the root itself
    stack_.pop_back();
    keys_.pop_back();
    // Back at the root's level the entry is whole and moves out, leaving current_ for the next
    // open to overwrite.
    if (depth_ == 1) members.emplace_back(topKey_, std::move(current_));
    return true;
  }

  // 0 outside the root, 1 directly in it; deeper, stack_ and keys_ each hold depth_ - 1 items.
  int depth_ = 0;
  std::string topKey_;
  json current_;
  std::vector<json*> stack_;
  std::vector<std::string> keys_;
};

}  // namespace

std::string encodeRecord(const Record& record) {
  if (record.empty()) return {};
  json j = json::object();
  for (const auto& [key, value] : record) j[key] = encodeValue(value);
  // All on one line; the replace handler is what keeps bad UTF-8 from throwing.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

DecodedRecord decodeRecord(std::string_view text) {
  DecodedRecord out;
  if (text.size() > kMaxRecordBytes) {
    out.unusable = "more bytes than a save can hold";
    return out;
  }
  if (text.empty()) {
    out.unusable = "empty";
    return out;
  }
  MemberReader reader;
  bool complete = false;
  try {
    complete = json::sax_parse(text.begin(), text.end(), &reader);
  } catch (const std::exception& e) {
    // An exception leaves complete false, so the entries gathered by then are discarded and only
    // the reason is returned.
    reader.error = e.what();
  }
  if (!complete) {
    out.unusable = reader.error.empty() ? "cut short" : reader.error;
    return out;
  }
  // Entries come in text order, so a later good copy overwrites an earlier one.
  for (auto& [key, j] : reader.members) {
    if (std::optional<eng::Value> v = decodeValue(j)) {
      out.values[key] = std::move(*v);
    } else {
      out.values.erase(key);  // a later bad copy of a key does not leave the earlier one standing
      out.dropped.push_back(key);
    }
  }
  return out;
}

}  // namespace plat
