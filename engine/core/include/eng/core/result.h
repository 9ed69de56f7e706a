// Result<T>: a value or an error text, for runtime failures (I/O, SQLite, network).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace eng {

/// An error text, "Function: what failed (values)".
struct Error {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : data_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : data_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool Ok() const { return data_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& Value() & { return std::get<0>(data_); }
  const T& Value() const& { return std::get<0>(data_); }
  T&& Value() && { return std::get<0>(std::move(data_)); }
  T ValueOr(T fallback) const { return Ok() ? std::get<0>(data_) : std::move(fallback); }
  const std::string& ErrorText() const { return std::get<1>(data_).message; }

 private:
  std::variant<T, Error> data_;
};

/// Result without a value.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)
  bool Ok() const { return !error_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const std::string& ErrorText() const { return error_->message; }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace eng
