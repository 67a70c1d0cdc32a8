# Text files carried inside the program, written into a generated header at build time.
#
#   kerbline_embed_text(OUTPUT <header> NAMESPACE <ns> FILES <file>...)
#
# The header holds one `inline constexpr std::string_view` per file, named after it:
# lit.vert -> kLitVert, sky_dome.frag -> kSkyDomeFrag. It is remade whenever one of the
# files changes; list OUTPUT among a target's sources so it exists before they compile.
#
# This file is also the script the build runs (cmake -P) to write the header.

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" files "${FILES}")
  set(body "// Generated at build time from the files named below; edit those instead.\n#pragma once\n#include <string_view>\n\nnamespace ${NAMESPACE} {\n")
  foreach(file ${files})
    file(READ ${file} text)
    get_filename_component(leaf ${file} NAME)
    string(REGEX REPLACE "[^A-Za-z0-9]+" ";" words "${leaf}")
    set(name "k")
    foreach(word ${words})
      string(SUBSTRING ${word} 0 1 first)
      string(SUBSTRING ${word} 1 -1 rest)
      string(TOUPPER ${first} first)
      string(APPEND name "${first}${rest}")
    endforeach()
    string(APPEND body "\n// ${leaf}\ninline constexpr std::string_view ${name} = R\"KLTEXT(${text})KLTEXT\";\n")
  endforeach()
  string(APPEND body "\n}  // namespace ${NAMESPACE}\n")
  file(WRITE ${OUTPUT}.tmp "${body}")
  file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUTPUT}.tmp)
  return()
endif()

set(KERBLINE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(kerbline_embed_text)
  cmake_parse_arguments(E "" "OUTPUT;NAMESPACE" "FILES" ${ARGN})
  if(NOT E_OUTPUT OR NOT E_NAMESPACE OR NOT E_FILES)
    message(FATAL_ERROR "kerbline_embed_text needs OUTPUT, NAMESPACE and FILES")
  endif()
  set(paths "")
  foreach(file ${E_FILES})
    get_filename_component(path ${file} ABSOLUTE)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "kerbline_embed_text: no file ${path}")
    endif()
    list(APPEND paths ${path})
  endforeach()
  string(REPLACE ";" "|" joined "${paths}")
  add_custom_command(OUTPUT ${E_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${E_OUTPUT} -DNAMESPACE=${E_NAMESPACE} -DFILES=${joined}
            -P ${KERBLINE_EMBED_SCRIPT}
    DEPENDS ${paths} ${KERBLINE_EMBED_SCRIPT}
    COMMENT "Embedding ${E_FILES}"
    VERBATIM)
endfunction()
