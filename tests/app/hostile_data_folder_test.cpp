// Every file the game reads from its data folder, made hostile one at a time: the game must say what
// was wrong, carry on with defaults, play a level, and start again (no crash loop).
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "run_game.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// How a file is spoilt.
enum class Spoil {
  Empty,
  Garbage,
  Truncated,
  Huge,
  DeeplyNested,
  WrongTypes,
  OddNumbers,
  BadUtf8,
  Directory
};

struct Case {
  const char* file;  ///< path inside the data folder
  Spoil spoil;
  const char* complaint;  ///< what a warning or error line must mention (a regular expression), if anything
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.file;
}

std::string Name(const testing::TestParamInfo<Case>& info) {
  static const char* kSpoils[] = {"Empty",      "Garbage",    "Truncated", "Huge",     "DeeplyNested",
                                  "WrongTypes", "OddNumbers", "BadUtf8",   "Directory"};
  std::string file = info.param.file;
  for (char& c : file) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return file + "_" + kSpoils[static_cast<int>(info.param.spoil)];
}

/// A JSON object of the file's usual shape, for truncating and for wrong types.
std::string Typical(const std::string& file) {
  if (file == "services.json") return R"({"simulateOffline":false,"ads":{"fillRate":1,"loadSeconds":1}})";
  if (file == "identity.json")
    return R"({"appPackageIdentifier":"com.example.recess","appOpenAdUnitIds":["a","b"]})";
  if (file == "notifications.json") return R"({"channels":[],"nextId":2,"notifications":[]})";
  return R"({"active":{"time_show_inter":"30"},"fetched":null,"recentFetches":["2026-12-31T02:44:37Z"]})";
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void SpoilFile(const fs::path& path, Spoil spoil) {
  const std::string name = path.filename().string();
  const bool store = name == "settings.db";
  switch (spoil) {
    case Spoil::Empty:
      return Write(path, "");
    case Spoil::Garbage:
      return Write(path, std::string("\x7f\x13 not what it should be \xff\x00\x01", 28));
    case Spoil::Truncated: {
      if (store) {
        // A real store cut off in the middle of its first page.
        return Write(path, std::string("SQLite format 3\0\x10\0\x02\x02\0\x40\x20\x20", 24));
      }
      const std::string typical = Typical(name);
      return Write(path, typical.substr(0, typical.size() / 2));
    }
    case Spoil::Huge: {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      const std::string block(1 << 20, store ? '\x01' : ' ');
      if (!store) out << "{\"a\":\"";
      for (int i = 0; i < 100; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
      if (!store) out << "\"}";
      return;
    }
    case Spoil::DeeplyNested:
      return Write(path, "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    case Spoil::WrongTypes: {
      std::string typical = Typical(name);
      // Every value becomes an array of nulls: keys are right, kinds are wrong.
      return Write(path, std::regex_replace(typical, std::regex(R"(:(\{[^}]*\}|\[[^\]]*\]|"[^"]*"|[^,}]+))"),
                                            ":[null]"));
    }
    case Spoil::OddNumbers:
      return Write(path,
                   R"({"simulateOffline":1e999,"ads":{"fillRate":NaN,"loadSeconds":-1e308},"nextId":)"
                   R"(99999999999999999999,"channels":-0,"active":{"x":1e400},"recentFetches":[1e309]})");
    case Spoil::BadUtf8:
      return Write(path, "{\"appPackageIdentifier\":\"\xc3\x28\xa0\xa1\",\"\xed\xa0\x80\":\"\xf8\x88\"}");
    case Spoil::Directory:
      fs::create_directories(path / "inside");
      Write(path / "inside" / "x", "x");
      return;
  }
}

class HostileDataFolder : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("recess-hostile-" + std::to_string(::getpid()) + "-" + Name({GetParam(), 0}));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_ / "data", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  fs::path Data() const { return root_ / "data"; }
  /// A played level from the lobby: start-up, lobby, PLAY, a level, the end screen, back.
  test::GameRun PlayOneLevel(const std::string& tag) {
    return test::RunGame({"--headless", "--seed", "2", "--autoplay", "--levels", "1", "--seconds", "600",
                          "--data-dir", Data().string(), "--log-level", "warning"},
                         root_ / (tag + ".log"), std::chrono::seconds(240));
  }
  fs::path root_;
};

