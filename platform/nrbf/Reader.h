#pragma once
// Reads one MS-NRBF stream into a Graph. The bytes are untrusted: every record
// type, member type, length, count and id is checked against the format and the
// bytes that remain, and any failure comes back as a reason with its byte offset.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Result.h"

namespace kl::nrbf {

class Reader {
 public:
  // Accepts the record forms a .NET formatter uses for data object graphs:
  // class records with or without member types, ClassWithId, every array record,
  // strings, typed primitives, references either way, null runs in arrays, and
  // libraries anywhere before their use. Remoting records are refused.
  static Result<Graph> Read(std::span<const std::uint8_t> bytes);
};

// Strict UTF-8 as the reader checks every text: no overlong forms, no surrogates,
// nothing past U+10FFFF. For readers of a stream's own fixed forms.
bool IsValidUtf8(const std::uint8_t* p, std::size_t n);

}  // namespace kl::nrbf
