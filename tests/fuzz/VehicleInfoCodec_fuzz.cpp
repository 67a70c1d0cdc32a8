// Any bytes: the decoder returns records or a reason; records it returns encode to a
// file that decodes again to the same bytes (compared as bytes, so NaN bars compare);
// and the direct reader never accepts what the object graph reads otherwise.
#include <cstdlib>

#include "game/progress/records/VehicleInfoCodec.h"
#include "game/progress/records/VehicleInfoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto r = kl::VehicleInfoCodec::Decode(std::span(data, size));
  if (auto direct = kl::VehicleInfoStream::Read(std::span(data, size))) {
    auto general = kl::VehicleInfoCodec::DecodeGraph(std::span(data, size));
    if (!general || kl::VehicleInfoCodec::Encode(general.value()) != kl::VehicleInfoCodec::Encode(*direct)) std::abort();
  }
  if (!r) {
    if (r.error().empty()) std::abort();
    return 0;
  }
  auto bytes = kl::VehicleInfoCodec::Encode(r.value());
  auto again = kl::VehicleInfoCodec::Decode(bytes);
  if (!again || kl::VehicleInfoCodec::Encode(again.value()) != bytes) std::abort();
  return 0;
}
