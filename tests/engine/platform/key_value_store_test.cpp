// Key-value store: values across reopen, strict types, deletes, refused input, flush, bad, foreign and
// unwritable files.
#include "eng/platform/key_value_store.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "eng/core/log.h"
#include "temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Drives the key-value store through real files in temporary folders and checks the values read
// back, the backing chosen and the lines logged. Many tests prepare a file, open the store on it,
// then open it again to see what was really committed. Damaged and foreign files are made from raw
// bytes or plain SQLite calls, unwritable ones are opened in a forked child with fewer rights, and
// a second SQLite connection plays the rival that holds a lock. The store returned here keeps its
// file open until it goes out of scope, so inner scopes decide when it closes.
KeyValueStore OpenOrDie(const fs::path& path) {
  Result<KeyValueStore> store = KeyValueStore::Open(path);
  EXPECT_TRUE(store.Ok());
  return std::move(store).Value();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Databases moved aside in `dir` (their -wal/-shm companions not counted).
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Without this filter a database moved together with its log would count as two, and the tests
    // that expect one moved file would fail.
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("settings.db.corrupt-") && !companion) found.push_back(entry.path());
  }
  return found;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // temp must stay declared before path: members are initialized in declaration order and path is
  // built from temp.
  test::TempDir temp;
  fs::path path = temp / "settings.db";
};

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeSurviveReopen) {
  const std::string json = R"({"upgradedLevels":{"Speed":3,"Money":0}})";
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  const std::string large(std::size_t{200} * 1024, 'z');
  {
    KeyValueStore store = OpenOrDie(path);
    EXPECT_EQ(store.Backing(), StoreBacking::File);
    ASSERT_TRUE(store.SetInt("GOLD", 1250).Ok());
    ASSERT_TRUE(store.SetInt("min", INT_MIN).Ok());
    ASSERT_TRUE(store.SetInt("max", INT_MAX).Ok());
    ASSERT_TRUE(store.SetInt64("big", std::numeric_limits<std::int64_t>::min()).Ok());
    // Widening a float to the double that SQLite stores and narrowing it back is exact, so the
    // check after the reopen can compare with == and needs no tolerance.
    ASSERT_TRUE(store.SetFloat("RatioDiffGameTug", 1.37f).Ok());
    ASSERT_TRUE(store.SetDouble("revenue", 0.1 + 0.2).Ok());
    ASSERT_TRUE(store.SetDouble("inf", -std::numeric_limits<double>::infinity()).Ok());
    // A real with a whole value must stay a real. If the column turned it into the integer 2, a
    // typed read could treat it as a mismatch, as GetFloat does with a stored integer in a later
    // test.
    ASSERT_TRUE(store.SetDouble("whole", 2.0).Ok());
    ASSERT_TRUE(store.SetString("Stats", json).Ok());
    ASSERT_TRUE(store.SetString("empty", "").Ok());
    ASSERT_TRUE(store.SetString("nul", withNul).Ok());
    ASSERT_TRUE(store.SetString("large", large).Ok());
    ASSERT_TRUE(store.SetString("unicode key \xC3\xBC", "\xE2\x9C\x93").Ok());
    // The latest write wins, whatever type it replaces.
    ASSERT_TRUE(store.SetInt("KEY", 1).Ok());
    ASSERT_TRUE(store.SetString("KEY", "three").Ok());
    ASSERT_TRUE(store.SetInt("KEY", 3).Ok());
  }
  // The first store was closed at the end of the scope above, so these reads come from the file
  // and not from anything the writer still held.
  KeyValueStore store = OpenOrDie(path);
  EXPECT_EQ(store.GetInt("GOLD", -1), 1250);
  EXPECT_EQ(store.GetInt("min", 0), INT_MIN);
  EXPECT_EQ(store.GetInt("max", 0), INT_MAX);
  EXPECT_EQ(store.GetInt64("big", 0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(store.GetFloat("RatioDiffGameTug", 0.f), 1.37f);
  EXPECT_EQ(store.GetDouble("revenue", 0.0), 0.1 + 0.2);
  EXPECT_EQ(store.GetDouble("inf", 0.0), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(store.GetDouble("whole", 0.0), 2.0);
  EXPECT_EQ(store.GetString("Stats", ""), json);
  // An empty text is a stored value: getting "" here and not "default" shows it is told apart from
  // an absent key.
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("nul", ""), withNul);
  EXPECT_EQ(store.GetString("large", ""), large);
  EXPECT_EQ(store.GetString("unicode key \xC3\xBC", ""), "\xE2\x9C\x93");
  EXPECT_EQ(store.GetInt("KEY", 0), 3);
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheCallersDefault) {
  KeyValueStore store = OpenOrDie(path);
  LogCapture log;
  EXPECT_EQ(store.GetInt("DataEquipSkinPet", -1), -1);
  // The default 2^40 does not fit in 32 bits, so this also shows that it is not narrowed on its
  // way back.
  EXPECT_EQ(store.GetInt64("x", 1LL << 40), 1LL << 40);
  EXPECT_EQ(store.GetFloat("TimeMovePointPaperHit", 0.5f), 0.5f);
  EXPECT_EQ(store.GetDouble("x", 2.5), 2.5);
  EXPECT_EQ(store.GetString("TimeLoginOpenGift", "never"), "never");
  EXPECT_FALSE(store.HasKey("x"));
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(KeyValueStoreTest, WrongTypeReadGivesDefaultAndWarnsOncePerKey) {
  KeyValueStore store = OpenOrDie(path);
  ASSERT_TRUE(store.SetInt("int", 5).Ok());
  ASSERT_TRUE(store.SetFloat("real", 5.f).Ok());
  ASSERT_TRUE(store.SetString("text", "5").Ok());
  ASSERT_TRUE(store.SetInt64("huge", 1LL << 40).Ok());

  // Six mismatched reads run twice, twelve in all, yet four records are expected, one for each
  // key. The first failing read of a key decides the text: "int" is reported by GetFloat, and the
  // GetString after it adds nothing.
  LogCapture log;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("real", -1), -1);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetDouble("text", -1.0), -1.0);
    EXPECT_EQ(store.GetInt("huge", -1), -1);
  }
  EXPECT_EQ(log.Records().size(), 4u);
  EXPECT_EQ(
      log.Count(
          "KeyValueStore::GetFloat: type mismatch, an integer is stored, returning the default (\"int\")"),
      1);
  EXPECT_EQ(
      log.Count("KeyValueStore::GetInt: type mismatch, a real is stored, returning the default (\"real\")"),
      1);
  EXPECT_EQ(
      log.Count("KeyValueStore::GetInt: type mismatch, a text is stored, returning the default (\"text\")"),
      1);
  // 1LL << 40 is 1099511627776. It is stored as an integer, so the type matches and the range is
  // what refuses it.
  EXPECT_EQ(
      log.Count("KeyValueStore::GetInt: stored integer 1099511627776 is outside the int range, returning the "
                "default (\"huge\")"),
      1);
  // The stored values are untouched by the failed reads.
  EXPECT_EQ(store.GetInt("int", 0), 5);
  EXPECT_EQ(store.GetInt64("huge", 0), 1LL << 40);
  EXPECT_EQ(store.GetString("text", ""), "5");
}

