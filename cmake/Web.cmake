# The web build (Emscripten): the same modules compiled for WebAssembly, linked against
# the libraries tools/web/build-deps.sh builds into build/web-deps/prefix.
#
# Worker threads (web requests aside, which the browser's fetch makes asynchronous) stay
# threads: preference writes, picture decoding, screenshots and scenery merging run as
# Emscripten pthreads in web workers, so the page is served cross-origin isolated
# (COOP/COEP), which SharedArrayBuffer needs. Their pool is started with the page, so
# a thread made in a frame runs at once instead of after the frame returns.
add_compile_options(-pthread)
add_link_options(-pthread)
# libepoxy's header stands for the GLES3 one (WebGL2 needs no function loader).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/include)
# Emscripten's libc++ (13) lacks a few C++20 pieces the code uses: <coroutine> and
# <memory_resource> are stood in for by headers beside the one above, std::bit_cast and
# float to_chars/from_chars by one put before every C++ source.
add_compile_options(
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>
  # The desktop builds with GCC; clang's extra finds stay warnings here.
  -Wno-error=unused-const-variable
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/include/kerbline_web/libcxx_compat.h>")
