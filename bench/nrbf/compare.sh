#!/usr/bin/env bash
# Times saving and loading 10 000 vehicle records with our codec and with the .NET
# formatter under Mono, in one run, side by side. The goal is decoding alone at least
# 50x faster. Uses $BENCH_NRBF when it names a built bench_nrbf (make bench), else
# builds its own; appends the goal lines to $KERBLINE_GOALS_FILE when that is set.
set -euo pipefail
cd "$(dirname "$0")/../.."

bench=${BENCH_NRBF:-}
if [ -z "$bench" ]; then
  build=build/nrbf-bench
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKERBLINE_BENCH=ON -DKERBLINE_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target bench_nrbf >/dev/null
  bench="$build/bench/bench_nrbf"
fi

# CSV columns: name,iterations,real_time,cpu_time,time_unit,...; times in microseconds.
ours=$("$bench" --benchmark_filter='/10000$' --benchmark_format=csv --benchmark_repetitions=5 \
         --benchmark_report_aggregates_only=true 2>/dev/null |
  awk -F, '/^"Encode\/10000_median"/ {e=$3} /^"Decode\/10000_median"/ {d=$3} END {printf "%.3f %.3f", e/1000, d/1000}')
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
# The same columns as the benchmarks' goal tables (bench/Goals.h).
lines=$(awk -v t="$total" -v td="$their_dec" -v a="$enc" -v b="$dec" 'BEGIN {
  d = td / b; r = t / (a + b);
  printf "%-58s %-14s %-14s %-8s %s\n", "save file decode vs .NET formatter, 10 000 records", ">= 50 x", sprintf("%.0f x", d), (d >= 50 ? "met" : "NOT MET"), sprintf("ours %.2f ms (median of 5), theirs %.1f ms", b, td);
  printf "%-58s %-14s %-14s %-8s %s\n", "save file encode + decode vs .NET formatter", "-", sprintf("%.0f x", r), "", sprintf("ours %.2f ms, theirs %.1f ms", a + b, t) }')
echo "$lines"
if [ -n "${KERBLINE_GOALS_FILE:-}" ]; then echo "$lines" >>"$KERBLINE_GOALS_FILE"; fi