TEST_F(KeyValueStoreTest, DeletesAreCommittedAndSurviveReopen) {
  {
    KeyValueStore store = OpenOrDie(path);
    for (const char* key : {"a", "b", "c"}) ASSERT_TRUE(store.SetInt(key, 1).Ok());
    EXPECT_TRUE(store.HasKey("a"));
    ASSERT_TRUE(store.DeleteKey("a").Ok());
    // Deleting a key that was never stored counts as success.
    ASSERT_TRUE(store.DeleteKey("never-set").Ok());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
  }
  {
    KeyValueStore store = OpenOrDie(path);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.DeleteAll().Ok());
  }
  KeyValueStore store = OpenOrDie(path);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  // DeleteAll empties the store but leaves it usable, so a write afterwards must work as usual.
  ASSERT_TRUE(store.SetInt("b", 2).Ok());
  EXPECT_EQ(store.GetInt("b", 0), 2);
}

TEST_F(KeyValueStoreTest, InvalidKeysAndNaNAreRefusedWithoutChangingTheStore) {
  KeyValueStore store = OpenOrDie(path);
  ASSERT_TRUE(store.SetFloat("ratio", 1.f).Ok());
  // One key for each rule: empty, a NUL inside, and one byte over the limit. The length 6 is
  // needed to carry the bytes after the NUL; without it the key would be the valid "GOLD".
  const std::string badKeys[] = {"", std::string("GOLD\0x", 6),
                                 std::string(KeyValueStore::kMaxKeyBytes + 1, 'k')};
  for (const std::string& key : badKeys) {
    // The trace shows the length because the keys themselves print badly: one is empty, one holds
    // a NUL and one is very long.
    SCOPED_TRACE(key.size());
    LogCapture log;
    EXPECT_FALSE(store.SetInt(key, 1).Ok());
    EXPECT_FALSE(store.SetString(key, "v").Ok());
    EXPECT_FALSE(store.DeleteKey(key).Ok());
    EXPECT_EQ(store.GetInt(key, 7), 7);
    EXPECT_FALSE(store.HasKey(key));
    // Five calls give five records: a refused key is reported on every call, unlike a type
    // mismatch, which is reported once per key.
    EXPECT_EQ(log.Records().size(), 5u);
  }
  LogCapture log;
  Status nan = store.SetFloat("ratio", std::numeric_limits<float>::quiet_NaN());
  ASSERT_FALSE(nan.Ok());
  EXPECT_EQ(nan.ErrorText(), "KeyValueStore::SetFloat: NaN refused (\"ratio\")");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, nan.ErrorText()));
  EXPECT_FALSE(store.SetInt("", 1).Ok());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "KeyValueStore::SetInt: invalid key (\"\"; keys are 1..1024 bytes without NUL)"));
  // The refused NaN must not have replaced the value written at the start.
  EXPECT_EQ(store.GetFloat("ratio", 0.f), 1.f);
}

