// A save or a clear stopped at every step it takes (and each write also torn
// or left empty): the next start finds the game before it or the game after
// it, whole, after a kill and after a power cut alike.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_storage.hpp"
#include "platform/headless/headless_log.hpp"
#include "stopping_files.hpp"
#include "temp_dir.hpp"

namespace {

using eng::Value;
using eng::ValueList;
using testing_platform::ModelDisk;
using testing_platform::Stopping;
using testing_platform::TempDir;
namespace fs = std::filesystem;

// A game whose every value says which save it is, so a mix of two shows.
plat::Record game(int n) {
  return {
      {"lastFrame", Value(int32_t(4 + n % 4))},
      {"array", Value(ValueList{Value(int32_t(n)), Value(int32_t(n + 1))})},
      {"timerunss", Value(int32_t(60 * n))},
      {"min", Value(std::to_string(n))},
      {"arrowCount", Value(n + 0.5)},
      {"axe_taken", Value(n % 2 == 1)},
      {"clueArr", Value(ValueList{Value(int32_t(n)), Value("")})},
  };
}

struct Scenario {
  const char* name;
  std::vector<int> before;  // games saved whole before, oldest first
  bool sameRun;             // the stopped store is the one that saved them
  bool clear;               // the stopped operation is a clear, else a save of `next`
  int next;
};

const Scenario kScenarios[] = {
    {"FirstSave", {}, false, false, 1},
    {"SaveOverASave", {1}, false, false, 2},
    {"SaveOverASaveAndItsBackup", {1, 2}, false, false, 3},
    {"SecondSaveOfOneRun", {1}, true, false, 2},
    {"ThirdSaveOfOneRun", {1, 2}, true, false, 3},
    {"ClearASaveAndItsBackup", {1, 2}, false, true, 0},
};

struct CrashCase {
  const Scenario* scenario;
  bool realDisk;
  int stopAt;  // -1: the operation runs to its end
  Stopping::Leave leave;
  std::string step;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
  *os << c.scenario->name << (c.realDisk ? " on disk" : " in the model") << ", stopped at "
      << (c.stopAt < 0 ? std::string("no step") : c.step);
}

const fs::path kModelFile = "/saves/trelvane.json";

// Saves the games of `before`, then runs the scenario's operation with the
// layer armed to stop at `stopAt`. Returns the steps the operation asked for.
std::vector<std::string> run(const Scenario& sc, const fs::path& file, plat::FileLayer& disk, int stopAt,
                             Stopping::Leave leave) {
  plat::HeadlessLog log;
  Stopping stopping(disk);
  std::optional<plat::FileStore> s;
  for (int n : sc.before) {
    if (!s || !sc.sameRun) s.emplace(file, log, stopping);
    for (const auto& [k, v] : game(n)) s->set(k, v);
    EXPECT_TRUE(s->flush());
  }
  if (!s || !sc.sameRun) s.emplace(file, log, stopping);  // a new process
  stopping.arm(stopAt, leave);
  if (sc.clear) {
    s->clear();
  } else {
    for (const auto& [k, v] : game(sc.next)) s->set(k, v);
    const bool flushed = s->flush();
    EXPECT_EQ(flushed, stopAt < 0);
  }
  return stopping.steps();
}

// What the next start may find: the game before or the game after.
std::vector<plat::Record> allowed(const Scenario& sc, bool finished) {
  const plat::Record before = sc.before.empty() ? plat::Record{} : game(sc.before.back());
  const plat::Record after = sc.clear ? plat::Record{} : game(sc.next);
  if (finished) return {after};
  return {before, after};
}

std::string describe(const plat::Record& r) {
  if (r.empty()) return "no saved game";
  for (int n = 0; n < 10; ++n)
    if (r == game(n)) return "game " + std::to_string(n);
  return "a mixed or damaged game of " + std::to_string(r.size()) + " values";
}

void expectOneOf(const plat::Record& found, const std::vector<plat::Record>& ok, const std::string& where) {
  std::string want;
  for (const plat::Record& r : ok) {
    if (found == r) return;
    want += (want.empty() ? "" : " or ") + describe(r);
  }
  ADD_FAILURE() << where << ": found " << describe(found) << ", want " << want;
}

class StoreCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(StoreCrash, NextStartFindsTheGameBeforeOrAfterWhole) {
  const CrashCase& c = GetParam();
  const Scenario& sc = *c.scenario;
  const bool finished = c.stopAt < 0;
  plat::HeadlessLog log;
  if (c.realDisk) {
    TempDir dir;
    const fs::path file = dir / "trelvane.json";
    run(sc, file, plat::systemFiles(), c.stopAt, c.leave);
    plat::FileStore next(file, log);
    expectOneOf(next.all(), allowed(sc, finished), "after a kill");
    return;
  }
  ModelDisk disk;
  run(sc, kModelFile, disk, c.stopAt, c.leave);
  const std::pair<ModelDisk::After, const char*> views[] = {
      {ModelDisk::After::Kill, "after a kill"},
      {ModelDisk::After::PowerCut, "after a power cut"},
      {ModelDisk::After::PowerCutNames, "after a power cut that kept the names"},
  };
  for (const auto& [view, where] : views) {
    ModelDisk found = disk.after(view);
    plat::FileStore next(kModelFile, log, found);
    expectOneOf(next.all(), allowed(sc, finished), where);
    // The game found is saved again whole by the next start's first save.
    if (next.all().empty()) continue;
    next.set("score", Value(int32_t(1)));
    ASSERT_TRUE(next.flush());
    plat::Record expected = next.all();
    plat::FileStore third(kModelFile, log, found);
    EXPECT_EQ(third.all(), expected) << where;
  }
}

std::string stepName(const std::string& step) {
  std::string out;
  for (char ch : step) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return out;
}

std::vector<CrashCase> everyStopPoint() {
  std::vector<CrashCase> out;
  for (const Scenario& sc : kScenarios) {
    for (bool real : {false, true}) {
      ModelDisk counting;
      const std::vector<std::string> steps = run(sc, kModelFile, counting, -1, Stopping::Leave::Nothing);
      out.push_back({&sc, real, -1, Stopping::Leave::Nothing, "end"});
      for (int k = 0; k < int(steps.size()); ++k) {
        out.push_back({&sc, real, k, Stopping::Leave::Nothing, steps[k]});
        if (steps[k].rfind("write", 0) == 0) {
          out.push_back({&sc, real, k, Stopping::Leave::Torn, steps[k]});
          out.push_back({&sc, real, k, Stopping::Leave::Empty, steps[k]});
        }
      }
    }
  }
  return out;
}

std::string caseName(const ::testing::TestParamInfo<CrashCase>& info) {
  const CrashCase& c = info.param;
  static const char* leave[] = {"", "_torn", "_empty"};
  return std::string(c.scenario->name) + (c.realDisk ? "_Disk_" : "_Model_") +
         (c.stopAt < 0 ? std::string("Finished") : std::to_string(c.stopAt) + "_" + stepName(c.step)) +
         leave[int(c.leave)];
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StoreCrash, ::testing::ValuesIn(everyStopPoint()), caseName);

}  // namespace
