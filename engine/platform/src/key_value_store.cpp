// Key-value store on SQLite in WAL mode: cached statements, strict types, recovery from bad files.
//
// [SECTION] SQLite handles and helpers
// [SECTION] Connection setup
// [SECTION] Recovery (moving a bad file aside)
// [SECTION] Reads
// [SECTION] Writes
#include "eng/platform/key_value_store.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <variant>

#include "eng/core/assert.h"
#include "eng/core/log.h"
#include "log_text.h"

namespace eng {
namespace {

// [SECTION] SQLite handles and helpers

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a cached statement when a call is done with it, whatever path it leaves by.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// A value as it is bound for a write; the text is only borrowed for the call.
using BoundValue = std::variant<std::int64_t, double, std::string_view>;

// Why a connection could not be set up: the SQLite result code, its message, and what it says about
// the file.
enum class FailureKind {
  Unwritable,  // the file may be sound but cannot be written now (read-only, locked, full, no folder)
  Damaged,     // not a database, or it fails its integrity check
  Foreign,     // a sound database that is not a store of ours
  StrayLog,    // our store, read through a write-ahead log that belongs to another database
};
struct SqliteFailure {
  int code = SQLITE_OK;
  std::string reason;
  FailureKind kind = FailureKind::Unwritable;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO entries(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM entries";

// Lets a locked file (another copy of the game starting up, a checkpoint) clear before failing.
constexpr int kBusyTimeoutMs = 1000;

const char* TypeName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty text must stay an empty text.
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// Runs `sql` and keeps the first column of its first row in `firstRow` (when given).
int Execute(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
  auto keepFirst = [](void* out, int columns, char** values, char**) -> int {
    auto* text = static_cast<std::string*>(out);
    if (text && text->empty() && columns > 0 && values[0]) *text = values[0];
    return 0;
  };
  return sqlite3_exec(db, sql, keepFirst, firstRow, nullptr);
}

// Only these codes say that the file's contents are bad; any other failure (permissions, locks, a full
// disk, I/O) leaves the file as it is.
FailureKind KindOf(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? FailureKind::Damaged
                                                               : FailureKind::Unwritable;
}

// The application id in the header of the database file itself, read without SQLite (so a
// write-ahead log beside it does not change what is seen). Nothing when the file has no header.
std::optional<std::uint32_t> FileApplicationId(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  unsigned char header[100];
  const std::size_t read = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (read != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
  return std::uint32_t{header[68]} << 24 | std::uint32_t{header[69]} << 16 | std::uint32_t{header[70]} << 8 |
         std::uint32_t{header[71]};
}

// `path` as the path part of an SQLite file URI: the characters a URI gives a meaning are escaped.
std::string UriPath(std::string_view path) {
  std::string out;
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#' || static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// Tables of the store's own schema; a database holding any other is not ours.
bool OnlyOurTables(sqlite3* db, int& code) {
  bool ours = true;
  auto check = [](void* out, int columns, char** values, char**) -> int {
    if (columns > 0 && values[0] != nullptr && std::string_view(values[0]) != "entries")
      *static_cast<bool*>(out) = false;
    return 0;
  };
  code = sqlite3_exec(db, "SELECT name FROM sqlite_schema", check, &ours, nullptr);
  return ours;
}

}  // namespace

struct KeyValueStore::Impl {
  // Declared first so that it is closed after the statements are finalized.
  DbPtr db;
  StatementPtr select;
  StatementPtr upsert;
  StatementPtr remove;
  StatementPtr removeAll;
  StoreBacking backing = StoreBacking::Memory;
  std::filesystem::path path;
  // Keys whose wrong-type read was already reported.
  std::unordered_set<std::string> warnedKeys;
  // Writes that failed so far; `WriteTogether` rolls back when its writes add to it.
  int failedWrites = 0;

  static std::unique_ptr<Impl> Connect(const std::string& name, StoreBacking backing, SqliteFailure& failure);
  static Result<KeyValueStore> OpenFile(const std::filesystem::path& path);
  static Result<KeyValueStore> CopyIntoMemory(const std::filesystem::path& path,
                                              const SqliteFailure& failure);

  Status CheckKey(const char* function, std::string_view key) const;
  // Steps the lookup of `key`; true when it is positioned on the key's row. The caller resets it.
  bool Find(const char* function, std::string_view key);
  void WarnOnce(const char* function, std::string_view key, const std::string& what);
  template <typename T, typename ReadColumn>
  T Get(const char* function, std::string_view key, int wantedType, T fallback, ReadColumn readColumn);
  Status Run(const char* function, sqlite3_stmt* statement, std::string_view key, const BoundValue* value);
  // Counts a failed write in `failedWrites`.
  Status Set(const char* function, std::string_view key, const BoundValue& value);
  Status Write(const char* function, std::string_view key, const BoundValue& value);
  Status Failed(const char* function, std::string_view key, int code);
};

// [SECTION] Connection setup

std::unique_ptr<KeyValueStore::Impl> KeyValueStore::Impl::Connect(const std::string& name,
                                                                  StoreBacking backing,
                                                                  SqliteFailure& failure) {
  auto impl = std::make_unique<Impl>();
  impl->backing = backing;
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(
      name.c_str(), &raw,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
  impl->db.reset(raw);
  sqlite3* db = raw;
  auto fail = [&](int rc, std::string reason, std::optional<FailureKind> kind = std::nullopt) {
    failure = SqliteFailure{rc, std::move(reason), kind.value_or(KindOf(rc))};
    return nullptr;
  };
  auto failWithMessage = [&](int rc) { return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); };
  if (code != SQLITE_OK) return failWithMessage(code);

  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The file is ours, but nothing read from it should be able to run more than plain SQL.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Until the file has passed every check, closing must not checkpoint: that would write the log
  // into a file about to be moved aside and delete the log, destroying what a bad file still holds.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  if (backing == StoreBacking::File) {
    // Whose file it is, asked before anything is written to it.
    std::string idText;
    if ((code = Execute(db, "PRAGMA application_id", &idText)) != SQLITE_OK) return failWithMessage(code);
    const auto id = static_cast<std::uint32_t>(std::strtoll(idText.c_str(), nullptr, 10));
    bool adopt = false;
    if (id != kApplicationId) {
      if (FileApplicationId(name) == kApplicationId) {
        // The file is ours but what SQLite shows is not: a log of another database was replayed.
        return fail(SQLITE_OK, "its write-ahead log belongs to another database", FailureKind::StrayLog);
      }
      adopt = id == 0 && OnlyOurTables(db, code);
      if (code != SQLITE_OK) return failWithMessage(code);
      if (!adopt) {
        return fail(SQLITE_OK, fmt::format("application id {:#010x}, not {:#010x}", id, kApplicationId),
                    FailureKind::Foreign);
      }
    }
    std::string mode;
    if ((code = Execute(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failWithMessage(code);
    if (mode != "wal") return fail(SQLITE_CANTOPEN, fmt::format("journal mode stays {}", mode));
    // In WAL mode NORMAL keeps every commit across a killed process; only a power cut can lose the
    // commits since the last checkpoint.
    if ((code = Execute(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failWithMessage(code);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "database file is read-only");
    std::string check;
    if ((code = Execute(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return failWithMessage(code);
    if (check != "ok") return fail(SQLITE_CORRUPT, fmt::format("quick_check: {}", check));
    if (adopt) {
      // A new file, or a store written before stores were marked: marked as ours from now on.
      const std::string mark = fmt::format("PRAGMA application_id={}; PRAGMA user_version={}",
                                           static_cast<std::int32_t>(kApplicationId), kSchemaVersion);
      if ((code = Execute(db, mark.c_str())) != SQLITE_OK) return failWithMessage(code);
    }
  }
  if ((code = Execute(db, kSchema)) != SQLITE_OK) return failWithMessage(code);

  const std::pair<StatementPtr*, const char*> statements[] = {{&impl->select, kSelectSql},
                                                              {&impl->upsert, kUpsertSql},
                                                              {&impl->remove, kDeleteSql},
                                                              {&impl->removeAll, kDeleteAllSql}};
  for (const auto& [slot, sql] : statements) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    slot->reset(statement);
    if (code != SQLITE_OK) return failWithMessage(code);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return impl;
}

// [SECTION] Recovery (moving a bad file aside)

namespace {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames the database to `<name><label><stamp>` (a free name) and its WAL companions with it, so a
// stale log can never be replayed into the fresh file; with `companionsOnly` only the companions move
// (to the free name + "-wal"/"-shm") and the database stays. Gives the new name.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view label,
                                        bool companionsOnly) {
  namespace fs = std::filesystem;
  const std::string stem = path.string() + std::string(label) + UtcStamp();
  fs::path target = stem;
  for (int n = 1; PathExists(target) || PathExists(target.string() + "-wal"); ++n) {
    target = fmt::format("{}.{}", stem, n);
  }
  std::error_code ec;
  if (!companionsOnly) fs::rename(path, target, ec);
  if (ec) return Error{fmt::format("rename to {} failed: {}", target.string(), ec.message())};
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path companion = path.string() + suffix;
    if (!PathExists(companion)) continue;
    fs::rename(companion, target.string() + suffix, ec);
    if (ec) fs::remove(companion, ec);
    if (PathExists(companion)) return Error{fmt::format("cannot move {} away", companion.string())};
  }
  return target;
}

}  // namespace

// The values of the file at `path`, read without writing anything (not even a -shm beside it), in a
// store that lives in memory: the game carries on with what the player had, and the file stays as it is.
Result<KeyValueStore> KeyValueStore::Impl::CopyIntoMemory(const std::filesystem::path& path,
                                                          const SqliteFailure& failure) {
  Result<KeyValueStore> memory = OpenInMemory();
  if (!memory) return memory;
  Impl& target = *memory.Value().impl_;
  target.path = path;
  int copied = 0;
  std::string readProblem;
  // Read-only first (sees the write-ahead log); a file whose folder cannot hold the log's index is
  // read as it lies on disk.
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = fmt::format("file:{}?{}", UriPath(path.string()), mode);
    int code = sqlite3_open_v2(uri.c_str(), &raw,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr source(raw);
    sqlite3_stmt* rows = nullptr;
    if (code == SQLITE_OK) {
      sqlite3_busy_timeout(raw, kBusyTimeoutMs);
      code = sqlite3_prepare_v2(raw, "SELECT key, value FROM entries", -1, &rows, nullptr);
    }
    StatementPtr select(rows);
    if (code != SQLITE_OK) {
      readProblem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
      continue;
    }
    copied = 0;
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
      StatementUse use(target.upsert.get());
      sqlite3_bind_value(target.upsert.get(), 1, sqlite3_column_value(rows, 0));
      sqlite3_bind_value(target.upsert.get(), 2, sqlite3_column_value(rows, 1));
      if (sqlite3_step(target.upsert.get()) == SQLITE_DONE) ++copied;
    }
    if (code == SQLITE_DONE) {
      readProblem.clear();
      break;
    }
    readProblem = sqlite3_errmsg(raw);
    sqlite3_exec(target.db.get(), kDeleteAllSql, nullptr, nullptr, nullptr);
    copied = 0;
  }
  Log::Error(
      "KeyValueStore::Open: the store cannot be written, running on an in-memory copy; changes will not "
      "persist ({}: {}; {} values read{}{})",
      path.string(), failure.reason, copied, readProblem.empty() ? "" : ", ", readProblem);
  return memory;
}

Result<KeyValueStore> KeyValueStore::Impl::OpenFile(const std::filesystem::path& path) {
  SqliteFailure failure;
  if (auto impl = Connect(path.string(), StoreBacking::File, failure)) {
    impl->path = path;
    return KeyValueStore(std::move(impl));
  }
  std::error_code ec;
  const bool notAFile = PathExists(path) && !std::filesystem::is_regular_file(path, ec);
  if (failure.kind == FailureKind::Unwritable && !notAFile) {
    if (!PathExists(path)) {
      Log::Error("KeyValueStore::Open: no file store, values will not persist ({}: {})", path.string(),
                 failure.reason);
      Result<KeyValueStore> memory = OpenInMemory();
      if (memory) memory.Value().impl_->path = path;
      return memory;
    }
    return CopyIntoMemory(path, failure);
  }
  if (failure.kind == FailureKind::StrayLog) {
    Result<std::filesystem::path> moved = MoveAside(path, ".foreign-log-", /*companionsOnly=*/true);
    if (moved) {
      if (auto impl = Connect(path.string(), StoreBacking::File, failure)) {
        Log::Error(
            "KeyValueStore::Open: a write-ahead log of another database lay beside the store; moved aside "
            "and the store read without it ({}; log now {}-wal)",
            path.string(), moved.Value().string());
        impl->path = path;
        return KeyValueStore(std::move(impl));
      }
    }
    return CopyIntoMemory(path, failure);
  }
  const bool foreign = failure.kind == FailureKind::Foreign;
  Result<std::filesystem::path> moved = MoveAside(path, foreign ? ".foreign-" : ".corrupt-", false);
  if (!moved) {
    Log::Error("KeyValueStore::Open: store unreadable and cannot be moved aside ({}: {}; {})", path.string(),
               failure.reason, moved.ErrorText());
    return CopyIntoMemory(path, failure);
  }
  const std::string why = foreign ? "not this game's store" : "store unreadable";
  const std::string reason = failure.reason;
  if (auto impl = Connect(path.string(), StoreBacking::File, failure)) {
    Log::Error("KeyValueStore::Open: {}, moved aside and started empty ({}: {}; now {})", why, path.string(),
               reason, moved.Value().string());
    impl->path = path;
    return KeyValueStore(std::move(impl));
  }
  Log::Error(
      "KeyValueStore::Open: {}, moved aside; no file store, values will not persist ({}: {}; now {}; {})",
      why, path.string(), reason, moved.Value().string(), failure.reason);
  Result<KeyValueStore> memory = OpenInMemory();
  if (memory) memory.Value().impl_->path = path;
  return memory;
}

Result<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& path) {
  return Impl::OpenFile(path);
}

Result<KeyValueStore> KeyValueStore::OpenInMemory() {
  SqliteFailure failure;
  if (auto impl = Impl::Connect(":memory:", StoreBacking::Memory, failure))
    return KeyValueStore(std::move(impl));
  std::string message =
      fmt::format("KeyValueStore::OpenInMemory: cannot create a store ({})", failure.reason);
  Log::Error("{}", message);
  return Error{std::move(message)};
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

KeyValueStore::Impl& KeyValueStore::Self() const {
  ENG_ASSERT(impl_, "store used after it was moved from");
  return *impl_;
}

StoreBacking KeyValueStore::Backing() const {
  return Self().backing;
}

const std::filesystem::path& KeyValueStore::Path() const {
  return Self().path;
}

// [SECTION] Reads

Status KeyValueStore::Impl::CheckKey(const char* function, std::string_view key) const {
  if (!key.empty() && key.size() <= kMaxKeyBytes && key.find('\0') == std::string_view::npos) return {};
  std::string message = fmt::format("{}: invalid key ({}; keys are 1..{} bytes without NUL)", function,
                                    detail::LogQuoted(key), kMaxKeyBytes);
  Log::Warning("{}", message);
  return Error{std::move(message)};
}

void KeyValueStore::Impl::WarnOnce(const char* function, std::string_view key, const std::string& what) {
  if (!warnedKeys.emplace(key).second) return;
  Log::Warning("{}: {}, returning the default ({})", function, what, detail::LogQuoted(key));
}

bool KeyValueStore::Impl::Find(const char* function, std::string_view key) {
  if (!CheckKey(function, key)) return false;
  sqlite3_stmt* statement = select.get();
  BindText(statement, 1, key);
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return true;
  if (code != SQLITE_DONE) {
    Log::Error("{}: read failed ({}: {})", function, detail::LogQuoted(key), sqlite3_errmsg(db.get()));
  }
  return false;
}

template <typename T, typename ReadColumn>
T KeyValueStore::Impl::Get(const char* function, std::string_view key, int wantedType, T fallback,
                           ReadColumn readColumn) {
  StatementUse use(select.get());
  if (!Find(function, key)) return fallback;
  const int type = sqlite3_column_type(select.get(), 0);
  if (type != wantedType) {
    WarnOnce(function, key, fmt::format("type mismatch, {} is stored", TypeName(type)));
    return fallback;
  }
  return readColumn(select.get(), fallback);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  return Self().Get("KeyValueStore::GetInt", key, SQLITE_INTEGER, defaultValue,
                    [&](sqlite3_stmt* statement, int fallback) {
                      const std::int64_t value = sqlite3_column_int64(statement, 0);
                      if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
                      Self().WarnOnce("KeyValueStore::GetInt", key,
                                      fmt::format("stored integer {} is outside the int range", value));
                      return fallback;
                    });
}

std::int64_t KeyValueStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
  return Self().Get("KeyValueStore::GetInt64", key, SQLITE_INTEGER, defaultValue,
                    [](sqlite3_stmt* statement, std::int64_t) { return sqlite3_column_int64(statement, 0); });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  return Self().Get(
      "KeyValueStore::GetFloat", key, SQLITE_FLOAT, defaultValue,
      [](sqlite3_stmt* statement, float) { return static_cast<float>(sqlite3_column_double(statement, 0)); });
}

double KeyValueStore::GetDouble(std::string_view key, double defaultValue) const {
  return Self().Get("KeyValueStore::GetDouble", key, SQLITE_FLOAT, defaultValue,
                    [](sqlite3_stmt* statement, double) { return sqlite3_column_double(statement, 0); });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Self().Get("KeyValueStore::GetString", key, SQLITE_TEXT, std::string(defaultValue),
                    [](sqlite3_stmt* statement, const std::string&) {
                      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                      const int bytes = sqlite3_column_bytes(statement, 0);
                      return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
                    });
}

bool KeyValueStore::HasKey(std::string_view key) const {
  StatementUse use(Self().select.get());
  return Self().Find("KeyValueStore::HasKey", key);
}

// [SECTION] Writes

Status KeyValueStore::Impl::Failed(const char* function, std::string_view key, int code) {
  const char* reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
  std::string message =
      key.empty() ? fmt::format("{}: write failed ({})", function, reason)
                  : fmt::format("{}: write failed ({}: {})", function, detail::LogQuoted(key), reason);
  Log::Error("{}", message);
  return Error{std::move(message)};
}

// Binds the key (when the statement takes one) and the value (when given) and steps once. Outside an
// explicit transaction the step is its own transaction, committed when it returns SQLITE_DONE.
Status KeyValueStore::Impl::Run(const char* function, sqlite3_stmt* statement, std::string_view key,
                                const BoundValue* value) {
  StatementUse use(statement);
  int code = sqlite3_bind_parameter_count(statement) > 0 ? BindText(statement, 1, key) : SQLITE_OK;
  if (code == SQLITE_OK && value) {
    code = std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::int64_t>) {
            return sqlite3_bind_int64(statement, 2, v);
          } else if constexpr (std::is_same_v<V, double>) {
            return sqlite3_bind_double(statement, 2, v);
          } else {
            return BindText(statement, 2, v);
          }
        },
        *value);
  }
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (code != SQLITE_DONE) return Failed(function, key, code);
  return {};
}

Status KeyValueStore::Impl::Set(const char* function, std::string_view key, const BoundValue& value) {
  Status done = Write(function, key, value);
  if (!done) ++failedWrites;
  return done;
}

Status KeyValueStore::Impl::Write(const char* function, std::string_view key, const BoundValue& value) {
  if (Status valid = CheckKey(function, key); !valid) return valid;
  if (const double* real = std::get_if<double>(&value); real && std::isnan(*real)) {
    // SQLite would store NaN as NULL, which no getter reads back.
    std::string message = fmt::format("{}: NaN refused ({})", function, detail::LogQuoted(key));
    Log::Warning("{}", message);
    return Error{std::move(message)};
  }
  return Run(function, upsert.get(), key, &value);
}

Status KeyValueStore::SetInt(std::string_view key, int value) {
  return Self().Set("KeyValueStore::SetInt", key, std::int64_t{value});
}
Status KeyValueStore::SetInt64(std::string_view key, std::int64_t value) {
  return Self().Set("KeyValueStore::SetInt64", key, value);
}
Status KeyValueStore::SetFloat(std::string_view key, float value) {
  return Self().Set("KeyValueStore::SetFloat", key, double{value});
}
Status KeyValueStore::SetDouble(std::string_view key, double value) {
  return Self().Set("KeyValueStore::SetDouble", key, value);
}
Status KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Self().Set("KeyValueStore::SetString", key, value);
}

Status KeyValueStore::DeleteKey(std::string_view key) {
  Impl& self = Self();
  Status done = self.CheckKey("KeyValueStore::DeleteKey", key);
  if (done) done = self.Run("KeyValueStore::DeleteKey", self.remove.get(), key, nullptr);
  if (!done) ++self.failedWrites;
  return done;
}

Status KeyValueStore::DeleteAll() {
  Impl& self = Self();
  Status done = self.Run("KeyValueStore::DeleteAll", self.removeAll.get(), {}, nullptr);
  if (!done) ++self.failedWrites;
  return done;
}

Status KeyValueStore::WriteTogether(const std::function<void()>& writes) {
  Impl& self = Self();
  if (sqlite3_get_autocommit(self.db.get()) == 0) {
    writes();  // already inside a transaction: the outer call commits or rolls back
    return {};
  }
  if (const int code = Execute(self.db.get(), "BEGIN IMMEDIATE"); code != SQLITE_OK) {
    ++self.failedWrites;
    return self.Failed("KeyValueStore::WriteTogether", {}, code);
  }
  const int failedBefore = self.failedWrites;
  writes();
  if (self.failedWrites == failedBefore) {
    const int code = Execute(self.db.get(), "COMMIT");
    if (code == SQLITE_OK) return {};
    Status failed = self.Failed("KeyValueStore::WriteTogether", {}, code);
    if (sqlite3_get_autocommit(self.db.get()) == 0) Execute(self.db.get(), "ROLLBACK");
    return failed;
  }
  Execute(self.db.get(), "ROLLBACK");
  std::string message = fmt::format("KeyValueStore::WriteTogether: {} write(s) failed, none kept",
                                    self.failedWrites - failedBefore);
  Log::Error("{}", message);
  return Error{std::move(message)};
}

Status KeyValueStore::Flush() {
  Impl& self = Self();
  if (self.backing == StoreBacking::Memory) return {};
  int logFrames = 0;
  int checkpointed = 0;
  const int code =
      sqlite3_wal_checkpoint_v2(self.db.get(), "main", SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
  if (code == SQLITE_OK) return {};
  std::string message = fmt::format("KeyValueStore::Flush: checkpoint failed ({}: {})", self.path.string(),
                                    sqlite3_errmsg(self.db.get()));
  Log::Error("{}", message);
  return Error{std::move(message)};
}

}  // namespace eng
