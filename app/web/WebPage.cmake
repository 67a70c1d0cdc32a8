# The web build's program and page: build/web/ holds index.html, kerbline.js,
# kerbline.wasm, kerbline.worker.js (the pthreads' workers) and kerbline.data (the
# fonts), a static folder any web server serves (with COOP/COEP, see tools/web/serve.py).
set(KL_WEB_OUT ${PROJECT_SOURCE_DIR}/build/web)
set_target_properties(kerbline PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${KL_WEB_OUT}
  SUFFIX ".js")
target_link_options(kerbline PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # WebFrame.cpp: the loop gives way to the browser each frame. Only the functions
  # on the stack then are instrumented to save and restore it (the whole program would
  # be twice the size and markedly slower).
  -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_ADD=['main','__main_argc_argv','__original_main','*RunGame*','*RunWindowed*','*WindowedGame3Run*','*WaitForAnimationFrame*']"
  "-sASYNCIFY_IMPORTS=['__asyncjs__kl_wait_animation_frame']"
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library.js"
  -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2147483648
  -sTOTAL_STACK=5242880 -sDEFAULT_PTHREAD_STACK_SIZE=2097152
  -sPTHREAD_POOL_SIZE=8
  # main's return is the exit code the page logs.
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  -sENVIRONMENT=web,worker
  # The page feeds the tilt sensor in (platform/input/WebTilt.cpp).
  "-sEXPORTED_FUNCTIONS=['_main','_kl_web_tilt']"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  # The fonts the game ships, in share/kerbline/fonts beside the program's folder (which
  # is / here), where the desktop build looks for them too.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/fonts@/share/kerbline/fonts")
set_property(TARGET kerbline APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js ${CMAKE_CURRENT_SOURCE_DIR}/web/library.js)
add_custom_command(TARGET kerbline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${KL_WEB_OUT}/index.html)
