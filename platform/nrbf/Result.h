#pragma once
// A value or the reason it could not be produced. Decoding untrusted bytes fails
// often and normally, so failure is a value, never an exception.
#include <optional>
#include <string>
#include <utility>

namespace kl::nrbf {

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Fail(std::string reason) {
    Result r;
    r.error_ = std::move(reason);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace kl::nrbf
