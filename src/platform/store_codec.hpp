// How a key-value record is written to disk, shared by the file store and the
// memory store (whose size must match what the file would hold).
//
// A record is one JSON object; each value carries its type so that an int32 3
// comes back as an int32 and not as the double 3.0:
//   {"coins":{"t":"i","v":3}, "mute":{"t":"b","v":true}, "room":{"t":"s","v":"f2"},
//    "time":{"t":"d","v":12.5}, "array":{"t":"l","v":[{"t":"i","v":4}]}}
// A non-finite double is written as the text "nan", "inf" or "-inf".
// Reading also takes bare JSON values, as someone editing the file by hand
// would write them: true/false, whole numbers within int32, other numbers,
// strings and arrays of those. A key written twice keeps its last value.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.hpp"

namespace plat {

using Record = std::map<std::string, eng::Value>;

// The most a saved record may take on disk. A whole game is a few kilobytes;
// anything near this is not a save and is not read.
constexpr std::size_t kMaxRecordBytes = 1 << 20;
// Lists inside lists deeper than this are not a save either.
constexpr int kMaxNesting = 16;

// The encoded record; empty exactly when the record is. Text that is not
// valid UTF-8 is written with replacement characters rather than refused.
std::string encodeRecord(const Record& record);

struct DecodedRecord {
  Record values;                     // every entry that could be read
  std::string unusable;              // why the text holds no record at all; empty when it does
  std::vector<std::string> dropped;  // keys whose values were of no known shape
  bool usable() const { return unusable.empty(); }
};

// Never throws, on any bytes. A record is all or nothing: text that is cut
// short, is not a JSON object, is too big or nested too deep is unusable and
// gives no values, so half a save is never taken for a whole one. Inside a
// sound record, an entry of the wrong shape is dropped and named, the rest
// kept.
DecodedRecord decodeRecord(std::string_view text);

}  // namespace plat