TEST_F(KeyValueStoreTest, FlushPutsEveryValueIntoTheMainFile) {
  KeyValueStore store = OpenOrDie(path);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(store.SetInt("k" + std::to_string(i), i).Ok());
  ASSERT_TRUE(store.Flush().Ok());
  // A copy of the main file alone, without its write-ahead log, must already hold everything.
  const fs::path copy = temp / "copy.db";
  // The store is still open here, so closing it cannot have moved the log into the main file;
  // Flush has to have done it.
  fs::copy_file(path, copy);
  KeyValueStore copied = OpenOrDie(copy);
  // k0 holds 0 and the default is -1, so a lost row cannot look like the stored zero.
  EXPECT_EQ(copied.GetInt("k0", -1), 0);
  EXPECT_EQ(copied.GetInt("k49", -1), 49);
}

// A store holding enough rows to span many pages, closed cleanly.
void WriteSampleStore(const fs::path& path) {
  // 400 values of 200 bytes are 80000 bytes, close to twenty pages of 4096, which leaves room for
  // the damage done to pages further in. The store closes on return, so callers can edit the file
  // directly.
  KeyValueStore store = OpenOrDie(path);
  for (int i = 0; i < 400; ++i)
    ASSERT_TRUE(store.SetString("key" + std::to_string(i), std::string(200, 'v')).Ok());
}

