// Reading JSON from outside: size and depth limits, range-checked members and capped file reads.
#include "eng/platform/json_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

#include "eng/core/log.h"
#include "eng/platform/capped_file.h"
#include "temp_dir.h"

namespace eng {
namespace {

// Checks the limits on JSON that comes from outside the program and what is logged when they are
// passed. The parser tests compare texts with an expected outcome and log line, the member tests
// look for the caller's fallback, and the file tests write real files of chosen sizes into a
// temporary folder. Nested feeds the depth limit with as many closing as opening brackets, so
// depth 2 gives "[[]]".
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReader, RefusesTextsOverTheLimitsWithOneLineAndParsesTheRest) {
  struct Row {
    const char* name;
    std::string text;
    bool parsed;
    const char* line;  // the one error line, or nullptr for none
  };
  // The size rows count their quotes: 2^20 - 2 letters plus two quotes are exactly 1048576 bytes
  // and pass, while 2^20 letters plus two quotes are 1048578 and fail.
  const Row rows[] = {
      {"object", R"({"a":[1,{"b":2}]})", true, nullptr},
      {"64 deep", Nested(64), true, nullptr},
      {"65 deep", Nested(65), false, "ReadJson: the test input is nested deeper than 64 levels; ignored"},
      // The crash-loop input: a remote value nested far deeper than any stack allows to be written out.
      {"100000 deep", Nested(100000), false,
       "ReadJson: the test input is nested deeper than 64 levels; ignored"},
      {"brackets inside texts do not count", "[\"" + std::string(200, '[') + "\\\"[\"]", true, nullptr},
      {"1 MiB", "\"" + std::string((1u << 20) - 2, 'x') + "\"", true, nullptr},
      {"over 1 MiB", "\"" + std::string(1u << 20, 'x') + "\"", false,
       "ReadJson: the test input is 1048578 bytes, over the 1048576-byte limit; ignored"},
      {"not JSON", "{\"a\":", false, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LogCapture log;
    const auto j = ParseJson(r.text, "test input");
    EXPECT_EQ(j.has_value(), r.parsed);
    // ASSERT ends the test on a missing record, because Records()[0] is read next.
    ASSERT_EQ(log.Records().size(), r.line ? 1u : 0u);
    if (r.line) {
      EXPECT_EQ(log.Records()[0].level, LogLevel::Error);
      EXPECT_EQ(log.Records()[0].text, r.line);
    }
  }
  // Valid JSON whose root is an array is still refused when an object is asked for.
  EXPECT_FALSE(ParseJsonObject("[1]", "test input"));
  EXPECT_TRUE(ParseJsonObject("{}", "test input"));
}

TEST(JsonReader, IntMembersOutsideTheirRangeAreUnreadable) {
  struct Row {
    const char* text;
    int lo;
    int hi;
    int want;
  };
  // The fallback is -1, which lies outside 1..10 and so cannot pass for a value in those rows. The
  // upper bound belongs to the range: 2147483647 is accepted with hi at INT_MAX, while 2147483648
  // gives -1.
  const Row rows[] = {
      {R"({"n":7})", 1, 10, 7},
      {R"({"n":2147483647})", 1, INT_MAX, INT_MAX},
      {R"({"n":2147483648})", INT_MIN, INT_MAX, -1},
      {R"({"n":-2147483649})", INT_MIN, INT_MAX, -1},
      {R"({"n":18446744073709551615})", INT_MIN, INT_MAX, -1},
      {R"({"n":1e10})", INT_MIN, INT_MAX, -1},
      {R"({"n":3.5})", INT_MIN, INT_MAX, -1},
      {R"({"n":0})", 1, 10, -1},
      {R"({"n":11})", 1, 10, -1},
      {R"({"n":"5"})", 1, 10, -1},
      {R"({"m":5})", 1, 10, -1},
      {R"([5])", 1, 10, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(IntMember(nlohmann::json::parse(r.text), "n", -1, r.lo, r.hi), r.want);
  }
  EXPECT_TRUE(BoolMember(nlohmann::json::parse(R"({"b":true})"), "b", false));
  // The number 1 does not count as true; the fallback comes back.
  EXPECT_FALSE(BoolMember(nlohmann::json::parse(R"({"b":1})"), "b", false));
}

TEST(CappedFile, ReadsUpToTheCapAndRefusesBiggerFilesWithOneLine) {
  test::TempDir dir;
  // The stream is closed when the lambda returns, so the bytes are in the file before the returned
  // path is read.
  const auto write = [&](const std::string& name, std::size_t bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out << std::string(bytes, 'x');
    return dir / name;
  };
  LogCapture log;
  EXPECT_EQ(ReadCappedFile(write("small.json", 10), "small")->size(), 10u);
  EXPECT_EQ(ReadCappedFile(write("max.json", kMaxDataFileBytes), "max")->size(), kMaxDataFileBytes);
  EXPECT_FALSE(ReadCappedFile(dir / "absent.json", "absent"));
  // An absent file gives no value and no log line, unlike the oversized file below.
  EXPECT_TRUE(log.Records().empty());

  EXPECT_FALSE(ReadCappedFile(write("big.json", kMaxDataFileBytes + 1), "services"));
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].text,
            "ReadCappedFile: the services file is 1048577 bytes, over the 1048576-byte limit; ignored");
  log.Clear();
  std::filesystem::create_directory(dir / "folder.json");
  EXPECT_FALSE(ReadCappedFile(dir / "folder.json", "folder"));
  EXPECT_EQ(log.Records().size(), 1u);
  log.Clear();
  // big.json is still there from the check above; the object reader refuses it too, again with a
  // single line.
  EXPECT_FALSE(ReadJsonObjectFile(dir / "big.json", "services"));
  EXPECT_EQ(log.Records().size(), 1u);
}

}  // namespace
}  // namespace eng
