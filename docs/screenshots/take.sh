#!/bin/sh
# Plays the game in a window under Xvfb through scripted runs and writes every screen
# and panel to this folder as PNGs, halved to 640x360 (tools/shrink_png.py). `make screenshots` runs it.
# Usage: take.sh KERBLINE_BINARY
set -eu
bin=$(cd "$(dirname "${1:?usage: take.sh KERBLINE_BINARY}")" && pwd)/$(basename "$1")
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kerbline-shots-XXXXXX)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# run NAME [ADS]: the script on stdin, a fresh data folder, the simulated ad network in
# mode ADS (default empty: no adverts in the way); "shot X" lines become screenshots.
# FLAGS adds options to the run (FLAGS=--bot lets the driving bot play its levels).
run() {
  sed "s|^shot \(.*\)|screenshot $work/\1.png\nframes 2|" > "$work/$1.txt"
  if ! xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --ads "${2:-empty}" --data-dir "$work/data-$1" ${FLAGS:-} \
      --script "$work/$1.txt" > "$work/$1.out" 2>&1; then
    echo "screenshots: run '$1' failed:" >&2
    grep -E "expect failed|script line" "$work/$1.out" >&2 || tail -5 "$work/$1.out" >&2
    exit 1
  fi
}

run menu <<'S'
frames 1
shot 01-splash
wait 2
shot 02-settings-first-run
touch 640 542
frames 20
shot 03-main-menu
click Canvas/Main Menu/Settings
frames 20
shot 04-settings
key escape
frames 20
click Canvas/Main Menu/World
frames 20
shot 09-world
key escape
frames 20
click Canvas/Main Menu/Name
frames 20
touch 640 342
frames 3
shot 05-name
key escape
frames 20
key down
frames 3
key down
frames 3
shot 08-keyboard-focus
key escape
frames 20
expect-active Canvas/Exit Panel
shot 06-exit
key escape
frames 20
S

run garage <<'S'
pref-int Cash 3000
pref-int Gold 0
wait 2
touch 640 542
frames 20
click Canvas/Main Menu/Play
frames 20
shot 10-garage-vehicle-1
click Canvas/Vehicle Selection/Upgrade
frames 20
shot 14-insufficient-gold
key escape
frames 20
click Canvas/Vehicle Selection/Right
frames 10
shot 11-garage-vehicle-2
click Canvas/Vehicle Selection/Select
frames 20
shot 15-select-refused
key escape
frames 20
click Canvas/Vehicle Selection/Lock
frames 20
shot 16-buy-confirmation
click Canvas/Vehicle Selection/Unlock Confirmation/Confirm
frames 20
shot 17-bought-owned
click Canvas/Vehicle Selection/Right
frames 10
shot 12-garage-vehicle-3
click Canvas/Vehicle Selection/Right
frames 10
shot 13-garage-vehicle-4
click Canvas/Vehicle Selection/Open Gold Store
frames 20
shot 18-gold-store
S

run upgrade <<'S'
pref-int Gold 500
wait 2
touch 640 542
frames 20
click Canvas/Main Menu/Play
frames 20
click Canvas/Vehicle Selection/Upgrade
frames 20
shot 19-upgrade-confirmation
click Canvas/Vehicle Selection/Upgrade Confirmation/Confirm
frames 20
shot 19b-upgraded-pips
S

run levels <<'S'
# Three levels open: the first cleared with every star, the second with one.
pref-int UnlockedLevels 3
pref-int BestStars1 3
pref-int BestStars2 1
wait 2
touch 640 542
frames 20
click Canvas/Main Menu/Play
frames 20
click Canvas/Vehicle Selection/Select
frames 20
shot 20-level-select-cards
touch 1024 324
frames 5
touch 1024 324
frames 5
touch 1024 324
frames 5
shot 21-level-select-locked-card
touch 256 324
frames 5
touch 256 324
frames 5
shot 20b-level-select-one-star
touch 1024 324
frames 5
touch 1024 324
frames 5
touch 640 324
frames 20
shot 22-level-locked-notice
key escape
frames 20
click Canvas/Level Selection/All Levels
frames 20
shot 23-level-select-all
S

run rate <<'S'
pref-int Level 4
pref-string Controls Buttons
wait 2
expect-active Canvas/Rate Us Panel
shot 07-rate-us
S

run loading <<'S'
pref-int Level 3
load GamePlay
frames 3
shot 24-loading
S

