#include "platform/engine/ClassName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace kl {
namespace {

constexpr std::string_view kAnonymous = "(anonymous namespace)";

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::string PlainClassName(std::string_view demangled) {
  // Every qualifier is a name (or the anonymous namespace) followed by "::"; dropping
  // each as it is met leaves the names themselves, inside template arguments too.
  std::string out;
  size_t word = 0;  // where the name being read started in `out`
  for (size_t i = 0; i < demangled.size();) {
    if (demangled.compare(i, 2, "::") == 0) {
      out.erase(word);
      i += 2;
      continue;
    }
    if (demangled.compare(i, kAnonymous.size(), kAnonymous) == 0) {
      word = out.size();
      out += kAnonymous;
      i += kAnonymous.size();
      continue;
    }
    const char c = demangled[i++];
    if (!IsNameChar(c)) {
      out += c;
      word = out.size();
    } else {
      if (out.empty() || !IsNameChar(out.back())) word = out.size();
      out += c;
    }
  }
  return out;
}

std::string PlainClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return PlainClassName(status == 0 && demangled ? std::string_view(demangled.get()) : std::string_view(type.name()));
}

}  // namespace kl
