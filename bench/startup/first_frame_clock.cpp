/*
 * Times a program from fork to its "first frame" line: the child sends standard output into a
 * pipe, drops standard error, sets the two variables and execs; the parent polls the pipe against
 * a 20-second deadline, then kills and reaps the child whatever happened.
 */
#include "first_frame_clock.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace quorlin {
namespace {

constexpr std::string_view kLine = "first frame\n";
constexpr auto kPatience = std::chrono::seconds(20);

[[noreturn]] void RunChild(const std::filesystem::path& program, const std::string& argument,
                           const std::filesystem::path& store, int out) {
  // The pipe's write end becomes standard output, so the report reaches the parent.
  dup2(out, STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDERR_FILENO);
  setenv("QUORLIN_STORE", store.c_str(), 1);
  setenv("QUORLIN_REPORT_FIRST_FRAME", "1", 1);
  if (argument.empty()) {
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  } else {
    execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
  }
  // Reached only when execl fails.
  _exit(127);
}

}  // namespace

std::optional<std::chrono::duration<double>> FirstFrameClock::Time(const std::filesystem::path& store) const {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    RunChild(program_, argument_, store, pipeEnds[1]);
  }
  // Without this close, read would never see end of file after the child exits.
  close(pipeEnds[1]);
  std::string said;
  char buffer[256];
  bool framed = false;
  // A failed fork gives -1 and skips the wait.
  while (child > 0 && !framed) {
    // Measured from start, so 19.2 seconds gone leaves 800 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start + kPatience -
                                                                            std::chrono::steady_clock::now());
    pollfd output{pipeEnds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&output, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
    if (count <= 0) break;
    said.append(buffer, static_cast<size_t>(count));
    // The line may arrive split across reads.
    framed = said.find(kLine) != std::string::npos;
  }
  const auto end = std::chrono::steady_clock::now();
  close(pipeEnds[0]);
  if (child > 0) {
    // Ended even after it spoke, then reaped so no zombie remains.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (!framed) return std::nullopt;
  return end - start;
}

}  // namespace quorlin