TEST_P(HostileDataFolder, TheGameSaysWhatWasWrongAndPlaysOnTwice) {
  const Case& c = GetParam();
  const fs::path file = Data() / c.file;
  SpoilFile(file, c.spoil);

  const test::GameRun first = PlayOneLevel("first");
  ASSERT_EQ(first.status, 0) << first.output.substr(0, 4000);
  EXPECT_NE(first.output.find("\"ok\":true"), std::string::npos) << first.output.substr(0, 4000);
  if (c.complaint != nullptr) {
    EXPECT_TRUE(std::regex_search(
        first.output, std::regex(std::string(R"(\[(warning|error)\][^\n]*()") + c.complaint + ")")))
        << "no warning or error names the spoilt file:\n"
        << first.output.substr(0, 4000);
  }
  // An empty file is what SQLite itself makes for a new database: nothing to keep aside.
  if (std::string(c.file) == "settings.db" && c.spoil != Spoil::Directory && c.spoil != Spoil::Empty) {
    // The spoilt store is kept aside, never deleted.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(Data())) {
      if (entry.path().filename().string().rfind("settings.db.", 0) == 0 &&
          entry.path().extension() != ".db-wal") {
        kept = kept || entry.path().filename().string().find("-wal") == std::string::npos;
      }
    }
    EXPECT_TRUE(kept) << "the bad store was not kept aside";
  }

  const test::GameRun second = PlayOneLevel("second");
  ASSERT_EQ(second.status, 0) << second.output.substr(0, 4000);
  EXPECT_NE(second.output.find("\"ok\":true"), std::string::npos) << second.output.substr(0, 4000);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const struct {
    const char* file;
    const char* complaint;
  } jsonFiles[] = {
      {"services.json", "services.json|service stand-in settings"},
      {"identity.json", "identity.json|identity settings"},
      {"remote_config_state.json", "remote_config_state.json|LocalRemoteConfig"},
      {"notifications.json", "notifications.json|LocalNotifications|notification"},
  };
  for (const auto& f : jsonFiles) {
    for (Spoil s : {Spoil::Empty, Spoil::Garbage, Spoil::Truncated, Spoil::Huge, Spoil::DeeplyNested,
                    Spoil::WrongTypes, Spoil::OddNumbers, Spoil::BadUtf8, Spoil::Directory}) {
      cases.push_back({f.file, s, f.complaint});
    }
  }
  for (Spoil s : {Spoil::Garbage, Spoil::Truncated, Spoil::Huge, Spoil::Directory}) {
    cases.push_back({"settings.db", s, "settings.db|KeyValueStore"});
  }
  cases.push_back({"settings.db", Spoil::Empty, nullptr});
  cases.push_back({"cache", Spoil::Garbage, "cache|NavMesh"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, HostileDataFolder, testing::ValuesIn(Cases()), Name);

// A data folder the game may not write to at all: it plays on memory and says so (not as root, whom
// permissions do not stop).
TEST(HostileDataFolderAccess, AReadOnlyFolderPlaysOnMemoryAndSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const fs::path root = fs::temp_directory_path() / ("recess-readonly-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
  const test::GameRun run =
      test::RunGame({"--headless", "--seed", "2", "--autoplay", "--levels", "1", "--seconds", "600",
                     "--data-dir", root.string(), "--log-level", "warning"},
                    fs::temp_directory_path() / ("recess-readonly-" + std::to_string(::getpid()) + ".log"),
                    std::chrono::seconds(240));
  fs::permissions(root, fs::perms::owner_all);
  fs::remove_all(root);
  EXPECT_EQ(run.status, 0) << run.output.substr(0, 4000);
  EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\[(warning|error)\])")))
      << run.output.substr(0, 4000);
}

}  // namespace
