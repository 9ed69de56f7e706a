// Data folder: which source wins, creation, and refusal of child paths that could leave the folder.
#include "eng/platform/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "eng/core/log.h"
#include "temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, ResolvesExplicitThenXdgThenHome) {
  // An explicit folder is taken as it is, XDG gets "recess" appended, and HOME gets
  // ".local/share/recess". The explicit path is also normalised, with its trailing slash kept,
  // since paths with and without one compare unequal. A relative explicit path is resolved against
  // the current folder, unlike a relative XDG one.
  struct Case {
    DataFolderSources sources;
    fs::path expected;
  };
  const Case cases[] = {
      {{"/srv/recess-data", "/xdg", "/home/p"}, "/srv/recess-data"},
      {{"/srv/a/../b/", "/xdg", "/home/p"}, "/srv/b/"},
      {{"", "/xdg", "/home/p"}, "/xdg/recess"},
      // A relative XDG_DATA_HOME is invalid and must be ignored rather than resolved against the cwd.
      {{"", "relative/xdg", "/home/p"}, "/home/p/.local/share/recess"},
      {{"", "", "/home/p"}, "/home/p/.local/share/recess"},
      {{"data", "/xdg", "/home/p"}, fs::current_path() / "data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.string());
    Result<fs::path> path = DataFolder::ResolvePath(c.sources);
    ASSERT_TRUE(path.Ok()) << path.ErrorText();
    EXPECT_EQ(path.Value(), c.expected);
  }
}

TEST(DataFolder, NoUsableSourceFailsWithLogLine) {
  LogCapture log;
  Result<DataFolder> folder = DataFolder::Open({"", "relative", ""});
  ASSERT_FALSE(folder.Ok());
  const std::string text =
      "DataFolder::ResolvePath: no data folder (no --data-dir, XDG_DATA_HOME and HOME unset or relative)";
  // Open hands on the error of ResolvePath unchanged, so the text names that function.
  EXPECT_EQ(folder.ErrorText(), text);
  EXPECT_TRUE(log.Contains(LogLevel::Error, text));
}

TEST(DataFolder, OpenCreatesMissingParentsAndRefusesAFile) {
  test::TempDir temp;
  // Neither xdg nor deep exists yet, so Open has to create three levels, with "recess" as the
  // last.
  Result<DataFolder> folder = DataFolder::Open({"", (temp / "xdg/deep").string(), ""});
  ASSERT_TRUE(folder.Ok()) << folder.ErrorText();
  EXPECT_EQ(folder.Value().Root(), temp / "xdg/deep/recess");
  EXPECT_TRUE(fs::is_directory(folder.Value().Root()));

  // The temporary stream closes at the end of the statement, so the file is on disk before Open
  // tries to use its path as a folder.
  std::ofstream(temp / "plain-file") << "x";
  LogCapture log;
  Result<DataFolder> onFile = DataFolder::Open({(temp / "plain-file").string(), "", ""});
  ASSERT_FALSE(onFile.Ok());
  EXPECT_EQ(onFile.ErrorText(), "DataFolder::Open: cannot create folder (" + (temp / "plain-file").string() +
                                    ": Not a directory)");
  EXPECT_TRUE(log.Contains(LogLevel::Error, onFile.ErrorText()));
}

TEST(DataFolder, ChildRefusesPathsThatAreNotPlainRelativeNames) {
  test::TempDir temp;
  Result<DataFolder> folder = DataFolder::Open({temp.Path().string(), "", ""});
  ASSERT_TRUE(folder.Ok());
  // Any "." or ".." component is refused, even in "a/..", which would not leave the folder. The
  // NUL case passes its length, as the text would otherwise end after "a". A name of 256 bytes is
  // one more than the longest accepted below.
  const std::string rejected[] = {
      "",
      "/etc/passwd",
      "..",
      "../x",
      "a/../../x",
      "a/..",
      ".",
      "./a",
      "a/./b",
      "a//b",
      "a/",
      "//a",
      "..a/../..",
      std::string("a\0b", 3),
      std::string(256, 'n'),
      std::string(DataFolder::kMaxChildBytes / 2, 'a') + "/" +
          std::string(DataFolder::kMaxChildBytes / 2, 'b'),
  };
  for (const std::string& child : rejected) {
    SCOPED_TRACE(child);
    LogCapture log;
    Result<fs::path> path = folder.Value().Child(child);
    EXPECT_FALSE(path.Ok());
    EXPECT_FALSE(DataFolder::IsSafeChild(child));
    // Both Child and IsSafeChild have run by now, so a single record means that only Child logs.
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, LogLevel::Warning);
  }
  LogCapture log;
  EXPECT_FALSE(folder.Value().Child("../escape").Ok());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DataFolder::Child: rejected unsafe path (\"../escape\")"));

  // Dots count only when they form a whole component, so "..hidden" and "a..b" are ordinary names.
  const std::string accepted[] = {"settings.db", "AppPromotion/Image/com.maker.game_7", "..hidden", "a..b",
                                  std::string(255, 'n')};
  for (const std::string& child : accepted) {
    SCOPED_TRACE(child);
    Result<fs::path> path = folder.Value().Child(child);
    ASSERT_TRUE(path.Ok());
    EXPECT_EQ(path.Value(), folder.Value().Root() / child);
  }
}

TEST(DataFolder, ChildFolderCreatesNestedFoldersInside) {
  test::TempDir temp;
  Result<DataFolder> folder = DataFolder::Open({temp.Path().string(), "", ""});
  ASSERT_TRUE(folder.Ok());
  Result<fs::path> images = folder.Value().ChildFolder("AppPromotion/Image");
  ASSERT_TRUE(images.Ok()) << images.ErrorText();
  EXPECT_TRUE(fs::is_directory(temp / "AppPromotion/Image"));

  LogCapture log;
  EXPECT_FALSE(folder.Value().ChildFolder("../outside").Ok());
  // This is where "../outside" would land, so the refusal must come before anything is created.
  EXPECT_FALSE(fs::exists(temp.Path().parent_path() / "outside"));
}

}  // namespace
}  // namespace eng
