// Process start to first frame of the game itself, headless and (when DISPLAY is set, e.g. under
// xvfb-run) with a window: the time until the program says its first frame is drawn
// (--mark-first-frame), the time until it has exited after that one frame, and its peak memory.
// TAVRO_BASELINE names a second program measured in the same run, such as an older build; one
// that does not know --mark-first-frame is timed to its exit only.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double firstFrameMs = 0;  // 0 when the program gave no mark
  double exitMs = 0;
  double peakKb = 0;
  bool ok = false;
};

Run Start(const std::string& program, bool headless, bool mark) {
  using Clock = std::chrono::steady_clock;
  const auto dataDir = std::filesystem::path("/dev/shm").append("tavro-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  std::vector<std::string> args = {program, "--frames", "1", "--data-dir", dataDir.string()};
  if (headless) args.push_back("--headless");
  if (mark) args.push_back("--mark-first-frame");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto begin = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  std::string seen;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<size_t>(n));
    if (run.firstFrameMs == 0 && seen.find("first frame\n") != std::string::npos)
      run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  run.peakKb = static_cast<double>(usage.ru_maxrss);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::filesystem::remove_all(dataDir);
  return run;
}

void Measure(benchmark::State& state, const std::string& program, bool headless) {
  // A program that refuses the mark (an older build) is timed to its exit.
  const bool mark = Start(program, headless, true).ok;
  double firstFrame = 0, exit = 0, peak = 0;
  for (auto _ : state) {
    const Run run = Start(program, headless, mark);
    if (!run.ok) {
      state.SkipWithError(("the program failed: " + program).c_str());
      return;
    }
    state.SetIterationTime((mark ? run.firstFrameMs : run.exitMs) / 1000.0);
    firstFrame += run.firstFrameMs;
    exit += run.exitMs;
    peak = std::max(peak, run.peakKb);
  }
  const auto n = static_cast<double>(state.iterations());
  if (mark) state.counters["first_frame_ms"] = firstFrame / n;
  state.counters["exit_after_one_frame_ms"] = exit / n;
  state.counters["peak_MB"] = peak / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> programs = {{"current", TAVRO_BINARY}};
  if (const char* baseline = std::getenv("TAVRO_BASELINE")) programs.emplace_back("baseline", baseline);
  const bool display = std::getenv("DISPLAY") != nullptr;
  for (const auto& [label, program] : programs) {
    benchmark::RegisterBenchmark(("BM_StartHeadless/" + label).c_str(),
                                 [program](benchmark::State& s) { Measure(s, program, true); })
        ->Iterations(20)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    if (display)
      benchmark::RegisterBenchmark(("BM_StartWindow/" + label).c_str(),
                                   [program](benchmark::State& s) { Measure(s, program, false); })
          ->Iterations(10)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
