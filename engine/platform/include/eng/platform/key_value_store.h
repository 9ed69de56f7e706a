// Persistent key-value settings store: typed values with caller defaults, committed on every write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "eng/core/result.h"

namespace eng {

/// Where a store keeps its values.
enum class StoreBacking {
  File,    ///< the database file given to `Open`; values survive restarts
  Memory,  ///< process memory only, used when no file could be opened; values are lost at exit
};

/// String keys mapping to one integer, real or text value each.
///
/// Durability: every setter and delete is its own committed transaction before it returns, so a
/// value reported as written survives the process being killed at any moment. (An operating-system
/// crash or power cut may lose the last writes since the previous `Flush`.) Call `Flush` when the
/// game is paused or quits.
///
/// Types are strict: a value read with a getter of another kind (a text read by `GetInt`, a real by
/// `GetInt`, an integer by `GetFloat`) gives the caller's default and logs a warning once per key.
/// `GetInt` also gives the default for a stored integer outside the `int` range.
///
/// Keys are 1..`kMaxKeyBytes` bytes without NUL; other keys are refused with a log line (getters give
/// the default, setters fail). Reals must not be NaN. Texts may hold any bytes.
///
/// The file is marked as a store of this format (`kApplicationId` and `kSchemaVersion` in its header);
/// an unmarked store of the same one-table layout, as earlier builds wrote it, is adopted and marked.
/// What `Open` does with a file that cannot be used as it is, each with one error log line:
/// - not a database, or failing its integrity check: renamed to `<name>.corrupt-<UTC time>` (its
///   `-wal`/`-shm` companions alongside) and replaced by an empty store;
/// - a sound database that is not such a store: renamed to `<name>.foreign-<UTC time>` likewise;
/// - a marked store seen through a write-ahead log of another database (a stray `-wal`): the log is
///   moved aside (`<name>.foreign-log-<UTC time>-wal`) and the store opened without it;
/// - a sound store that cannot be written (read-only file or folder, locked, disk full): left exactly
///   as it is; its values are copied into a store in memory (`Backing()` is `Memory`) that the game
///   runs on, and changes are lost at exit.
/// If no file store can be made at all, the store runs in memory, empty.
///
/// Main thread only. Move-only; the store closes its file on destruction.
class KeyValueStore {
 public:
  /// Longest accepted key, in bytes.
  static constexpr std::size_t kMaxKeyBytes = 1024;
  /// Mark of this store's files (`PRAGMA application_id`): "RcKv".
  static constexpr std::uint32_t kApplicationId = 0x52634B76;
  /// Layout version of the store's files (`PRAGMA user_version`).
  static constexpr int kSchemaVersion = 1;
  /// File name the game uses for its settings store inside the data folder.
  static constexpr std::string_view kDefaultFileName = "settings.db";

  /// Opens or creates the store at `path` (its folder must exist), recovering from a bad file as
  /// described above. Fails only when not even an in-memory store can be created.
  static Result<KeyValueStore> Open(const std::filesystem::path& path);
  /// A store that lives in memory only (tests, tools).
  static Result<KeyValueStore> OpenInMemory();

  KeyValueStore(KeyValueStore&& other) noexcept;
  KeyValueStore& operator=(KeyValueStore&& other) noexcept;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  ~KeyValueStore();

  /// File or memory; `Memory` after `Open` means the file store could not be made (already logged).
  StoreBacking Backing() const;
  /// The path given to `Open`; empty for `OpenInMemory`.
  const std::filesystem::path& Path() const;

  /// The stored integer, or `defaultValue` when absent, of another type or outside the `int` range.
  int GetInt(std::string_view key, int defaultValue) const;
  /// The stored integer, or `defaultValue` when absent or of another type.
  std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue) const;
  /// The stored real narrowed to float, or `defaultValue` when absent or of another type.
  float GetFloat(std::string_view key, float defaultValue) const;
  /// The stored real, or `defaultValue` when absent or of another type.
  double GetDouble(std::string_view key, double defaultValue) const;
  /// The stored text, or `defaultValue` when absent or of another type.
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  /// Stores an integer under `key`, replacing any value of any type; committed on return.
  Status SetInt(std::string_view key, int value);
  /// Stores an integer under `key`, replacing any value of any type; committed on return.
  Status SetInt64(std::string_view key, std::int64_t value);
  /// Stores a real under `key` (kept as a double); committed on return. NaN is refused.
  Status SetFloat(std::string_view key, float value);
  /// Stores a real under `key`; committed on return. NaN is refused.
  Status SetDouble(std::string_view key, double value);
  /// Stores a text under `key`; committed on return.
  Status SetString(std::string_view key, std::string_view value);

  /// True when some value of any type is stored under `key`.
  bool HasKey(std::string_view key) const;
  /// Removes `key` and its value (absent is fine); committed on return.
  Status DeleteKey(std::string_view key);
  /// Removes every key; committed on return.
  Status DeleteAll();

  /// Runs `writes` (setters and deletes on this store) as one transaction: when it returns, either every
  /// write it made is committed together, or, when one of them failed or the commit did, none is (the
  /// failure is returned). A kill part way leaves none. Called inside another `WriteTogether`, the
  /// writes join the outer transaction.
  Status WriteTogether(const std::function<void()>& writes);

  /// Copies the write-ahead log into the database file and syncs it (a full checkpoint). Values are
  /// already committed without it; this bounds the log and makes them safe from power loss.
  Status Flush();

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  // The implementation; asserts that this store was not moved from.
  Impl& Self() const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
