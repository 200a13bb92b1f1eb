// The window benchmarks: the real game in a real window (on whatever X
// display DISPLAY names; bench/window_bench.sh starts a virtual one), each
// figure printed beside its baseline from the same run, a bare SDL program
// (bench/bare_window.cpp) that opens the same window and then only waits.
//
//   window_bench idle [SECONDS]      CPU of a still room and of the map intro
//   window_bench memory SCENARIO     a long scenario played at real time at
//                                    1600 x 960: peak resident memory, the
//                                    images resident on each screen, frame times
//   window_bench startup [RUNS]      exec to the first presented frame
//
// Every figure is measured from outside the process (CPU from /proc, the peak
// from wait4, times from the moment of fork) except the per-screen art and
// frame counts, which only the game can tell and prints with --trace-costs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kGame = TRELVANE_BENCH_GAME;
const std::string kBare = TRELVANE_BENCH_BARE;
constexpr const char* kSize = "1600x960";

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// A program started with its stdout and stderr read line by line, each line
// stamped with when it arrived.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe(out) != 0) std::perror("pipe");
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      close(out[1]);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      std::perror(args[0]);
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
    fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }

  // Seconds from fork to the first line (new since the last call) holding
  // `text`; negative when it did not come within `timeout` seconds.
  double waitFor(const std::string& text, double timeout) {
    const auto until = Clock::now() + std::chrono::duration<double>(timeout);
    for (;;) {
      for (; seen_ < lines_.size(); ++seen_) {
        if (lines_[seen_].text.find(text) != std::string::npos) {
          return std::chrono::duration<double>(lines_[seen_++].at - started_).count();
        }
      }
      const int left = int(std::chrono::duration<double, std::milli>(until - Clock::now()).count());
      if (left <= 0 || !read(left)) return -1;
    }
  }
  // Reads whatever comes until the program closes its output.
  void drain() {
    while (read(1000)) {
    }
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    for (const Line& l : lines_) v.push_back(l.text);
    return v;
  }

  // User and system CPU seconds of every thread so far.
  double cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(s.substr(s.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string x; rest >> x;) f.push_back(x);
    if (f.size() < 13) return 0;
    return double(std::stoll(f[11]) + std::stoll(f[12])) / double(sysconf(_SC_CLK_TCK));
  }

  void stop() { kill(pid_, SIGTERM); }
  // Waits for the end; the exit status and the peak resident set (KiB).
  int reap(long& peakKiB) {
    int status = 0;
    rusage ru{};
    drain();
    wait4(pid_, &status, 0, &ru);
    reaped_ = true;
    peakKiB = ru.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  struct Line {
    std::string text;
    Clock::time_point at;
  };
  bool read(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return true;  // nothing yet: keep waiting
    char buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) return n < 0 && errno == EAGAIN;
    const auto now = Clock::now();
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        lines_.push_back({partial_, now});
        partial_.clear();
      } else {
        partial_.push_back(buf[i]);
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool reaped_ = false;
  Clock::time_point started_;
  std::vector<Line> lines_;
  std::size_t seen_ = 0;
  std::string partial_;
};

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("trelvane-bench-" + std::to_string(getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::vector<std::string> gameArgs(const TempDir& tmp, const std::string& scenario) {
  std::vector<std::string> a{kGame, "--size", kSize, "--save-dir", (tmp.path / "save").string()};
  if (!scenario.empty()) {
    a.insert(a.end(), {"--scenario", scenario, "--trace-screens"});
  }
  return a;
}

void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// --- idle ---------------------------------------------------------------------

constexpr double kMapIntroSeconds = 5.0;  // its zoom and its fade

int idle(double seconds) {
  TempDir tmp;
  const fs::path scn = tmp.path / "still_room.scn";
  std::ofstream(scn) << "wait 13500\ntap play_btn\nwait 6600\ntap story.next_btn\nwait "
                     << long((seconds + kMapIntroSeconds + 30) * 1000) << "\n";
  double introPerMin = 0, stillPerMin = 0;
  {
    Child game(gameArgs(tmp, scn.string()));
    if (game.waitFor("screen main", 60) < 0) {
      std::fprintf(stderr, "idle: the game did not reach the hall\n");
      return 1;
    }
    const double c0 = game.cpuSeconds();
    sleepFor(kMapIntroSeconds);
    const double c1 = game.cpuSeconds();
    sleepFor(2);
    const double c2 = game.cpuSeconds();
    sleepFor(seconds);
    const double c3 = game.cpuSeconds();
    game.stop();
    long peak = 0;
    game.reap(peak);
    introPerMin = (c1 - c0) * 60 / kMapIntroSeconds;
    stillPerMin = (c3 - c2) * 60 / seconds;
  }
  double barePerMin = 0;
  {
    Child bare({kBare, kSize});
    if (bare.waitFor("first frame presented", 30) < 0) {
      std::fprintf(stderr, "idle: the bare SDL window did not start\n");
      return 1;
    }
    sleepFor(2);
    const double c0 = bare.cpuSeconds();
    sleepFor(seconds);
    const double c1 = bare.cpuSeconds();
    bare.stop();
    long peak = 0;
    bare.reap(peak);
    barePerMin = (c1 - c0) * 60 / seconds;
  }
  std::printf("idle at %s over %.0f s: CPU seconds per minute\n", kSize, seconds);
  std::printf("  still room        %7.2f s/min (%.1f %% of a core)\n", stillPerMin, stillPerMin / 0.6);
  std::printf("  map intro         %7.2f s/min (%.1f %% of a core)\n", introPerMin, introPerMin / 0.6);
  std::printf("  bare SDL waiting  %7.2f s/min (%.1f %% of a core)\n", barePerMin, barePerMin / 0.6);
  std::printf("  still room / bare SDL = %.2f, %+.2f s/min\n",
              barePerMin > 0 ? stillPerMin / barePerMin : 0.0, stillPerMin - barePerMin);
  return 0;
}

// --- memory -------------------------------------------------------------------

int memory(const std::string& scenario) {
  TempDir tmp;
  // A window cannot take shots fast, and the playthrough's pictures are not
  // the point. Nor is the clock: taps take a frame each at real time, so the
  // clock and the score run a little ahead of the virtual clock's.
  const fs::path scn = tmp.path / "playthrough.scn";
  {
    std::ifstream in(scenario);
    if (!in) {
      std::fprintf(stderr, "memory: cannot read %s\n", scenario.c_str());
      return 2;
    }
    std::ofstream out(scn);
    for (std::string line; std::getline(in, line);) {
      bool clock = false;
      for (const char* field : {"timerunss", "min", "sec", "score"})
        clock = clock || line.rfind(std::string("expect root.") + field + " ", 0) == 0;
      if (clock || line.rfind("shot ", 0) == 0) continue;
      out << line << "\n";
    }
  }
  std::vector<std::string> args = gameArgs(tmp, scn.string());
  args.push_back("--trace-costs");
  Child game(args);
  long peakKiB = 0;
  const int code = game.reap(peakKiB);
  const double wall = secondsSince(game.started());
  long barePeak = 0;
  {
    Child bare({kBare, kSize});
    bare.waitFor("first frame presented", 30);
    sleepFor(1);
    bare.stop();
    bare.reap(barePeak);
  }
  std::printf("memory: %s played in a %s window in %.0f s, exit %d\n", fs::path(scenario).filename().c_str(),
              kSize, wall, code);
  for (const std::string& l : game.lines()) {
    if (l.rfind("art ", 0) == 0 || l.rfind("frames ", 0) == 0 || l.rfind("slow frame", 0) == 0 ||
        l.rfind("scenario line", 0) == 0)
      std::printf("  %s\n", l.c_str());
  }
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  std::printf(
      "  peak resident %.1f MiB (bare SDL window %.1f MiB), the game's own share %.1f MiB, renderer %s\n",
      peakKiB / 1024.0, barePeak / 1024.0, (peakKiB - barePeak) / 1024.0,
      driver && *driver ? driver : "SDL's default");
  return code;
}

// --- start-up -----------------------------------------------------------------

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int startup(int runs) {
  TempDir tmp;
  std::vector<double> game, picture, bare;
  for (int i = 0; i < runs; ++i) {
    {
      std::vector<std::string> args = gameArgs(tmp, "");
      args.push_back("--trace-costs");
      Child c(args);
      game.push_back(c.waitFor("first frame presented", 30) * 1000);
      picture.push_back(c.waitFor("first picture presented", 30) * 1000);
      c.stop();
      long peak = 0;
      c.reap(peak);
    }
    {
      Child c({kBare, kSize});
      bare.push_back(c.waitFor("first frame presented", 30) * 1000);
      c.stop();
      long peak = 0;
      c.reap(peak);
    }
  }
  const double g = median(game), p = median(picture), b = median(bare);
  std::printf("start-up at %s, exec to the first presented frame, median of %d\n", kSize, runs);
  std::printf("  game     %7.1f ms (its first frame, black as the window opens)\n", g);
  std::printf("  game     %7.1f ms (the loader's first picture)\n  bare SDL %7.1f ms\n", p, b);
  std::printf("  game / bare SDL = %.2f (first frame), %.2f (first picture)\n", b > 0 ? g / b : 0.0,
              b > 0 ? p / b : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "idle") return idle(argc > 2 ? std::atof(argv[2]) : 60);
  if (what == "memory" && argc > 2) return memory(argv[2]);
  if (what == "startup") return startup(argc > 2 ? std::atoi(argv[2]) : 5);
  std::fprintf(stderr, "usage: window_bench idle [SECONDS] | memory SCENARIO | startup [RUNS]\n");
  return 2;
}
