#!/usr/bin/env bash
# Times saving and loading 10 000 vehicle records with our codec and with the .NET
# formatter under Mono, side by side. The goal is ours at least 50x faster.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/nrbf-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKERBLINE_BENCH=ON -DKERBLINE_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_nrbf >/dev/null

# CSV columns: name,iterations,real_time,cpu_time,time_unit,...; times in microseconds.
ours=$("$build/bench/bench_nrbf" --benchmark_filter='/10000$' --benchmark_format=csv 2>/dev/null |
  awk -F, '/^"Encode\/10000"/ {e=$3} /^"Decode\/10000"/ {d=$3} END {printf "%.3f %.3f", e/1000, d/1000}')
read -r enc dec <<<"$ours"
echo "kerbline serialize_ms=$enc deserialize_ms=$dec total_ms=$(awk -v a="$enc" -v b="$dec" 'BEGIN {printf "%.3f", a+b}')"

if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "dotnet: Mono not installed, no comparison"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mcs -nologo -optimize+ -out:"$tmp/Kerbline.exe" tests/interop/VehicleInfoInterop.cs
theirs=$(mono "$tmp/Kerbline.exe" time 10000)
echo "$theirs"
total=$(sed -E 's/.*total_ms=([0-9.]+).*/\1/' <<<"$theirs")
their_dec=$(sed -E 's/.*deserialize_ms=([0-9.]+).*/\1/' <<<"$theirs")
awk -v t="$total" -v a="$enc" -v b="$dec" 'BEGIN {r = t / (a + b); printf "speed-up, encode + decode %.0fx (goal 50x): %s\n", r, (r >= 50 ? "met" : "NOT met")}'
awk -v t="$their_dec" -v b="$dec" 'BEGIN {r = t / b; printf "speed-up, decode alone %.0fx (goal 50x): %s\n", r, (r >= 50 ? "met" : "NOT met")}'
