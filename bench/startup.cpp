// Process start to first frame of the game itself, headless and (when DISPLAY is set, e.g. under
// xvfb-run) with a window: the time until the program says its first frame is drawn
// (--mark-first-frame), the time until it has exited after that one frame, and its peak memory.
// The floors (bench/floors: the same visible result with nothing of the game) and TAVRO_BASELINE,
// a second program such as an older build, are measured in the same run: every round starts each
// program once, in turn, so a change in the machine's load falls on all of them alike. A baseline
// that does not know --mark-first-frame is timed to its exit only.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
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

struct Program {
  Program(std::string name, std::string file, bool withoutWindow, const char* variable = nullptr)
      : label(std::move(name)), path(std::move(file)), headless(withoutWindow), setting(variable) {}
  std::string label;
  std::string path;
  bool headless;
  const char* setting;  // an environment variable set to 1 while it runs
  bool mark = true;
  std::vector<Run> runs;
};

// One JSON file as large as all of the game's JSON assets, for the store floor to read.
std::filesystem::path JoinedJsonAssets() {
  const auto file = std::filesystem::path("/dev/shm").append("tavro-floor-" + std::to_string(::getpid()) + ".json");
  std::ofstream out(file, std::ios::binary);
  out << '[';
  bool first = true;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TAVRO_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    if (!first) out << ',';
    first = false;
    out << std::ifstream(entry.path(), std::ios::binary).rdbuf();
  }
  out << ']';
  return file;
}

void Report(benchmark::State& state, const Program& program) {
  if (program.runs.empty() ||
      !std::all_of(program.runs.begin(), program.runs.end(), [](const Run& r) { return r.ok; })) {
    state.SkipWithError(("the program failed: " + program.path).c_str());
    return;
  }
  std::vector<double> firstFrame, exit, leaving;
  double peak = 0;
  size_t next = 0;
  for (auto _ : state) {
    const Run& run = program.runs[next++ % program.runs.size()];
    state.SetIterationTime((program.mark ? run.firstFrameMs : run.exitMs) / 1000.0);
    firstFrame.push_back(run.firstFrameMs);
    exit.push_back(run.exitMs);
    leaving.push_back(run.exitMs - run.firstFrameMs);
    peak = std::max(peak, run.peakKb);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  if (program.mark) {
    state.counters["first_frame_ms_median"] = median(firstFrame);
    // From the first frame's mark to the end of the process: the program's exit.
    state.counters["exit_ms_median"] = median(leaving);
    state.counters["exit_ms_worst"] = *std::max_element(leaving.begin(), leaving.end());
  }
  state.counters["exit_after_one_frame_ms_median"] = median(exit);
  state.counters["exit_after_one_frame_ms_worst"] = *std::max_element(exit.begin(), exit.end());
  state.counters["peak_MB"] = peak / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool display = std::getenv("DISPLAY") != nullptr;
  const char* rounds = std::getenv("TAVRO_STARTUP_ROUNDS");
  const int count = rounds ? std::max(1, std::atoi(rounds)) : 20;
  std::vector<std::pair<std::string, std::string>> games = {{"current", TAVRO_BINARY}};
  if (const char* baseline = std::getenv("TAVRO_BASELINE")) games.emplace_back("baseline", baseline);
  std::vector<Program> programs;
  for (const auto& [label, path] : games) {
    programs.emplace_back("BM_StartHeadless/" + label, path, true);
    if (display) programs.emplace_back("BM_StartWindow/" + label, path, false);
  }
  const std::filesystem::path json = JoinedJsonAssets();
  setenv("TAVRO_FLOOR_JSON", json.c_str(), 1);
  programs.emplace_back("BM_StartHeadless/floor_store_and_json", TAVRO_STORE_FLOOR, true);
  programs.emplace_back("BM_StartHeadless/floor_store_and_json_parsed", TAVRO_STORE_FLOOR, true, "TAVRO_FLOOR_PARSE");
  if (display) programs.emplace_back("BM_StartWindow/floor_sdl_and_ttf", TAVRO_WINDOW_FLOOR, false);

  // A program that refuses the mark (an older build) is timed to its exit.
  for (Program& p : programs) {
    if (p.setting) setenv(p.setting, "1", 1);
    p.mark = Start(p.path, p.headless, true).ok;
    if (p.setting) unsetenv(p.setting);
  }
  for (int round = 0; round < count; ++round) {
    for (Program& p : programs) {
      if (p.setting) setenv(p.setting, "1", 1);
      p.runs.push_back(Start(p.path, p.headless, p.mark));
      if (p.setting) unsetenv(p.setting);
    }
  }
  std::filesystem::remove(json);

  for (const Program& p : programs)
    benchmark::RegisterBenchmark(p.label.c_str(), [&p](benchmark::State& s) { Report(s, p); })
        ->Iterations(static_cast<benchmark::IterationCount>(p.runs.size()))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
