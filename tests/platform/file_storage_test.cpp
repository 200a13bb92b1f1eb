/*
 * Exercises the JSON-file key-value store against real temporary folders, from plain round trips
 * to damaged files. A test usually sets values, flushes, then builds a second FileStorage on the
 * same folder, which can learn of them only from disk. The log is checked alongside the values,
 * because opening a bad save or failing to write one must leave a single line. The second half is
 * a table of bad files run through one parameterised test, where each row prepares the folder
 * before the store opens it. NaN-aware comparison helpers and a fixed backup game tell which file
 * the store took its values from.
 */
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "platform/file_storage.hpp"
#include "platform/headless/headless_log.hpp"
#include "temp_dir.hpp"

namespace {

using eng::Value;
using eng::ValueList;
using testing_platform::readText;
using testing_platform::TempDir;
using testing_platform::writeText;
namespace fs = std::filesystem;

// Covers bool, int32_t, double, string and list, with the spots where a text format may slip: the
// lowest int32_t, quotes, a backslash, a newline, a non-ASCII letter, an empty string, a list
// inside a list and an empty list.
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
  plat::HeadlessLog log;
  TempDir dir;
  {
    // The inner scope destroys this storage before the second one opens, so nothing can pass
    // between them except through the folder.
    plat::FileStorage storage(dir.path(), log);
    eng::KeyValueStore& s = storage.open("trelvane");
    for (const auto& [k, v] : everyType()) s.set(k, v);
    ASSERT_TRUE(s.flush());
  }
  plat::FileStorage again(dir.path(), log);
  EXPECT_EQ(again.open("trelvane").all(), everyType());
  const auto whole = again.open("trelvane").get("whole");
  ASSERT_TRUE(whole);
  // A writer that prints 3.0 as 3 would bring it back as an int32_t. This pins the type held, not
  // just the number.
  EXPECT_TRUE(std::holds_alternative<double>(whole->v));
}

