# Writes OUT, a C++ source defining NAME() -> std::vector<kl::content::DataFile> with
# the text of each file in FILES, so the game carries its data with it.
function(kerbline_embed_files out name)
  set(body "// Generated from the data files; edit those instead.\n#include \"content/LevelData.h\"\nnamespace kl::content {\nconst std::vector<DataFile>& ${name}() {\n  static const std::vector<DataFile> files = {\n")
  foreach(file ${ARGN})
    file(READ ${file} text)
    get_filename_component(leaf ${file} NAME)
    string(APPEND body "    {\"${leaf}\", R\"KLDATA(${text})KLDATA\"},\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endforeach()
  string(APPEND body "  };\n  return files;\n}\n}  // namespace kl::content\n")
  file(WRITE ${out}.tmp "${body}")
  file(COPY_FILE ${out}.tmp ${out} ONLY_IF_DIFFERENT)
endfunction()
