#pragma once
// Runs one of our programs as a user would from a shell, for tests of their command lines.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int exitCode = -1;   // 128 + the signal when the program was killed by one (a crash)
  std::string output;  // stdout and stderr together
};

inline std::string shellQuoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
  std::string command = shellQuoted(program);
  for (const auto& arg : args) command.append(" ").append(shellQuoted(arg));
  command += " 2>&1 < /dev/null";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
  return run;
}

}  // namespace testing_support