TEST(FileStorage, NonFiniteDoublesSurvive) {
  plat::HeadlessLog log;
  TempDir dir;
  {
    plat::FileStorage storage(dir.path(), log);
    auto& s = storage.open("t");
    s.set("inf", Value(std::numeric_limits<double>::infinity()));
    s.set("nan", Value(std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(s.flush());
  }
  plat::FileStorage again(dir.path(), log);
  auto& s = again.open("t");
  EXPECT_EQ(s.get("inf"), Value(std::numeric_limits<double>::infinity()));
  // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result. Presence is
  // asserted first because the next line dereferences what get returns.
  ASSERT_TRUE(s.get("nan"));
  EXPECT_TRUE(std::isnan(std::get<double>(s.get("nan")->v)));
}

TEST(FileStorage, OnlyFlushedValuesSurviveReopen) {
  plat::HeadlessLog log;
  TempDir dir;
  plat::FileStorage storage(dir.path(), log);
  auto& s = storage.open("trelvane");
  s.set("kept", Value(int32_t(1)));
  ASSERT_TRUE(s.flush());
  s.set("lost", Value(int32_t(2)));
  // Overwrites a flushed value in memory only, so the file still holds 1 while this store holds 5.
  // Both later checks expect 1.
  s.set("kept", Value(int32_t(5)));
  EXPECT_EQ(s.get("lost"), Value(int32_t(2)));  // visible before the flush

  plat::FileStorage other(dir.path(), log);  // a new process
  EXPECT_EQ(other.open("trelvane").all(), (plat::Record{{"kept", Value(int32_t(1))}}));
  // The reference s is used again after the reload, so reloadAll has to refill the open stores in
  // place and not replace them. Here it drops "lost" and turns "kept" from 5 back to 1.
  storage.reloadAll();
  EXPECT_EQ(s.all(), (plat::Record{{"kept", Value(int32_t(1))}}));
}

TEST(FileStorage, SetWithoutFlushWritesNothing) {
  plat::HeadlessLog log;
  TempDir dir;
  plat::FileStorage storage(dir / "saves", log);
  storage.open("trelvane").set("a", Value(true));
  // Looks for the file alone, so a store that creates its folder early still passes.
  EXPECT_FALSE(fs::exists(dir / "saves" / "trelvane.json"));
}

TEST(FileStorage, ClearRemovesTheFileAtOnce) {
  plat::HeadlessLog log;
  TempDir dir;
  plat::FileStorage storage(dir.path(), log);
  auto& s = storage.open("trelvane");
  s.set("a", Value(int32_t(1)));
  ASSERT_TRUE(s.flush());
  ASSERT_TRUE(fs::exists(dir / "trelvane.json"));
  // No flush follows. The file has to go within clear itself, unlike values given to set, which
  // wait for flush.
  s.clear();
  EXPECT_FALSE(fs::exists(dir / "trelvane.json"));
  EXPECT_TRUE(s.all().empty());
  plat::FileStorage other(dir.path(), log);
  EXPECT_TRUE(other.open("trelvane").all().empty());
}

TEST(FileStorage, SizeIsZeroExactlyWhenEmptyAndMatchesTheFile) {
  plat::HeadlessLog log;
  TempDir dir;
  plat::FileStorage storage(dir.path(), log);
  auto& s = storage.open("trelvane");
  EXPECT_EQ(s.sizeBytes(), 0u);
  s.set("a", Value("hello"));
  // Unflushed values count towards the size already, though no file exists yet.
  EXPECT_GT(s.sizeBytes(), 0u);
  ASSERT_TRUE(s.flush());
  // Once flushed, the reported size is the exact byte count on disk, so sizeBytes has to measure
  // the same encoding that flush writes.
  EXPECT_EQ(s.sizeBytes(), fs::file_size(dir / "trelvane.json"));
  s.clear();
  EXPECT_EQ(s.sizeBytes(), 0u);
}

TEST(FileStorage, StoresOfDifferentNamesAreSeparateFiles) {
  plat::HeadlessLog log;
  TempDir dir;
  plat::FileStorage storage(dir.path(), log);
  storage.open("one").set("k", Value(int32_t(1)));
  storage.open("two").set("k", Value(int32_t(2)));
  // This flushes a value set through an earlier open call, which works only because a name gives
  // the same store object each time. The address check below pins that.
  ASSERT_TRUE(storage.open("one").flush());
  ASSERT_TRUE(storage.open("two").flush());
  EXPECT_EQ(&storage.open("one"), &storage.open("one"));
  plat::FileStorage other(dir.path(), log);
  EXPECT_EQ(other.open("one").get("k"), Value(int32_t(1)));
  EXPECT_EQ(other.open("two").get("k"), Value(int32_t(2)));
}

TEST(FileStorage, FailingSavesReportOnceAndKeepTheGameInMemory) {
  plat::HeadlessLog log;
  TempDir dir;
  writeText(dir / "blocker", "a file where the folder should be");
  // A path below a regular file can be neither created nor opened, whatever the user's rights, so
  // the save fails for root as well.
  plat::FileStorage storage(dir / "blocker" / "saves", log);
  auto& s = storage.open("trelvane");
  s.set("a", Value(true));
  EXPECT_FALSE(s.flush());
  // The second failure still returns false but adds no line, so the return value, not the log, is
  // what tells a caller about each attempt.
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.get("a"), Value(true));  // memory is untouched
  ASSERT_EQ(log.lines().size(), 1u);   // not once a key press
  EXPECT_NE(log.lines()[0].find("could not be saved"), std::string::npos);
}

TEST(FileStorage, ClearRemovesTheBackupToo) {
  plat::HeadlessLog log;
  TempDir dir;
  {
    plat::FileStorage storage(dir.path(), log);
    auto& s = storage.open("trelvane");
    s.set("a", Value(int32_t(1)));
    ASSERT_TRUE(s.flush());
    // The backup holds the save that a flush replaces, so it takes a second flush before the test
    // can count on a .bak file.
    s.set("a", Value(int32_t(2)));
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(fs::exists(dir / "trelvane.json.bak"));
    s.clear();
  }
  // An empty folder also rules out any temporary file left over from writing.
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // A leftover backup would be loaded here as the game, as the OnlyTheBackup row below shows, and
  // a cleared game would come back.
  plat::FileStorage again(dir.path(), log);
  EXPECT_TRUE(again.open("trelvane").all().empty());
  EXPECT_TRUE(log.lines().empty());
}

// --- bad save files -------------------------------------------------------
// Whatever lies where the save should be, the store opens: a whole record
// gives its game, a sound record with odd values gives the rest of its game,
// anything else gives no saved game (or the backup), with one calm line.

// Records compare equal with NaN standing for NaN.
bool sameValue(const Value& a, const Value& b) {
  // get_if gives null when the value holds another type, so NaN matches only another double that
  // is NaN.
  const double* x = std::get_if<double>(&a.v);
  const double* y = std::get_if<double>(&b.v);
  if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
  const ValueList* l = std::get_if<ValueList>(&a.v);
  const ValueList* m = std::get_if<ValueList>(&b.v);
  // Lists are compared item by item through this same function, because the plain comparison at
  // the end would call two lists holding NaN different.
  if (l && m) {
    if (l->size() != m->size()) return false;
    for (std::size_t i = 0; i < l->size(); ++i)
      if (!sameValue((*l)[i], (*m)[i])) return false;
    return true;
  }
  return a == b;
}

bool sameRecord(const plat::Record& a, const plat::Record& b) {
  // Equal sizes are what allow j to advance without its own end check. The walk pairs entries by
  // position, so both records must iterate their keys in the same order.
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || !sameValue(i->second, j->second)) return false;
  return true;
}