TEST_F(KeyValueStoreTest, BadFileIsMovedAsideAndReplacedByAnEmptyStore) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*damage)(const fs::path&);
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& p) {
         WriteFile(p, std::string(8192, 'G'));
         // The log beside the bad file must travel with it; its text is looked for next to the
         // moved file further down.
         WriteFile(p.string() + "-wal", "stale log");
       }},
      {"damaged pages",
       [](const fs::path& p) {
         WriteSampleStore(p);
         std::string bytes = ReadFile(p);
         constexpr std::size_t kPage = 4096;
         ASSERT_GT(bytes.size(), 6 * kPage);
         // Overwrites bytes 8192 to 24575, which are pages 3 to 6. The first two pages, with the
         // SQLite header, stay whole, so the file still looks like a database and the damage lies
         // deeper.
         for (std::size_t i = 2 * kPage; i < 6 * kPage; ++i) bytes[i] = static_cast<char>(i * 131);
         WriteFile(p, bytes);
       }},
      {"truncated",
       [](const fs::path& p) {
         WriteSampleStore(p);
         // The header survives in the first half, but pages that the database refers to are gone.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"wrong free-page count",
       [](const fs::path& p) {
         // Every value still reads back; only the integrity check sees that the header's count of
         // free pages (bytes 36..39) is wrong.
         WriteSampleStore(p);
         std::string bytes = ReadFile(p);
         // The count is stored big-endian, so byte 39 is its lowest byte: a count of 0 becomes 3.
         bytes[39] = static_cast<char>(bytes[39] + 3);
         WriteFile(p, bytes);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
         std::string rows;
         EXPECT_EQ(sqlite3_exec(
                       db, "SELECT count(*) FROM entries",
                       [](void* out, int, char** values, char**) {
                         *static_cast<std::string*>(out) = values[0];
                         // A nonzero return would make sqlite3_exec stop and report SQLITE_ABORT.
                         return 0;
                       },
                       &rows, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
         EXPECT_EQ(rows, "400");
       }},
      {"folder in the way", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir / "settings.db";
    c.damage(file);
    // Taken after the damage, since the moved file is expected to hold exactly the damaged bytes.
    // A folder has no bytes to compare, so an empty string stands for it on both sides.
    const std::string original = fs::is_regular_file(file) ? ReadFile(file) : std::string();

    LogCapture log;
    Result<KeyValueStore> store = KeyValueStore::Open(file);
    ASSERT_TRUE(store.Ok());
    EXPECT_EQ(store.Value().Backing(), StoreBacking::File);
    // key0 is in the sample store that most cases start from, so finding it would mean that old
    // content was carried over.
    EXPECT_FALSE(store.Value().HasKey("key0"));
    ASSERT_TRUE(store.Value().SetInt("GOLD", 10).Ok());

    const std::vector<fs::path> moved = MovedAside(dir.Path());
    // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(moved.size(), 1u);
    const fs::path& aside = moved.front();
    EXPECT_EQ(fs::is_regular_file(aside) ? ReadFile(aside) : std::string(), original);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, LogLevel::Error);
    const std::string prefix =
        "KeyValueStore::Open: store unreadable, moved aside and started empty (" + file.string();
    // rfind with position 0 can match at the very start alone, so a result of 0 means "begins with
    // prefix". The reason that follows the prefix differs from case to case and is compared for
    // one case below.
    EXPECT_EQ(log.Records()[0].text.rfind(prefix, 0), 0u) << log.Records()[0].text;
    EXPECT_NE(log.Records()[0].text.find("; now " + aside.string() + ")"), std::string::npos);
    if (c.name == std::string("not a database")) {
      EXPECT_EQ(log.Records()[0].text, prefix + ": file is not a database; now " + aside.string() + ")");
      EXPECT_EQ(ReadFile(aside.string() + "-wal"), "stale log");
    }

    // The fresh store is a normal store from now on: no second recovery, nothing lost.
    store = Error{"closed"};
    // Assigning an error above replaced the store held in the Result and so closed its file. The
    // log is cleared as well, so that the records checked below come from the reopening alone.
    log.Clear();
    KeyValueStore reopened = OpenOrDie(file);
    EXPECT_EQ(reopened.GetInt("GOLD", 0), 10);
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(MovedAside(dir.Path()).size(), 1u);
  }
}

TEST_F(KeyValueStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  // The parent folder does not exist, so SQLite cannot create the file there.
  const fs::path unreachable = temp / "missing-folder" / "settings.db";
  LogCapture log;
  Result<KeyValueStore> store = KeyValueStore::Open(unreachable);
  ASSERT_TRUE(store.Ok());
  EXPECT_EQ(store.Value().Backing(), StoreBacking::Memory);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "KeyValueStore::Open: no file store, values will not persist (" +
                                                unreachable.string() + ": unable to open database file)"));
  ASSERT_TRUE(store.Value().SetString("Stats", "{}").Ok());
  EXPECT_EQ(store.Value().GetString("Stats", ""), "{}");
  // A store in memory has no file to flush to, and Flush still reports success.
  EXPECT_TRUE(store.Value().Flush().Ok());
  EXPECT_FALSE(fs::exists(unreachable));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Runs `body` in a child process that, when this one runs as root, has become the unprivileged user
