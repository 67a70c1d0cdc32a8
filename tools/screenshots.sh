#!/bin/sh
# Writes docs/screenshots/: every level at its start in its own look (Medium quality), and levels 5, 12
# and 20 in each of the three modes, drawn by the windowed game under Xvfb and shrunk
# to half size. Usage: tools/screenshots.sh [path to kerbline]
set -eu
game=${1:-build/release/app/kerbline}
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

script="$work/shots.txt"
: > "$script"
shot() {  # level mode file; no mode: the look the level is designed in
  {
    echo "pref-int Level $1"
    echo "pref-int Vehicle 1"
    [ -n "$2" ] && echo "pref-string Mode $2"
    echo "load Game Play"
    echo "wait 3.2"  # past the start card
    echo "screenshot $work/$3.png"
    echo "wait 0.1"
  } >> "$script"
}
# The levels first, before any mode is stored: each in its own look.
for n in $(seq 1 20); do
  shot "$n" "" "$(printf 'level%02d' "$n")"
done
for n in 5 12 20; do
  for mode in Nature Snow Night; do
    shot "$n" "$mode" "$(printf 'level%02d-%s' "$n" "$mode" | tr 'A-Z' 'a-z')"
  done
done
# Level 13, the town at night, under the street lights and headlights.
shot 13 Night level13-night
echo quit >> "$script"

LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" --seed 1 --script "$script" >/dev/null
python3 tools/shrink_png.py "$work" "$out"