// A game of the real record's size and shape.
plat::Record aRealGame() {
  plat::Record r = {
      {"array", Value(ValueList{Value(int32_t(18)), Value(int32_t(4)), Value(int32_t(1))})},
      {"min", Value("12")},
      {"sec", Value("07")},
      {"timerunss", Value(int32_t(727))},
      {"score", Value(int32_t(5089))},
      {"gameStatus", Value(false)},
      {"lastFrame", Value(int32_t(6))},
      {"TopCount", Value(int32_t(3))},
      {"arrowCount", Value(1.0)},
      {"clueArr", Value(ValueList{Value(int32_t(2)), Value(int32_t(1)), Value("")})},
      {"CbookCount", Value(int32_t(2))},
      {"CoinCount", Value(int32_t(9))},
  };
  // True for 7, 14 and so on up to 63, which makes nine taken coins, the same as CoinCount above.
  // With the 12 values above and the 6 flags below the record has 85 values.
  for (int i = 1; i <= 67; ++i) r["coin" + std::to_string(i) + "_taken"] = Value(i % 7 == 0);
  for (const char* flag : {"mapstart", "axe_taken", "newspaper_taken", "bow_taken", "line_seen", "Clue1_saw"})
    r[flag] = Value(true);
  return r;
}

// The game expected whenever the store falls back. It has just two values, so it cannot be
// mistaken for an empty store or for the larger game of aRealGame.
const plat::Record kBackupGame = {{"lastFrame", Value(int32_t(5))}, {"score", Value(int32_t(70))}};

void writeBackup(const TempDir& dir) {
  // Uses the store's own encoder, so the backup stays a sound record if the format changes.
  writeText(dir / "trelvane.json.bak", plat::encodeRecord(kBackupGame));
}

// The file system's own checks, also for a test run as root: file access
// goes through an unprivileged user while this is alive.
class AsNobody {
 public:
  // setfsuid returns the previous id whether or not the change worked, which is the value the
  // destructor needs. Leaving id 0 also drops root's right to bypass file permissions. Without
  // privileges the call changes nothing, and the file's own mode already keeps its owner out.
  AsNobody() : was_(setfsuid(65534)) {}
  ~AsNobody() { setfsuid(was_); }

 private:
  int was_;
};

