/*
 * Holds the store in memory to the behaviour of the file store: flush makes values durable, clear
 * is durable by itself, and names are separate. reopenAll plays the part of a new process by
 * returning each store to its last flushed state.
 */
#include <gtest/gtest.h>

#include "platform/file_storage.hpp"
#include "platform/headless/headless_log.hpp"
#include "platform/headless/memory_storage.hpp"
#include "temp_dir.hpp"

namespace {

using eng::Value;

TEST(MemoryStorage, ReopenDropsWhatWasNeverFlushed) {
  plat::MemoryStorage storage;
  auto& s = storage.open("trelvane");
  s.set("a", Value(int32_t(1)));
  ASSERT_TRUE(s.flush());
  s.set("a", Value(int32_t(2)));
  s.set("b", Value(true));
  EXPECT_EQ(s.get("a"), Value(int32_t(2)));
  storage.reopenAll();
  // Both kinds of unflushed change are undone: the overwrite goes back from 2 to 1, and the new
  // key disappears.
  EXPECT_EQ(s.all(), (plat::Record{{"a", Value(int32_t(1))}}));
}

TEST(MemoryStorage, ClearIsDurableAtOnce) {
  plat::MemoryStorage storage;
  auto& s = storage.open("trelvane");
  s.set("a", Value(int32_t(1)));
  ASSERT_TRUE(s.flush());
  s.clear();
  // No flush comes between clear and this call, so clear must also wipe the flushed copy.
  storage.reopenAll();
  EXPECT_TRUE(s.all().empty());
  EXPECT_EQ(s.sizeBytes(), 0u);
}

TEST(MemoryStorage, SizeMatchesTheFileStore) {
  testing_platform::TempDir dir;
  plat::MemoryStorage memory;
  plat::HeadlessLog log;
  plat::FileStorage files(dir.path(), log);
  // Runs identical steps on both stores. Neither is flushed, so the file store's size comes from
  // its values, not from a file.
  for (eng::KeyValueStore* s : {&memory.open("t"), &files.open("t")}) {
    EXPECT_EQ(s->sizeBytes(), 0u);
    s->set("room", Value("f3"));
    s->set("list", Value(eng::ValueList{Value(int32_t(3)), Value(1.5)}));
  }
  EXPECT_GT(memory.open("t").sizeBytes(), 0u);
  // Equal sizes for a string, an integer and a double in a list mean that both count the same
  // encoded text.
  EXPECT_EQ(memory.open("t").sizeBytes(), files.open("t").sizeBytes());
}

TEST(MemoryStorage, NamesAreSeparateStores) {
  plat::MemoryStorage storage;
  storage.open("a").set("k", Value(true));
  EXPECT_FALSE(storage.open("b").get("k"));
  EXPECT_EQ(&storage.open("a"), &storage.open("a"));
}

}  // namespace
