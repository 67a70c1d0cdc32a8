// Any bytes: the reader returns a graph or a reason, and a graph's references resolve.
#include <cstdlib>

#include "platform/nrbf/Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto r = kl::nrbf::Reader::Read(std::span(data, size));
  if (!r) {
    if (r.error().empty()) std::abort();
    return 0;
  }
  const kl::nrbf::Graph& g = r.value();
  if (g.KindOf(g.rootId) == kl::nrbf::Graph::Kind::None) std::abort();
  for (const auto& c : g.classes) {
    if (c.members.size() != g.LayoutOf(c).memberNames.size()) std::abort();
    for (const auto& v : c.members) {
      if (v.IsRef() && g.KindOf(v.RefId()) == kl::nrbf::Graph::Kind::None) std::abort();
    }
  }
  return 0;
}