FLAGS="--bot --seed 1"
run drive <<'S'
pref-int Level 1
load Game Play
wait 2.5
shot 31-hud-driving
wait 1
touch 1216 115
frames 20
expect-active Canvas/Pause Panel
shot 33-pause
touch 640 346
frames 10
wait 30
expect-active Canvas/Level Complete
wait 2
shot 40-level-complete
click Canvas/Level Complete/Summary Button
frames 20
shot 41-summary-clear
S
FLAGS=

# The level opens on its goal and the count, before anything moves.
run start <<'S'
pref-int Level 7
load Game Play
wait 1.2
shot start-card
S

run steering <<'S'
pref-int Level 2
pref-string Controls Steering
load Game Play
wait 6
drag 180 450 260 520
frames 1
shot 32-hud-steering-wheel
S

run skid <<'S'
pref-int Level 2
pref-string Controls Buttons
load Game Play
axis Vertical 1
wait 4
axis Horizontal 1
wait 1.2
shot 35-skid-marks-and-smoke
S

run onfoot <<'S'
pref-int Level 5
load Game Play
key up
frames 5
move Vehicles/Vehicle 1 0 1 -130
wait 2
expect-inactive Canvas/Level Failed
shot 34-hud-on-foot
S

# Out of the car in the park, walking to the finish: the camera faces the goal and
# stays put while the figure turns, its legs and arms swinging.
run walk <<'S'
pref-int Level 12
load Game Play
key up
frames 5
move Vehicles/Vehicle 1 -44.46 1.0 -122.16
wait 1
hold up 1.2
wait 0.6
hold right 1.2
wait 0.5
shot on-foot
S

# The bus's views: the driver's seat in its cab, then the mirror looking back.
run bus <<'S'
pref-int Level 1
pref-int Vehicle 5
load Game Play
key c
wait 0.5
shot bus-driver-view
key c
wait 0.5
shot bus-mirror-view
S

# The forklift's fork at the top of its mast, from the far chase view (a resume moves
# the camera on to its next view).
run fork <<'S'
pref-int Level 1
pref-int Vehicle 6
load Game Play
hold r 3.2
wait 3.4
click Canvas/HUD/Pause Button
frames 10
click Resume
frames 30
shot fork-raised
S

run hazard <<'S'
# Dropped into level 6's river, just over the water.
pref-int Level 6
load Game Play
frames 30
move Vehicles/Vehicle 1 119.41 0.7 63.17
wait 3
expect-active Canvas/Level Failed
shot 43-fail-river
S

run timeup <<'S'
pref-int Level 3
load Game Play
wait 66
expect-active Canvas/Level Failed
wait 2
shot 45-time-up
click Canvas/Level Failed/Summary Button
frames 20
shot 46-summary-time-up
S

# Adverts, with a network that fills: a banner opened from the AdMob test scene stays
# up over the main menu; the garage's free cash offers; the interstitial the first
# pause asks for, and the paused level once its close button is pressed.
run ads-banner fill <<'S'
pref-string Controls Buttons
pref-int ShowSettingDialogue 1
load Testing Menu
wait 2
click Open Admob
frames 10
click Show Banner One
wait 2
shot ads-test-scene-banner
load Selection
wait 2
shot ads-main-menu-free-cash-banner
S

run ads-garage fill <<'S'
pref-string Controls Buttons
pref-int ShowSettingDialogue 1
pref-int Cash 1200
wait 2
click Canvas/Main Menu/Play
wait 1
shot ads-garage-free-cash
S

run ads-pause fill <<'S'
pref-int Level 1
pref-string Controls Buttons
load Game Play
wait 3
click Canvas/HUD/Pause Button
frames 10
shot ads-advert-over-paused-level
touch 1236 44
frames 10
expect-active Canvas/Pause Panel
shot ads-paused-level-after-advert
S

# A player's name in Chinese and Korean on the main menu: drawn by the fallback font.
run cjk-name <<'S'
frames 1
wait 2
touch 640 542
frames 20
pref-string PlayerName 山田太郎 김민준
load Main Menu
frames 30
shot cjk-name
S

# The world drawn at half the window's pixels and stretched, the interface at full.
run render-scale <<'S'
pref-int Level 2
pref-int Display.RenderScale 50
load Game Play
wait 4
shot render-scale-50
S

# Small PNGs: halved to 640x360; the render scale's kept whole, where the softer world
# beside the sharp interface shows.
python3 "$out/../../tools/shrink_png.py" "$work" "$out"
cp "$work/render-scale-50.png" "$out/"
echo "screenshots: $(ls "$work"/*.png | wc -l) written to $out"