// (so file permissions apply to it) and ignores the file-size signal; gives what it printed, or a
// failure text when it does not finish within 30 s.
std::string InChild(const std::function<std::string()>& body,
                    std::optional<rlim_t> fileSizeLimit = std::nullopt) {
  // The pipe is made before the fork so that both processes hold it: the child writes the result
  // of body into fds[1] and the parent reads it from fds[0].
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The group must change first, because after setuid the process no longer has the right to
    // change it. A child that cannot drop root exits with 2 and does not run the body with root's
    // rights.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    // By default SIGXFSZ ends the process. Ignored, a write past the limit fails with EFBIG, which
    // the store meets as an ordinary write error.
    signal(SIGXFSZ, SIG_IGN);
    if (fileSizeLimit) {
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    const std::string out = body();
    const ssize_t written = write(fds[1], out.data(), out.size());
    // _exit skips the exit handlers and the flushing of stdio buffers inherited from the parent,
    // which would otherwise run a second time in the child. A short write is reported as 3.
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 3);
  }
  // The parent has to close its copy of the write end, or read would not see the end of the stream
  // after the child exits.
  close(fds[1]);
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{fds[0], POLLIN, 0};
    // poll gets the time left until one fixed deadline, so a child that prints a little now and
    // then cannot stretch the 30 s.
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
      // Without the kill, the waitpid below would wait for a child that may not end.
      kill(pid, SIGKILL);
      out = "child timed out";
      break;
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A killed child did not exit normally, so a timeout reads "child timed out (child failed)".
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (child failed)";
  return out;
}

// Makes `path` the child's own when the child changes user (see InChild).
void GiveToChild(const fs::path& path) {
  // Changing the owner takes root. In other runs the child keeps the parent's user, who already
  // owns the file.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
}

// A store of the player's: day 4, 1980 coins.
void WritePlayerStore(const fs::path& path) {
  // The store closes on return, so the tests can read, copy or lock the file right afterwards.
  KeyValueStore store = OpenOrDie(path);
  ASSERT_TRUE(store.SetInt("GOLD", 1980).Ok());
  ASSERT_TRUE(store.SetString("DataLevel2_0", R"({"displayLevel":4})").Ok());
}

