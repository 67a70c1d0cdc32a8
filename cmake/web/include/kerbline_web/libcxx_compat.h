#pragma once
// Put before every C++ source of the web build: what Emscripten's libc++ (13) lacks.
// std::bit_cast, and std::to_chars and std::from_chars for floats (it has integers
// only). These float and double forms give what the desktop's give: the shortest text that reads back as the same value (fixed, or
// scientific where that is shorter), and reading in the general format without a
// leading '+', spaces or a hex prefix, "inf" and "nan" included.
#ifdef __cplusplus
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace kerbline_web {

template <class T>
std::to_chars_result ShortestToChars(char* first, char* last, T value) {
  char text[64];
  if (value != value) {
    std::snprintf(text, sizeof text, "%snan", std::signbit(value) ? "-" : "");
  } else if (value == static_cast<T>(1) / 0 || value == -static_cast<T>(1) / 0) {
    std::snprintf(text, sizeof text, "%sinf", value < 0 ? "-" : "");
  } else if (value == 0) {
    std::snprintf(text, sizeof text, "%s0", std::signbit(value) ? "-" : "");
  } else {
    // The fewest significant digits that read back as the value.
    char sci[64];
    int digits = 1;
    for (; digits <= 17; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
      T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(sci, nullptr)) : static_cast<T>(std::strtod(sci, nullptr));
      if (back == value) break;
    }
    // sci is [-]d[.ddd]e[+-]XX: its digits and exponent, then both spellings.
    const bool negative = sci[0] == '-';
    std::string mantissa;
    const char* p = sci + (negative ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
      if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    std::string scientific = negative ? "-" : "";
    scientific += mantissa[0];
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;
    std::string fixed = negative ? "-" : "";
    const int n = static_cast<int>(mantissa.size());
    if (exponent >= n - 1) {
      // A whole number is spelled with all its digits, as it is exactly.
      char whole[64];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value < 0 ? -value : value));
      fixed += whole;
    } else if (exponent >= 0) {
      fixed += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." + mantissa.substr(static_cast<size_t>(exponent + 1));
    } else {
      fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    }
    const std::string& best = scientific.size() < fixed.size() ? scientific : fixed;
    std::snprintf(text, sizeof text, "%s", best.c_str());
  }
  const size_t size = std::strlen(text);
  if (static_cast<size_t>(last - first) < size) return {last, std::errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  // strtod would also take spaces, '+' and hex; the general format does not.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n') return {first, std::errc::invalid_argument};
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<size_t>(p + 1 - first));
  char* end = nullptr;
  errno = 0;
  const T read = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end)) : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Too large, or too small to be told from zero; a tiny (subnormal) value reads.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

}  // namespace kerbline_web

// Only where the library lacks them (a newer one has its own).
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) { return kerbline_web::ShortestToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return kerbline_web::ShortestToChars(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format = chars_format::general) {
  return kerbline_web::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format = chars_format::general) {
  return kerbline_web::FromChars(first, last, value);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_bit_cast)
#include <bit>
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
#endif
