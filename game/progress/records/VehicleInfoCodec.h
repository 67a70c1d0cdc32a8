#pragma once
// The vehicles save file's bytes: an MS-NRBF stream whose root is a one-dimensional
// array of "VehicleInfo" records. Encode writes the one fixed layout .NET's formatter
// would write; Decode takes any well-formed stream with that meaning, whatever its
// ids, record forms, library name or member order. No file access here.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/progress/records/VehicleInfo.h"
#include "platform/nrbf/Result.h"

namespace kl {

class VehicleInfoCodec {
 public:
  // The code library named in the stream; readers match the class by name alone.
  static constexpr std::string_view kLibraryName = "Kerbline, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view kClassName = "VehicleInfo";

  static std::vector<std::uint8_t> Encode(const std::vector<VehicleInfo>& records);
  // The forms the file is written in are read straight into records; any other form
  // goes through the stream's object graph (DecodeGraph), which has the last word.
  static nrbf::Result<std::vector<VehicleInfo>> Decode(std::span<const std::uint8_t> bytes);
  static nrbf::Result<std::vector<VehicleInfo>> DecodeGraph(std::span<const std::uint8_t> bytes);
};

}  // namespace kl