// One row of the table. The rows fill the fields by position, so a new field belongs at the end
// with a default, or each row has to change.
struct BadFile {
  const char* name;
  std::function<void(const TempDir&)> make;
  plat::Record found;  // what the store opens with
  bool logged;         // one calm line in the log, else none
  // False where the bad entry itself stops the next save. The unreadable file keeps true: that
  // save runs after the normal user is restored, and replacing a file by rename needs rights on
  // the folder, not on the file.
  bool savesAfter = true;
  bool asNobody = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name on failure
// instead of the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

auto text(std::string t) {
  // Captures the text by value, since the lambda runs inside the test, long after the argument
  // passed to text is gone.
  return [t](const TempDir& dir) { writeText(dir / "trelvane.json", t); };
}
auto withBackup(std::function<void(const TempDir&)> make) {
  return [make](const TempDir& dir) {
    make(dir);
    writeBackup(dir);
  };
}

// Balanced and well formed, with lists 40 deep, so depth is the only ground for refusing it.
const std::string kNested = R"({"a":{"t":"l","v":)" + std::string(40, '[') + std::string(40, ']') + "}}";

std::string fiftyMegabytes() {
  // 50u << 20 is 52428800 characters in one valid string value, so size is the only ground for
  // refusal. The rows call this inside a lambda, which keeps the big string out of the table and
  // builds it only when the test runs.
  return R"({"a":{"t":"s","v":")" + std::string(50u << 20, 'x') + R"("}})";
}

void makeFolder(const TempDir& dir) {
  // The inner folder makes the outer one non-empty, so neither a rename over it nor a simple
  // remove can clear the way. The rows that use it therefore expect the next save to fail.
  fs::create_directories(dir / "trelvane.json" / "inside");
}

void makeUnreadable(const TempDir& dir) {
  // The content is sound on purpose: if the store managed to read it, two values would turn up
  // where the row expects none.
  writeText(dir / "trelvane.json", plat::encodeRecord(kBackupGame));
  fs::permissions(dir / "trelvane.json", fs::perms::none);
}

void makePipe(const TempDir& dir) {
  // Opening a pipe for reading normally waits for a writer, so a store that opened it blindly
  // would hang the test. ASSERT_EQ returns from makePipe only, not from the test that called it.
  ASSERT_EQ(mkfifo((dir / "trelvane.json").c_str(), 0644), 0);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class FileStorageBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(FileStorageBadFile, OpensWithItsExpectedGame) {
  const BadFile& c = GetParam();
  TempDir dir;
  // The folder must be ready before the store is opened, because opening is when the file is read.
  c.make(dir);
  plat::HeadlessLog log;
  // Declared outside the inner scope so that the storage outlives the change of user. The file is
  // read as the unprivileged user, while the later flush runs as the normal one.
  std::optional<plat::FileStorage> storage;
  {
    std::optional<AsNobody> nobody;
    if (c.asNobody) nobody.emplace();
    storage.emplace(dir.path(), log);
    storage->open("trelvane");
  }
  // Opening the same name again gives the store loaded above. The log count below covers both
  // calls, so a second open must not add a line of its own.
  eng::KeyValueStore& s = storage->open("trelvane");
  EXPECT_TRUE(sameRecord(s.all(), c.found)) << s.all().size() << " values";
  // The size describes the values held, not the file on disk: a refused file of 50 megabytes still
  // counts as 0.
  EXPECT_EQ(s.sizeBytes() == 0, c.found.empty());
  ASSERT_EQ(log.lines().size(), c.logged ? 1u : 0u);
  if (c.logged) {
    // Calm: says what happened and what the game does, no alarm words.
    const std::string& line = log.lines()[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(line.rfind("save: ", 0), 0u) << line;
    for (const char* alarm : {"error", "Error", "ERROR", "corrupt", "fatal", "!"})
      EXPECT_EQ(line.find(alarm), std::string::npos) << line;
  }
  // Play goes on: the next save works, or fails with a line and no crash.
  s.set("after", Value(int32_t(7)));
  EXPECT_EQ(s.flush(), c.savesAfter);
  if (c.savesAfter) {
    plat::HeadlessLog again;
    // A fresh storage with its own log shows that the save replaced the bad file: the value is
    // there and nothing is reported any more.
    plat::FileStorage next(dir.path(), again);
    EXPECT_EQ(next.open("trelvane").get("after"), Value(int32_t(7)));
    EXPECT_TRUE(again.lines().empty());
  }
}

// Damage is judged at two levels. Text that does not parse as a whole gives up the file, while in
// a sound record only the odd entries go. Of the ten entries in WrongTypesTakeDefaults just score
// stays, and one bad item drops the whole clueArr list. Integers out of range are dropped, not
// clamped: 3000000000 goes, 2147483647 stays. A row can expect values and a log line together,
// when something was dropped or the backup stepped in.
INSTANTIATE_TEST_SUITE_P(
    Files, FileStorageBadFile,
    ::testing::Values(
        BadFile{"Empty", text(""), {}, true},
        BadFile{"Garbage", text("\x01\xff not a save at all"), {}, true},
        BadFile{"NotARecord", text("[1,2,3]"), {}, true}, BadFile{"NoValues", text("{}"), {}, true},
        BadFile{"CutShort",
                text(R"({"a":{"t":"i","v":1},"b":{"t":"s","v":"x"},"c":{"t":"l","v":[{"t":"i")"),
                {},
                true},
        BadFile{"TrailingJunk", text(R"({"a":{"t":"i","v":1}} }})"), {}, true},
        BadFile{"NestedTooDeep", text(kNested), {}, true},
        BadFile{
            "WrongTypesTakeDefaults",
            text(R"({"lastFrame":{"t":"i","v":"four"},"axe_taken":{"t":"b","v":1},"score":{"t":"i","v":70},)"
                 R"("min":{"t":"s","v":5},"arrowCount":{"t":"d","v":true},"array":{"t":"l","v":5},)"
                 R"("clueArr":{"t":"l","v":[{"t":"i","v":1},{"t":"x","v":""}]},"coin1_taken":null,)"
                 R"("coin2_taken":{"t":"q","v":true},"coin3_taken":{"v":true}})"),
            {{"score", Value(int32_t(70))}},
            true},
        BadFile{"HugeNumbers",
                text(R"({"score":{"t":"i","v":3000000000},"timerunss":{"t":"i","v":-2147483649},)"
                     R"("lastFrame":{"t":"i","v":99999999999999999999},"TopCount":{"t":"i","v":1.5},)"
                     R"("arrowCount":{"t":"d","v":1e308},"CoinCount":{"t":"i","v":2147483647}})"),
                {{"arrowCount", Value(1e308)}, {"CoinCount", Value(std::numeric_limits<int32_t>::max())}},
                true},
        BadFile{"NumberBeyondAnyReal", text(R"({"arrowCount":{"t":"d","v":1e999}})"), {}, true},
        // The record's own spelling of a real that is no number is read as one;
        // the game's loader checks the range of what it uses.
        BadFile{"NaNAndInfinityAsTheRecordWritesThem",
                text(R"({"arrowCount":{"t":"d","v":"nan"},"x":{"t":"d","v":"-inf"}})"),
                {{"arrowCount", Value(kNaN)}, {"x", Value(-kInf)}},
                false},
        BadFile{"BareNaN", text(R"({"arrowCount":NaN})"), {}, true},
        // Keys the game does not know stay in the store; the game reads only its own.
        BadFile{"UnknownKeys",
                text(R"({"lastFrame":{"t":"i","v":5},"favourite":{"t":"s","v":"green"}})"),
                {{"lastFrame", Value(int32_t(5))}, {"favourite", Value("green")}},
                false},
        BadFile{"RepeatedKeyKeepsTheLast",
                text(R"({"score":{"t":"i","v":1},"score":{"t":"i","v":2}})"),
                {{"score", Value(int32_t(2))}},
                false},
        BadFile{"HandWrittenBareValues",
                text(R"({"a":3,"b":2.5,"c":"x","d":false,"e":[1,"y"]})"),
                {{"a", Value(int32_t(3))},
                 {"b", Value(2.5)},
                 {"c", Value("x")},
                 {"d", Value(false)},
                 {"e", Value(ValueList{Value(int32_t(1)), Value("y")})}},
                false},
        BadFile{"FiftyMegabytes",
                [](const TempDir& d) { writeText(d / "trelvane.json", fiftyMegabytes()); },
                {},
                true},
        BadFile{"FiftyMegabytesBesideABackup",
                withBackup([](const TempDir& d) { writeText(d / "trelvane.json", fiftyMegabytes()); }),
                kBackupGame, true},
        BadFile{"AFolderInItsPlace", makeFolder, {}, true, false},
        BadFile{"AFolderInItsPlaceBesideABackup", withBackup(makeFolder), kBackupGame, true, false},
        BadFile{"NoPermission", makeUnreadable, {}, true, true, true},
        BadFile{"APipeInItsPlace", makePipe, {}, true},
        BadFile{"GarbageBesideABackup", withBackup(text("garbage")), kBackupGame, true},
        // A save stopped between its two renames: nothing to tell.
        BadFile{"OnlyTheBackup", writeBackup, kBackupGame, false},
        BadFile{"BackupDamagedToo",
                [](const TempDir& d) {
                  // Both files fail to parse, yet the row still allows a single log line for the
                  // pair.
                  writeText(d / "trelvane.json", "garbage");
                  writeText(d / "trelvane.json.bak", R"({"a":)");
                },
                {},
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Tries every proper prefix of a real save, first alone and then beside a backup. Each one lacks
// at least the closing brace, so none may pass for a smaller game; cut 0 is the empty file.
TEST(FileStorageBadFile, ARealSaveCutAtEveryByte) {
  TempDir dir;
  const std::string whole = plat::encodeRecord(aRealGame());
  ASSERT_GT(whole.size(), 2000u);
  for (bool backup : {false, true}) {
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes" + (backup ? ", with a backup" : ""));
      // Deletes the folder itself along with the files of the round before, so each cut meets only
      // what is written below.
      fs::remove_all(dir.path());
      writeText(dir / "trelvane.json", whole.substr(0, cut));
      if (backup) writeBackup(dir);
      plat::HeadlessLog log;
      plat::FileStorage storage(dir.path(), log);
      const plat::Record found = storage.open("trelvane").all();
      // Returns at the first wrong cut, because the same fault would otherwise be reported for
      // thousands of lengths.
      if (found != (backup ? kBackupGame : plat::Record{})) {
        ADD_FAILURE() << "found " << found.size() << " values";
        return;
      }
      ASSERT_EQ(log.lines().size(), 1u);
    }
  }
  plat::HeadlessLog log;
  // The last round left a backup in the folder, so this also shows that a whole save wins over a
  // backup.
  writeText(dir / "trelvane.json", whole);
  plat::FileStorage storage(dir.path(), log);
  EXPECT_EQ(storage.open("trelvane").all(), aRealGame());
}

// A flush normally turns the file it replaces into the backup. Here that file is garbage, and
// moving it would destroy the only good copy.
TEST(FileStorageBadFile, ABadRecordNeverBecomesTheBackup) {
  TempDir dir;
  writeText(dir / "trelvane.json", "garbage");
  writeBackup(dir);
  plat::HeadlessLog log;
  {
    plat::FileStorage storage(dir.path(), log);
    auto& s = storage.open("trelvane");
    ASSERT_EQ(s.all(), kBackupGame);
    s.set("score", Value(int32_t(77)));
    ASSERT_TRUE(s.flush());  // over the garbage; the backup stays
  }
  writeText(dir / "trelvane.json", R"({"score":)");  // the new save damaged later
  plat::FileStorage next(dir.path(), log);
  // Expects the score of 70 from the untouched backup, not the 77 saved since. Had the flush moved
  // the garbage into the backup, nothing would be found here.
  EXPECT_EQ(next.open("trelvane").all(), kBackupGame);
}

}  // namespace
