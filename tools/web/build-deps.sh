#!/usr/bin/env bash
# Builds the libraries the web build links, for WebAssembly, from Debian's own source
# packages (the same versions the desktop build links), into a cache folder:
#   build/web-deps/prefix/{include,lib,lib/pkgconfig,share}
# A second run with the same versions and this same script does nothing. Emscripten's
# own ports fetch from the internet, so none is used.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
cache=${KERBLINE_WEB_DEPS:-$root/build/web-deps}
prefix=$cache/prefix
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Source package, and the version the desktop build links.
packages=(libsdl2 libsdl2-mixer libsdl2-ttf freetype bullet sqlite3)

# apt-get source needs a deb-src entry beside the binary ones.
if ! (apt-cache showsrc libsdl2 2>/dev/null || true) | grep -q '^Version:'; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/kerbline-src.sources
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/kerbline-src.list
  fi
  apt-get update -qq
fi

stamp_text="$(emcc --version | head -1)"
for p in "${packages[@]}"; do stamp_text+=" $p=$((apt-cache showsrc "$p" 2>/dev/null || true) | sed -n 's/^Version: //p' | head -1)"; done
# Other versions, or another compiler: everything again. Each library is built once for
# the same options (build/web-deps/build/NAME.done holds them).
if [ ! -f "$cache/versions" ] || [ "$(cat "$cache/versions")" != "$stamp_text" ]; then
  rm -rf "$cache/src" "$cache/build" "$prefix"
  mkdir -p "$cache/src" "$cache/build" "$prefix"
  (cd "$cache/src" && apt-get source -qq "${packages[@]}" >/dev/null 2>&1)
  echo "$stamp_text" > "$cache/versions"
fi
src() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Each library as a static archive, optimised, with what the game does not use left out.
done_already() {  # name, then what the build depends on
  local name=$1; shift
  [ -f "$cache/build/$name.done" ] && [ "$(cat "$cache/build/$name.done")" = "$*" ]
}
cmake_lib() {
  local name=$1 dir=$2; shift 2
  if done_already "$name" "$@"; then return; fi
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-pthread" -DCMAKE_CXX_FLAGS="-pthread" "$@" > "$cache/build/$name.log" 2>&1
  cmake --build "$cache/build/$name" -j "$jobs" >> "$cache/build/$name.log" 2>&1
  cmake --install "$cache/build/$name" >> "$cache/build/$name.log" 2>&1
  echo "$*" > "$cache/build/$name.done"
  echo "web libraries: $name built"
}

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2-ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
# The game makes its sounds in code: no decoders.
cmake_lib sdl2-mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# Their CMake writes pkg-config files only for shared builds; the game's build asks
# pkg-config, as on the desktop.
for lib in SDL2_ttf:freetype2 SDL2_mixer:; do
  name=${lib%%:*} needs=${lib#*:}
  cat > "$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
Name: $name
Description: $name for the web build
Version: 2
Requires: sdl2 $needs
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
PC
done
cmake_lib bullet "$(src bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF

# SQLite: the amalgamation, made from Debian's tree by its own (host) tools. One
# connection holds the file alone, so WAL keeps its index in memory: the browser's
# file system has no shared memory to map.
sq=$(src sqlite3)
sqlite_flags="-O2 -pthread -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION"
if ! done_already sqlite "$sqlite_flags"; then
  if [ ! -f "$sq/sqlite3.c" ]; then
    (cd "$sq" && ./configure --disable-tcl --disable-readline >"$cache/build/sqlite.log" 2>&1 &&
       make -j "$jobs" sqlite3.c >>"$cache/build/sqlite.log" 2>&1)
  fi
  mkdir -p "$cache/build/sqlite"
  # shellcheck disable=SC2086
  emcc $sqlite_flags -c "$sq/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
  cp "$sq/sqlite3.h" "$prefix/include/"
  echo "$sqlite_flags" > "$cache/build/sqlite.done"
  echo "web libraries: sqlite built"
fi

# stb: Debian's libstb is its headers compiled once; the same here. nlohmann/json is
# headers only: Debian's, with its CMake package, moved under the prefix.
if ! done_already headers "$(dpkg-query -W -f='${Version}' libstb-dev nlohmann-json3-dev 2>/dev/null)"; then
  mkdir -p "$cache/build/stb" "$prefix/include/stb" "$prefix/share/cmake" "$prefix/lib/pkgconfig"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' \
    > "$cache/build/stb/stb.c"
  cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
  emcc -O2 -pthread -I"$prefix/include" -c "$cache/build/stb/stb.c" -o "$cache/build/stb/stb.o"
  rm -f "$prefix/lib/libstb.a"
  emar rcs "$prefix/lib/libstb.a" "$cache/build/stb/stb.o"
  cat > "$prefix/lib/pkgconfig/stb.pc" <<PC
prefix=$prefix
Name: stb
Description: stb image reading and writing
Version: 0
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -lstb
PC
  rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  dpkg-query -W -f='${Version}' libstb-dev nlohmann-json3-dev > "$cache/build/headers.done"
  echo "web libraries: stb and nlohmann/json ready"
fi

echo "web libraries: ready in $prefix"
