#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/file_storage.hpp"
#include "temp_dir.hpp"

namespace {

using eng::Value;
using eng::ValueList;
using testing_platform::readText;
using testing_platform::TempDir;
using testing_platform::writeText;
namespace fs = std::filesystem;

plat::Record everyType() {
  return {
      {"flag", Value(true)},
      {"off", Value(false)},
      {"coins", Value(int32_t(67))},
      {"neg", Value(std::numeric_limits<int32_t>::min())},
      {"whole", Value(3.0)},  // a double that looks like an int stays a double
      {"time", Value(12.625)},
      {"room", Value("f2")},
      {"quote", Value("a \"b\" \\ c\n\u00e9")},
      {"empty", Value("")},
      {"array", Value(ValueList{Value(int32_t(4)), Value(int32_t(9)), Value(int32_t(1))})},
      {"mixed", Value(ValueList{Value(true), Value("x"), Value(ValueList{Value(0.5)}), Value(ValueList{})})},
  };
}

TEST(FileStorage, RoundTripKeepsEveryType) {
  TempDir dir;
  {
    plat::FileStorage storage(dir.path());
    eng::KeyValueStore& s = storage.open("trelvane");
    for (const auto& [k, v] : everyType()) s.set(k, v);
    ASSERT_TRUE(s.flush());
  }
  plat::FileStorage again(dir.path());
  EXPECT_EQ(again.open("trelvane").all(), everyType());
  const auto whole = again.open("trelvane").get("whole");
  ASSERT_TRUE(whole);
  EXPECT_TRUE(std::holds_alternative<double>(whole->v));
}

TEST(FileStorage, NonFiniteDoublesSurvive) {
  TempDir dir;
  {
    plat::FileStorage storage(dir.path());
    auto& s = storage.open("t");
    s.set("inf", Value(std::numeric_limits<double>::infinity()));
    s.set("nan", Value(std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(s.flush());
  }
  plat::FileStorage again(dir.path());
  auto& s = again.open("t");
  EXPECT_EQ(s.get("inf"), Value(std::numeric_limits<double>::infinity()));
  ASSERT_TRUE(s.get("nan"));
  EXPECT_TRUE(std::isnan(std::get<double>(s.get("nan")->v)));
}

TEST(FileStorage, OnlyFlushedValuesSurviveReopen) {
  TempDir dir;
  plat::FileStorage storage(dir.path());
  auto& s = storage.open("trelvane");
  s.set("kept", Value(int32_t(1)));
  ASSERT_TRUE(s.flush());
  s.set("lost", Value(int32_t(2)));
  s.set("kept", Value(int32_t(5)));
  EXPECT_EQ(s.get("lost"), Value(int32_t(2)));  // visible before the flush

  plat::FileStorage other(dir.path());  // a new process
  EXPECT_EQ(other.open("trelvane").all(), (plat::Record{{"kept", Value(int32_t(1))}}));
  storage.reloadAll();
  EXPECT_EQ(s.all(), (plat::Record{{"kept", Value(int32_t(1))}}));
}

TEST(FileStorage, SetWithoutFlushWritesNothing) {
  TempDir dir;
  plat::FileStorage storage(dir / "saves");
  storage.open("trelvane").set("a", Value(true));
  EXPECT_FALSE(fs::exists(dir / "saves" / "trelvane.json"));
}

TEST(FileStorage, ClearRemovesTheFileAtOnce) {
  TempDir dir;
  plat::FileStorage storage(dir.path());
  auto& s = storage.open("trelvane");
  s.set("a", Value(int32_t(1)));
  ASSERT_TRUE(s.flush());
  ASSERT_TRUE(fs::exists(dir / "trelvane.json"));
  s.clear();
  EXPECT_FALSE(fs::exists(dir / "trelvane.json"));
  EXPECT_TRUE(s.all().empty());
  plat::FileStorage other(dir.path());
  EXPECT_TRUE(other.open("trelvane").all().empty());
}

TEST(FileStorage, SizeIsZeroExactlyWhenEmptyAndMatchesTheFile) {
  TempDir dir;
  plat::FileStorage storage(dir.path());
  auto& s = storage.open("trelvane");
  EXPECT_EQ(s.sizeBytes(), 0u);
  s.set("a", Value("hello"));
  EXPECT_GT(s.sizeBytes(), 0u);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sizeBytes(), fs::file_size(dir / "trelvane.json"));
  s.clear();
  EXPECT_EQ(s.sizeBytes(), 0u);
}

TEST(FileStorage, StoresOfDifferentNamesAreSeparateFiles) {
  TempDir dir;
  plat::FileStorage storage(dir.path());
  storage.open("one").set("k", Value(int32_t(1)));
  storage.open("two").set("k", Value(int32_t(2)));
  ASSERT_TRUE(storage.open("one").flush());
  ASSERT_TRUE(storage.open("two").flush());
  EXPECT_EQ(&storage.open("one"), &storage.open("one"));
  plat::FileStorage other(dir.path());
  EXPECT_EQ(other.open("one").get("k"), Value(int32_t(1)));
  EXPECT_EQ(other.open("two").get("k"), Value(int32_t(2)));
}

TEST(FileStorage, FlushReportsFailure) {
  TempDir dir;
  writeText(dir / "blocker", "a file where the folder should be");
  plat::FileStorage storage(dir / "blocker" / "saves");
  auto& s = storage.open("trelvane");
  s.set("a", Value(true));
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.get("a"), Value(true));  // memory is untouched
}

struct DamageCase {
  const char* name;
  const char* text;
  plat::Record good;  // what must still be read
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class FileStorageDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FileStorageDamage, KeepsGoodValuesAndSetsTheFileAside) {
  const DamageCase& c = GetParam();
  TempDir dir;
  writeText(dir / "trelvane.json", c.text);
  plat::FileStorage storage(dir.path());
  auto& s = storage.open("trelvane");
  EXPECT_EQ(s.all(), c.good);
  EXPECT_FALSE(fs::exists(dir / "trelvane.json"));
  ASSERT_TRUE(fs::exists(dir / "trelvane.json.bad"));
  EXPECT_EQ(readText(dir / "trelvane.json.bad"), c.text);
  // The store works on: the next flush writes a sound file.
  s.set("after", Value(int32_t(7)));
  ASSERT_TRUE(s.flush());
  plat::FileStorage again(dir.path());
  EXPECT_EQ(again.open("trelvane").get("after"), Value(int32_t(7)));
  EXPECT_EQ(again.open("trelvane").all().size(), c.good.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileStorageDamage,
    ::testing::Values(
        DamageCase{"TruncatedKeepsEntriesBeforeTheCut",
                   R"({"a":{"t":"i","v":1},"b":{"t":"s","v":"x"},"c":{"t":"l","v":[{"t":"i")",
                   {{"a", Value(int32_t(1))}, {"b", Value("x")}}},
        DamageCase{"WrongTypesAreSkipped",
                   R"({"a":{"t":"i","v":"three"},"b":{"t":"b","v":1},"c":{"t":"i","v":4},)"
                   R"("d":{"t":"i","v":3000000000},"e":{"t":"q","v":1},"f":{"t":"d","v":0.5}})",
                   {{"c", Value(int32_t(4))}, {"f", Value(0.5)}}},
        DamageCase{"NonListWhereAListBelongs",
                   R"({"array":{"t":"l","v":5},"inner":{"t":"l","v":[{"t":"i","v":1},{"t":"l","v":"no"}]},)"
                   R"("ok":{"t":"l","v":[{"t":"i","v":2}]}})",
                   {{"ok", Value(ValueList{Value(int32_t(2))})}}},
        DamageCase{"NullAndObjectsAreSkipped", R"({"a":null,"b":{"x":1},"c":true})",
                   {{"c", Value(true)}}},
        DamageCase{"NotARecord", R"([1,2,3])", {}},
        DamageCase{"Garbage", "\x01\xff not json at all", {}},
        DamageCase{"EmptyFile", "", {}},
        DamageCase{"TrailingJunkAfterARecord", R"({"a":{"t":"i","v":1}} }})",
                   {{"a", Value(int32_t(1))}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileStorage, HandWrittenBareValuesAreRead) {
  TempDir dir;
  writeText(dir / "trelvane.json", R"({"a":3,"b":2.5,"c":"x","d":false,"e":[1,"y"]})");
  plat::FileStorage storage(dir.path());
  EXPECT_EQ(storage.open("trelvane").all(),
            (plat::Record{{"a", Value(int32_t(3))},
                          {"b", Value(2.5)},
                          {"c", Value("x")},
                          {"d", Value(false)},
                          {"e", Value(ValueList{Value(int32_t(1)), Value("y")})}}));
  EXPECT_TRUE(fs::exists(dir / "trelvane.json"));  // nothing was wrong with it
}

}  // namespace
