// Save (encode) and load (decode) of the vehicles file: a garage-sized catalogue and
// 10 000 records. compare.sh sets the 10 000-record figures beside the .NET formatter's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/progress/records/VehicleInfoCodec.h"

namespace {

// The same records as Time() in tests/interop/VehicleInfoInterop.cs.
std::vector<kl::VehicleInfo> Catalogue(int n) {
  // Every field depends only on i, so each call with the same n yields equal records. Record 301,
  // for example, gets "V8 0", "201 hp", no turbo, a speed bar of 1, a price of 30100 and upgrade
  // 1, and is not locked.
  std::vector<kl::VehicleInfo> all(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    kl::VehicleInfo& v = all[static_cast<std::size_t>(i)];
    v.VehicleName = "Vehicle " + std::to_string(i);
    v.Layout = "Front engine";
    v.Drive = "AWD";
    v.Engine = "V8 " + std::to_string(i % 7);
    v.Power = std::to_string(200 + i % 300) + " hp";
    v.Torque = "400 Nm";
    v.Gear = "6 speed";
    v.Weight = "1500 kg";
    v.Turbo = i % 2 == 0 ? "Yes" : "No";
    v.Speed = "240 km/h";
    v.SpeedBar = static_cast<float>(i % 100);
    v.HandlingBar = 50;
    v.AccelerationBar = 40;
    v.BrakeBar = 30;
    v.TorqueBar = 20;
    v.Price = i * 100;
    v.VehicleLocked = i % 3 == 0;
    v.UpgradeNo = i % 5;
    v.UpgradePrice = 150;
  }
  return all;
}

// The catalogue is built before the loop, so the timing covers the encoding and the release of its
// output, not the making of the records.
void Encode(benchmark::State& state) {
  auto records = Catalogue(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto out = kl::VehicleInfoCodec::Encode(records);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // Set once after the loop, from the last iteration's output.
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Encodes its input once, outside the timed loop, so a change to the encoder's format also changes
// what is measured here.
void Decode(benchmark::State& state) {
  auto file = kl::VehicleInfoCodec::Encode(Catalogue(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto records = kl::VehicleInfoCodec::Decode(file);
    if (!records) state.SkipWithError(records.error().c_str());
    benchmark::DoNotOptimize(records.value().data());
  }
}

// The argument is the record count, while the time reported is for the whole file.
BENCHMARK(Encode)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
