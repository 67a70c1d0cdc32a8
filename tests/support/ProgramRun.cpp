/*
 * Runs the program through a shell, reads its standard output from a pipe until that closes, then
 * collects the exit status and the standard error file. PlayScript writes the script first and
 * hands over to RunProgram, so its folder must already exist.
 */
#include "tests/support/ProgramRun.h"

#include <stdlib.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kl::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so tmpl then holds the real name; on failure path_ stays
  // empty and the destructor removes nothing.
  if (mkdtemp(tmpl.data())) path_ = tmpl;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

ProgramOutcome RunProgram(const std::string& flags, bool window) {
  // Standard error goes to a file of its own: mixed into the pipe, its unbuffered lines
  // would land in the middle of the trace's.
  char errTmpl[] = "/tmp/kerbline-stderr-XXXXXX";
  const int errFd = mkstemp(errTmpl);
  std::string cmd;
  // The shell appends to options already set: a=1 becomes a=1:detect_leaks=0, and unset or empty
  // gives detect_leaks=0 alone.
  if (window) cmd += "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ";
  cmd += std::string(KERBLINE_BINARY) + " " + flags + " 2>" + (errFd >= 0 ? errTmpl : "/dev/null");
  ProgramOutcome run;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (errFd >= 0) {
    std::ifstream in(errTmpl, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    close(errFd);
    unlink(errTmpl);
  }
  return run;
}

ProgramOutcome PlayScript(const fs::path& folder, const std::string& script, const std::string& flags,
                          bool window) {
  const fs::path file = folder / "script.txt";
  // The temporary stream closes when this statement ends, so the script is flushed before the
  // program opens it.
  std::ofstream(file, std::ios::binary) << script;
  return RunProgram("--data-dir " + (folder / "data").string() + " --script " + file.string() + " " + flags,
                    window);
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace kl::test
