#!/bin/sh
# Writes docs/screenshots/effects-*.png: the particle effects where a player meets them
# (the burning houses of levels 5 and 8, the hose's jet, sparks and dust on a hit, a
# splash in level 6's river, snow in "Snow", the fire at night), drawn by the windowed game under Xvfb and
# shrunk to half size. No adverts: one after a failed level would hold the script. Usage: tools/effects_screenshots.sh [path to kerbline]
set -eu
game=${1:-build/release/app/kerbline}
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

script="$work/shots.txt"
cat > "$script" <<END
# Each level is started at once, a key taking its start card away.
pref-int Vehicle 1
pref-string Mode Nature
# Level 5: the burning house ahead, from the fire station's yard (off it is the grass,
# where a car fails the level); flames, embers and smoke; the car's exhaust.
pref-int Level 5
load Game Play
key up
wait 0.5
move Vehicles/Vehicle 1 -6 0.6 -124
wait 2.5
screenshot $work/effects-fire-level05.png
wait 0.1
# Level 8's burning house, from its road.
pref-int Level 8
load Game Play
key up
wait 0.5
move Vehicles/Vehicle 1 62 0.6 -158
wait 2.5
screenshot $work/effects-fire-level08.png
wait 0.1
# The hand-over: the firefighter sprays the house.
pref-int Level 5
load Game Play
key up
wait 0.5
move Vehicles/Vehicle 1 0 0.6 -35
wait 0.5
move Vehicles/Vehicle 1 0 0.6 -130
wait 2
move Levels/Level 5/Hand Over/Fire Fighter/Character -14 1 -136
wait 1
axis Vertical 1
wait 1.2
axis Vertical 0
axis Horizontal -0.5
wait 0.6
axis Horizontal 0
wait 1
screenshot $work/effects-water-jet.png
wait 0.1
# Level 5's fire at night: the flames are their own light, the smoke is dark.
pref-string Mode Night
pref-int Level 5
load Game Play
key up
wait 0.5
move Vehicles/Vehicle 1 -6 0.6 -124
wait 2.5
screenshot $work/effects-fire-night.png
wait 0.1
# Snow falling on level 12.
pref-string Mode Snow
pref-int Level 12
load Game Play
key up
wait 3
screenshot $work/effects-snow.png
wait 0.1
# Dropped into level 6's river: the splash, behind the result.
pref-string Mode Nature
pref-int Level 6
load Game Play
key up
wait 0.5
move Vehicles/Vehicle 1 119.4 3 63.2
wait 1.0
screenshot $work/effects-river-splash.png
wait 0.1
quit
END

# The hit in a run of its own, so nothing held from the shots before changes its timing.
hit="$work/hit.txt"
cat > "$hit" <<END
pref-int Vehicle 1
pref-string Mode Nature
pref-int Level 5
load Game Play
key up
wait 0.5
move Vehicles/Vehicle 1 3 0.6 -100
wait 0.5
axis Vertical 1
axis Horizontal 1
wait 0.7
axis Horizontal 0
wait 0.8
screenshot $work/effects-sparks.png
wait 0.1
quit
END

for s in "$script" "$hit"; do
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" --seed 1 --ads empty --script "$s" >/dev/null
done
python3 tools/shrink_png.py "$work" "$out"