TEST(KeyValueStoreUnwritable, RunsOnAnInMemoryCopyAndLeavesTheFileAsItIs) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& dir, const fs::path& file);
    std::optional<rlim_t> fileSizeLimit;
  };
  const Case cases[] = {
      {"read-only file",
       [](const fs::path&, const fs::path& f) {
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      {"read-only folder",
       [](const fs::path& d, const fs::path& f) {
         // The file itself belongs to the child, so the folder alone stands in the way: SQLite
         // cannot create a log or journal beside the database.
         GiveToChild(f);
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       }},
      {"disk full",
       [](const fs::path& d, const fs::path& f) {
         // Folder and file both belong to the child, which leaves the size limit as the one
         // obstacle. With 4096-byte pages, a write-ahead log holding one page needs 32 + 24 + 4096
         // = 4152 bytes and does not fit.
         GiveToChild(d);
         GiveToChild(f);
       },
       rlim_t{4096}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    // The child may run as another user and must be able to reach the folder; the cases then take
    // away just the right they are about.
    fs::permissions(dir.Path(), fs::perms::all);
    const fs::path file = dir / "settings.db";
    WritePlayerStore(file);
    const std::string before = ReadFile(file);
    c.prepare(dir.Path(), file);

    // The body runs in the child, where a failed EXPECT would not reach this process. It therefore
    // puts everything it saw into one text, with the values on the first line and the log lines
    // after it, and the parent does the checking.
    const std::string seen = InChild(
        [&] {
          LogCapture log;
          Result<KeyValueStore> store = KeyValueStore::Open(file);
          if (!store) return std::string("no store");
          KeyValueStore& s = store.Value();
          const bool written = s.SetInt("KEY", 2).Ok() && s.GetInt("KEY", 0) == 2;
          std::string lines;
          // The level goes in front of the text, so the prefix check below also fails when the
          // line was not logged as an error.
          for (const LogRecord& r : log.Records())
            lines += (r.level == LogLevel::Error ? "E " : "? ") + r.text + "\n";
          return fmt::format("{} {} {} {}\n{}", s.Backing() == StoreBacking::Memory ? "memory" : "file",
                             s.GetInt("GOLD", 0), s.GetString("DataLevel2_0", ""), written, lines);
        },
        c.fileSizeLimit);
    const std::string firstLine = seen.substr(0, seen.find('\n'));
    EXPECT_EQ(firstLine, R"(memory 1980 {"displayLevel":4} true)") << seen;
    // If there is no line break, find gives npos and npos + 1 wraps to 0, so the whole text is
    // kept; "no store" has already failed the first-line check by then.
    const std::string lines = seen.substr(seen.find('\n') + 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_EQ(lines.rfind(
                  "E KeyValueStore::Open: the store cannot be written, running on an in-memory copy; changes "
                  "will not persist (" +
                      file.string(),
                  0),
              0u)
        << lines;
    // The rights come back before the folder is used again, since a user without write permission
    // on it could not delete what it holds.
    fs::permissions(dir.Path(), fs::perms::all);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    for (const fs::directory_entry& e : fs::directory_iterator(dir.Path()))
      EXPECT_FALSE(e.path().filename().string().find(".foreign-") != std::string::npos) << e.path();
  }
}

TEST(KeyValueStoreUnwritable, ALockedStoreIsReadIntoMemory) {
  test::TempDir dir;
  const fs::path file = dir / "settings.db";
  WritePlayerStore(file);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE by itself still lets other connections read. The exclusive locking
  // mode shuts them out too, so the store can neither write nor read in the usual way.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);

  LogCapture log;
  Result<KeyValueStore> store = KeyValueStore::Open(file);
  // The lock is released after Open has returned and before the first ASSERT, so a failing check
  // cannot leave the connection open.
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_TRUE(store.Ok());
  EXPECT_EQ(store.Value().Backing(), StoreBacking::Memory);
  EXPECT_EQ(store.Value().GetInt("GOLD", 0), 1980);
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_NE(log.Records()[0].text.find("running on an in-memory copy"), std::string::npos)
      << log.Records()[0].text;
  EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

// Another program's database, in WAL mode with its log kept (not checkpointed) while `hold` is open.
sqlite3* OtherDatabase(const fs::path& path, std::uint32_t applicationId) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string sql = fmt::format(
      "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; PRAGMA application_id={};"
      "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('not a game "
      "store')",
      static_cast<std::int32_t>(applicationId));
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Normally the last connection to close checkpoints the log and deletes it. With this setting
  // the -wal file stays behind, so the created table may be found in the log and not in the main
  // file. The caller owns the returned connection and closes it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

std::uint32_t StoredApplicationId(const fs::path& path) {
  // SQLite keeps the application id in bytes 68 to 71 of the main file, so the mark is read
  // without opening a connection that could change anything.
  const std::string header = ReadFile(path).substr(68, 4);
  std::uint32_t id = 0;
  // The bytes are big-endian: 0, 0, 0, 7 gives 7. The cast keeps a byte of 0x80 or more from being
  // extended with one bits where char is signed.
  for (const char c : header) id = id << 8 | static_cast<unsigned char>(c);
  return id;
}

TEST(KeyValueStoreMark, ForeignFilesAreMovedAsideAndOurOwnAreKept) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& file);
    int goldAfter;           // what the opened store reads under "GOLD"
    const char* movedLabel;  // what was moved aside, or nullptr
    const char* line;        // start of the one error line, or nullptr for none
  };
  const Case cases[] = {
      {"another program's database", [](const fs::path& f) { sqlite3_close(OtherDatabase(f, 0)); }, 0,
       ".foreign-", "KeyValueStore::Open: not this game's store, moved aside and started empty"},
      {"a store marked by another program",
       [](const fs::path& f) {
         // The table has the same layout as the store's own and even holds GOLD, so the id 7 alone
         // marks it as foreign; reading 5 afterwards would mean that the file had been adopted.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db,
                      "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                      "INSERT INTO entries VALUES('GOLD', 5); PRAGMA application_id=7",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       0, ".foreign-", "KeyValueStore::Open: not this game's store, moved aside and started empty"},
      {"a stray log of another database",
       [](const fs::path& f) {
         WritePlayerStore(f);
         const fs::path other = f.parent_path() / "other.db";
         sqlite3* db = OtherDatabase(other, 0);
         // Copied while the other connection is open and its log is therefore in place. The store
         // beside it is intact, which is why 1980 must survive and just the log is moved.
         fs::copy_file(other.string() + "-wal", f.string() + "-wal");
         sqlite3_close(db);
       },
       1980, ".foreign-log-",
       "KeyValueStore::Open: a write-ahead log of another database lay beside the store; moved aside"},
      {"a store written before stores were marked",
       [](const fs::path& f) {
         // No application id is set, so it is 0 as in the first case. This file has the entries
         // table, though, and is expected to be kept, without a log line.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL; CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) "
                      "WITHOUT ROWID; INSERT INTO entries VALUES('GOLD', 1980)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       1980, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir / "settings.db";
    c.prepare(file);
    {
      LogCapture log;
      KeyValueStore store = OpenOrDie(file);
      EXPECT_EQ(store.Backing(), StoreBacking::File);
      EXPECT_EQ(store.GetInt("GOLD", 0), c.goldAfter);
      ASSERT_EQ(log.Records().size(), c.line ? 1u : 0u);
      if (c.line) {
        EXPECT_EQ(log.Records()[0].text.rfind(c.line, 0), 0u) << log.Records()[0].text;
      }
      // Written into whichever store came out of the opening; the reopening below must find it, so
      // the store has to be writable as well as readable.
      ASSERT_TRUE(store.SetInt("KEY", 3).Ok());
    }
    int moved = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.Path())) {
      const std::string name = e.path().filename().string();
      if (c.movedLabel && name.starts_with(std::string("settings.db") + c.movedLabel)) ++moved;
    }
    // Companion files of a moved database can carry the same label, so the check asks whether
    // something was moved and not how many files.
    EXPECT_EQ(moved > 0, c.movedLabel != nullptr);
    // The store was closed at the end of the scope above, and the mark is expected in the main
    // file itself, including for the store that had none before.
    EXPECT_EQ(StoredApplicationId(file), KeyValueStore::kApplicationId);
    // From now on the store opens quietly with everything in it.
    LogCapture log;
    KeyValueStore reopened = OpenOrDie(file);
    EXPECT_EQ(reopened.GetInt("GOLD", 0), c.goldAfter);
    EXPECT_EQ(reopened.GetInt("KEY", 0), 3);
    EXPECT_TRUE(log.Records().empty());
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A second connection that takes the store's write lock (as another copy of the game would) and
// keeps it until `Release`, or for `holdFor` when that is given.
class WriteLockHolder {
 public:
  explicit WriteLockHolder(const fs::path& file, std::optional<std::chrono::milliseconds> holdFor = {}) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without a write of its own. In WAL mode other
    // connections can go on reading meanwhile.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    if (holdFor) {
      releaser_ = std::thread([this, wait = *holdFor] {
        std::this_thread::sleep_for(wait);
        Release();
      });
    }
  }
  ~WriteLockHolder() {
    // The thread is joined before the connection is closed, since it still uses db_ when it wakes.
    // A holder with a time limit therefore stays in its destructor until that time is over.
    if (releaser_.joinable()) releaser_.join();
    Release();
    sqlite3_close(db_);
  }
  WriteLockHolder(const WriteLockHolder&) = delete;
  WriteLockHolder& operator=(const WriteLockHolder&) = delete;
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    // held_ makes a second call harmless: after a timed release the destructor calls Release again
    // and no second COMMIT is sent. The mutex is there because the two calls come from different
    // threads.
    if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  bool held_ = true;
  std::thread releaser_;
};

class KeyValueStoreWrites : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the store is already open. These two values are the
  // known state that failed writes must leave alone.
  void SetUp() override {
    ASSERT_TRUE(store.SetInt("GOLD", 100).Ok());
    ASSERT_TRUE(store.SetInt("SeasonPrize", 0).Ok());
  }
  // The order matters both ways: file needs temp and store needs file, and on destruction the
  // store closes before the folder object goes.
  test::TempDir temp;
  fs::path file = temp / "settings.db";
  KeyValueStore store = OpenOrDie(file);
};

TEST_F(KeyValueStoreWrites, AWriteWaitsForABriefLockAndFailsCleanlyUnderALongOne) {
  {
    // Released well within the store's wait: the write goes through.
    WriteLockHolder brief(file, std::chrono::milliseconds(150));
    // The lock goes away after 150 ms, so this call succeeds just when the store waits for a busy
    // database instead of giving up at once.
    EXPECT_TRUE(store.SetInt("GOLD", 150).Ok());
  }
  EXPECT_EQ(store.GetInt("GOLD", 0), 150);

  {
    // Without a time the lock lasts until the end of this scope, so the writes below run out of
    // patience.
    WriteLockHolder held(file);
    LogCapture log;
    const Status failed = store.SetInt("GOLD", 999);
    ASSERT_FALSE(failed.Ok()) << "a write that did not happen must not be reported as done";
    EXPECT_NE(failed.ErrorText().find("write failed (\"GOLD\""), std::string::npos) << failed.ErrorText();
    EXPECT_TRUE(log.Contains(LogLevel::Error, failed.ErrorText()));
    EXPECT_EQ(store.GetInt("GOLD", 0), 150) << "the value from before the failed write";
    // The statuses inside are dropped on purpose: the group's own status has to tell the caller
    // that nothing was kept.
    const Status together = store.WriteTogether([&] {
      (void)store.SetInt("GOLD", 1000);
      (void)store.SetInt("SeasonPrize", 1);
    });
    EXPECT_FALSE(together.Ok());
  }
  // Once the other connection is gone the store writes again, and nothing of the failed writes is in it.
  EXPECT_TRUE(store.SetInt("KEYS", 2).Ok());
  // Another connection, opened while the first store is still in use, sees what was committed and
  // not what that store may hold in memory. GOLD must be 150, neither 999 nor 1000.
  KeyValueStore reopened = OpenOrDie(temp / "settings.db");
  EXPECT_EQ(reopened.GetInt("GOLD", 0), 150);
  EXPECT_EQ(reopened.GetInt("SeasonPrize", -1), 0);
  EXPECT_EQ(reopened.GetInt("KEYS", 0), 2);
}

TEST_F(KeyValueStoreWrites, WritesMadeTogetherAreKeptTogetherOrNotAtAll) {
  struct Case {
    const char* name;
    // The key of the write between the two good ones; empty is refused.
    const char* middleKey;
    bool nested;
    bool kept;
  };
  // The same writes run directly and inside a second group, to show that nesting changes neither
  // outcome.
  for (const Case& c :
       {Case{"all good", "Stats", false, true}, Case{"one refused", "", false, false},
        Case{"nested, all good", "Stats", true, true}, Case{"nested, one refused", "", true, false}}) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so each starts from the same values. Otherwise the 1620 kept by
    // "all good" would still be there when the next case expects 100.
    ASSERT_TRUE(store.SetInt("GOLD", 100).Ok());
    ASSERT_TRUE(store.SetInt("SeasonPrize", 0).Ok());
    ASSERT_TRUE(store.DeleteKey("Stats").Ok());
    LogCapture log;
    // The refused write sits between two good ones, so both directions are tested: the one before
    // it must be undone and the one after it must not slip through.
    const auto writes = [&] {
      (void)store.SetInt("GOLD", 1620);
      (void)store.SetString(c.middleKey, "{}");
      (void)store.SetInt("SeasonPrize", 1);
    };
    // The inner group's status is thrown away in the nested cases, so the outer group must learn
    // of the failure without help from its body.
    const Status done = c.nested ? store.WriteTogether([&] { (void)store.WriteTogether(writes); })
                                 : store.WriteTogether(writes);
    EXPECT_EQ(done.Ok(), c.kept);
    KeyValueStore reopened = OpenOrDie(temp / "settings.db");
    EXPECT_EQ(reopened.GetInt("GOLD", 0), c.kept ? 1620 : 100);
    EXPECT_EQ(reopened.GetInt("SeasonPrize", -1), c.kept ? 1 : 0);
    if (!c.kept) {
      EXPECT_TRUE(
          log.Contains(LogLevel::Error, "KeyValueStore::WriteTogether: 1 write(s) failed, none kept"));
    }
    // The store goes on writing one value at a time afterwards.
    EXPECT_TRUE(store.SetInt("KEYS", 1).Ok());
    // A second connection sees this value just when it was committed on its own; a transaction
    // left open by the group would hide it.
    EXPECT_EQ(OpenOrDie(temp / "settings.db").GetInt("KEYS", 0), 1);
  }
}

}  // namespace
}  // namespace eng
