#!/usr/bin/env bash
# Installs the build into a scratch prefix, as `make install` does, and checks that the
# installed program runs from there: its files, its version, and its fonts found under
# the prefix rather than in the source or build tree.
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/kerbline-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
DESTDIR= cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/kerbline share/applications/kerbline.desktop share/icons/hicolor/256x256/apps/kerbline.png \
         share/kerbline/fonts/DejaVuSans.ttf share/kerbline/fonts/wqy-microhei.ttc \
         share/kerbline/fonts/LICENSE-DejaVu.txt share/kerbline/fonts/LICENSE-WenQuanYi.txt; do
  [ -s "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop=$prefix/share/applications/kerbline.desktop
for line in '[Desktop Entry]' 'Type=Application' 'Exec=kerbline' 'Icon=kerbline'; do
  grep -qxF "$line" "$desktop" || { echo "desktop entry lacks '$line'"; exit 1; }
done
[ "$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/kerbline.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  { echo "the icon is not a PNG"; exit 1; }
version=$("$prefix/bin/kerbline" --version)
[ "$version" = "kerbline 0.1" ] || { echo "--version said '$version'"; exit 1; }

# The installed program draws with the installed fonts; the build tree is moved out of
# its sight by running a copy of the prefix somewhere else.
mv "$prefix" "$work/moved"
if command -v xvfb-run >/dev/null; then
  # Under the leak checker the GL and X driver libraries keep memory it cannot place.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" "$work/moved/bin/kerbline" --frames 3 --data-dir "$work/data" \
    --log-level debug >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
  grep -qF "text: fonts from $work/moved/share/kerbline/fonts" "$work/data/logs/kerbline.log" ||
    { echo "the fonts were not taken from the prefix:"; cat "$work/data/logs/kerbline.log"; exit 1; }
fi
echo "install ok"
