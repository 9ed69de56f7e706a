// A store written by a process killed with SIGKILL at random moments stays intact, keeps every
// value the writer had seen committed, and never keeps half of the writes it made together.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "eng/core/log.h"
#include "eng/platform/key_value_store.h"
#include "temp_dir.h"

extern char** environ;

namespace eng {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the database file says, read with plain SQLite so the store's own recovery cannot hide damage.
struct FileState {
  std::string integrity;
  std::int64_t counter = 0;
  // Written in the same transaction as the counter, so always equal to it.
  std::int64_t paired = 0;
};

std::int64_t StoredInt(sqlite3* db, const char* key) {
  sqlite3_stmt* statement = nullptr;
  std::int64_t value = 0;
  if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr) ==
          SQLITE_OK &&
      sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  return value;
}

FileState Inspect(const fs::path& path) {
  FileState state;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    state.integrity = std::string("open failed: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return state;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      state.integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
  }
  sqlite3_finalize(statement);
  state.counter = StoredInt(db, "counter");
  state.paired = StoredInt(db, "paired");
  sqlite3_close(db);
  return state;
}

FileState InspectCopy(const fs::path& path, const fs::path& copy) {
  // The shared-memory index is rebuilt from the log, so only the file and its log are copied.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix);
  for (const char* suffix : {"", "-wal"}) {
    if (fs::exists(path.string() + suffix)) fs::copy_file(path.string() + suffix, copy.string() + suffix);
  }
  return Inspect(copy);
}

// One run of the writer: every value it reported before it was killed.
struct WriterRun {
  std::vector<std::int64_t> reported;
  bool killedBySigkill = false;
};

// Collects complete lines from `buffer` into `out`, keeping a trailing partial line.
void TakeLines(std::string& buffer, std::vector<std::int64_t>& out) {
  std::size_t end;
  while ((end = buffer.find('\n')) != std::string::npos) {
    out.push_back(std::stoll(buffer.substr(0, end)));
    buffer.erase(0, end + 1);
  }
}

// Kills the writer `lifetime` after its start, or, with `fromFirstValue`, after it reported its first
// value (so the kill lands inside the write loop however slow the start is on a loaded machine).
WriterRun RunWriterFor(const fs::path& store, std::chrono::microseconds lifetime, bool fromFirstValue) {
  WriterRun run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string program = RECESS_KILL_WRITER;
  std::string storeArg = store.string();
  char* argv[] = {program.data(), storeArg.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    ADD_FAILURE() << "cannot start " << program;
    return run;
  }

  std::string buffer;
  char chunk[4096];
  // Waiting for a first value never takes longer than this.
  Clock::time_point killAt = Clock::now() + (fromFirstValue ? std::chrono::seconds(20) : lifetime);
  bool counting = !fromFirstValue;
  for (Clock::time_point now = Clock::now(); now < killAt; now = Clock::now()) {
    pollfd readable{fds[0], POLLIN, 0};
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now).count();
    if (poll(&readable, 1, static_cast<int>(waitMs)) <= 0) continue;
    const ssize_t got = read(fds[0], chunk, sizeof chunk);
    if (got <= 0) break;  // the writer died by itself
    buffer.append(chunk, static_cast<std::size_t>(got));
    if (!counting && buffer.find('\n') != std::string::npos) {
      counting = true;
      killAt = Clock::now() + lifetime;
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.killedBySigkill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // Lines written before the kill are still in the pipe.
  for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;)
    buffer.append(chunk, static_cast<std::size_t>(got));
  close(fds[0]);
  TakeLines(buffer, run.reported);
  return run;
}

TEST(KeyValueStoreKill, CommittedValuesSurviveSigkillAtRandomMoments) {
  test::TempDir temp;
  const fs::path path = temp / "settings.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // From before the writer has opened the store to well into its write loop.
  std::uniform_int_distribution<int> lifetimeUs(0, 60'000);

  constexpr int kKills = 25;
  std::int64_t lastReported = 0;
  int runsThatWrote = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every other round counts from the first value, so half the kills land inside the write loop.
    const WriterRun run = RunWriterFor(path, std::chrono::microseconds(lifetimeUs(random)), round % 2 == 1);
    ASSERT_TRUE(run.killedBySigkill) << "the writer stopped by itself";
    if (!run.reported.empty()) {
      ++runsThatWrote;
      // The writer continues from what the file held, so nothing it reported was lost before.
      EXPECT_EQ(run.reported.front(), lastReported + 1);
      for (std::size_t i = 1; i < run.reported.size(); ++i)
        ASSERT_EQ(run.reported[i], run.reported[i - 1] + 1);
      lastReported = run.reported.back();
    }
    if (!fs::exists(path)) continue;  // killed before the file was created
    // Inspect a copy so that the next writer meets the file exactly as the kill left it, log included.
    const FileState state = InspectCopy(path, temp / "inspected.db");
    ASSERT_EQ(state.integrity, "ok");
    ASSERT_EQ(state.paired, state.counter) << "two writes made together were committed apart";
    ASSERT_GE(state.counter, lastReported);
    // At most the one value committed but not yet reported when the kill came.
    ASSERT_LE(state.counter, lastReported + 1);
    lastReported = state.counter;
  }
  EXPECT_GE(runsThatWrote, kKills / 2);

  LogCapture log;
  KeyValueStore store = std::move(KeyValueStore::Open(path)).Value();
  EXPECT_EQ(store.Backing(), StoreBacking::File);
  EXPECT_EQ(store.GetInt64("counter", -1), lastReported);
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
}

}  // namespace
}  // namespace eng
