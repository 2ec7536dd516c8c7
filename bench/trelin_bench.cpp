// trelin_bench: wires a large generated scenery through the engine and prints `name: value`
// lines: the run's phases, the all-pairs neighbour search for comparison, plain buffered I/O
// of the same bytes for comparison, and the peak memory.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/ordered_jobs.h"
#include "bench/checksum_speed.h"
#include "bench/neighbour_quality.h"
#include "bench/placement_figures.h"
#include "bench/plan_figures.h"
#include "bench/quiet_feedback.h"
#include "bench/scenery_generator.h"
#include "bench/track_text.h"
#include "engine/pairing/neighbours.h"
#include "engine/scenery/scan.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wiring_run.h"
#include "platform/files.h"

#ifdef _WIN32
#include <io.h>
#include <psapi.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using trelin::bench::GeneratedScenery;
using trelin::bench::SceneryParams;

// Wall time from a steady clock, which adjustments of the system time don't disturb.
double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

using trelin::bench::QuietFeedback;

// Several of these choose a mode rather than tune one. Run tests them in a fixed order, so when
// more than one is given, the first that it tests wins.
struct Options {
  SceneryParams scenery;
  std::string dir;
  bool allPairs = true;
  std::int64_t sample = 0;  // poles of the all-pairs sample; 0: all up to 20000, else 1000
  bool keepOutput = false, removeScenery = false;
  bool quality = false;    // the neighbour rules' quality and timing instead of the figures above
  bool placement = false;  // the electrification's figures on the scenery without its poles
  bool plan = false;       // the plan's figures after the run
  std::int64_t denseNodes = 0;  // the scenery reader on a dense file of tracks instead
  std::string rule;             // one whole wiring by this rule alone: nearest, along, track
  bool traction = false;        // that wiring with the traction wires ("[Siec trakcyjna]")
  std::size_t checksumMib = 0;  // the checksum's speed over this many MiB instead
  trelin::bench::QualityOptions rules;
};

// The folder name's part for the realistic and the packed layout; none for the others.
std::string RealisticSuffix(const SceneryParams& p) {
  // The second snprintf continues at the end of what the first wrote, with only the room left. A
  // realistic layout with misturned 0.1, no poles and a packed side of 500 gives "-r0.1-n-k500".
  char buf[96] = "";
  if (p.realistic) std::snprintf(buf, sizeof buf, "-r%g%s", p.misturned, p.noPoles ? "-n" : "");
  if (p.packedSide > 0)
    std::snprintf(buf + std::strlen(buf), sizeof buf - std::strlen(buf), "-k%g", p.packedSide);
  return buf;
}

// The scenery of these parameters, made when no complete one is kept in `dir`.
GeneratedScenery Scenery(const Options& o, bool& generated, double& seconds) {
  // The folder name carries the parameters and the generator's version, so a change of either
  // leads to another folder instead of reusing a scenery that doesn't match. A new parameter that
  // alters the scenery has to enter the name too.
  const SceneryParams& p = o.scenery;
  const fs::path folder =
      fs::path(o.dir) /
      ("scenery-p" + std::to_string(p.poles) + "-f" + std::to_string(p.files) + "-l" +
       std::to_string(p.linesPerPole) + "-s" + std::to_string(p.seed) + "-v" +
       std::to_string(trelin::bench::kGeneratorVersion) + RealisticSuffix(p));
  // The marker is written only after GenerateScenery has returned. A generation that was broken
  // off leaves none, and the next call starts over.
  const fs::path marker = folder / "generated.txt";
  GeneratedScenery made;
  if (std::ifstream in(marker); in >> made.poleEntries >> made.files >> made.bytes) {
    // Joining an empty component adds the trailing separator that later code relies on when it
    // appends file names directly.
    made.programFolder = (folder / "").string();
    made.sceneryName = "trelin_bench.scn";
    generated = false;
    return made;
  }
  // Clears what an unfinished generation may have left, so that old files don't mix with the new
  // ones.
  fs::remove_all(folder);
  auto start = Clock::now();
  made = trelin::bench::GenerateScenery(p, folder.string());
  seconds = Since(start);
  std::ofstream(marker) << made.poleEntries << ' ' << made.files << ' ' << made.bytes << '\n';
  generated = true;
  return made;
}

// Puts a file's pages on the disk, so that the I/O measured next does not pay for them.
void FlushToDisk(const std::string& path) {
#ifdef _WIN32
  // Opened for update because _commit needs a writable descriptor; this mode neither truncates the
  // file nor creates a missing one.
  if (std::FILE* f = std::fopen(path.c_str(), "r+b")) {
    _commit(_fileno(f));
    std::fclose(f);
  }
#else
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fdatasync(fd);
    ::close(fd);
  }
#endif
}

// Reads every file of the scan and writes `bytesOut` bytes with plain buffered I/O, put on the
// disk at the end as the run puts its files.
double IoBaseline(const trelin::Settings& settings, const std::vector<std::string>& files,
                  std::int64_t bytesOut, const std::string& programFolder) {
  // One 1 MiB buffer serves both directions. The reads overwrite its contents, which doesn't
  // matter, as only the number of bytes written counts.
  std::vector<char> buffer(1u << 20, 'x');
  auto start = Clock::now();
  for (const std::string& name : files) {
    std::string path = trelin::platform::ResolvePath(settings.SimulatorFolder + "scenery\\" + name);
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
      // A short read means the end of the file or an error, and either ends the loop. Files that
      // cannot be opened are skipped.
      while (std::fread(buffer.data(), 1, buffer.size(), in) == buffer.size()) {
      }
      std::fclose(in);
    }
  }
  const std::string outPath = programFolder + "io_baseline.tmp";
  std::FILE* out = std::fopen(outPath.c_str(), "wb");
  for (std::int64_t left = bytesOut; out && left > 0;) {
    // The last piece is whatever remains: 2,500,000 bytes go out as two of 1,048,576 and one of
    // 402,848.
    std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, buffer.size()));
    std::fwrite(buffer.data(), 1, n, out);
    left -= static_cast<std::int64_t>(n);
  }
  if (out) {
    std::fclose(out);
    // Comes after fclose, which hands the last buffered bytes to the system, and before the clock
    // is read, so the time includes the disk.
    FlushToDisk(outPath);
  }
  double seconds = Since(start);
  fs::remove(outPath);
  return seconds;
}

// The all-pairs search on the first `sample` poles, against all, and whether the grid search
// chose the same for them. Prints its lines.
void AllPairs(const trelin::Settings& settings, const GeneratedScenery& made, std::int64_t sample,
              double neighbourSeconds) {
  // Scans the scenery again, because the wiring run does not hand out its pole table.
  QuietFeedback quiet;
  trelin::PoleTable poles;
  trelin::SceneryScan scan(settings, poles, quiet);
  scan.Run(made.sceneryName);
  // Poles are numbered from 1; entry 0 of the table is not a pole.
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  // Without a given sample, 15,000 poles are all searched, but of 50,000 only the first 1000.
  const std::int64_t k = std::min(n, sample > 0 ? sample : (n <= 20000 ? n : 1000));
  // Both searches store their choices in the table they are given, so the copy has to be made
  // before either runs. The grid search is not timed here; its time comes from the wiring run.
  trelin::PoleTable grid = poles;
  trelin::FindNeighbours(grid, settings.MinPoleDistance, settings.MaxPoleDistance, quiet);
  auto start = Clock::now();
  trelin::FindNeighboursAllPairs(poles, settings.MinPoleDistance, settings.MaxPoleDistance, 1, k);
  const double measured = Since(start);
  std::int64_t same = 0;
  for (std::int64_t i = 1; i <= k; ++i)
    same += poles[i].first == grid[i].first && poles[i].second == grid[i].second;
  // Each sampled pole is compared with all the others, so the time grows in proportion to the
  // sample: 1000 of 50,000 poles taking 0.2 s are reported as 10 s.
  const double seconds = k > 0 ? measured * static_cast<double>(n) / static_cast<double>(k) : 0;
  std::printf("allpairs_neighbours_s: %.3f\n", seconds);
  if (k < n)
    std::printf("allpairs_note: estimated, the first %lld poles against all %lld, scaled by %.1f\n",
                static_cast<long long>(k), static_cast<long long>(n),
                static_cast<double>(n) / static_cast<double>(k));
  std::printf("allpairs_same_choices: %lld/%lld\n", static_cast<long long>(same),
              static_cast<long long>(k));
  // Above 1 the grid search is the faster one; 0 is printed when its time was too short to
  // measure.
  std::printf("neighbour_speedup: %.1f\n", neighbourSeconds > 0 ? seconds / neighbourSeconds : 0);
}

// Processor time of the whole process so far, all threads, in seconds.
double CpuSeconds() {
#ifdef _WIN32
  // FILETIME holds a count of 100 ns units in two 32-bit halves, hence the factor 2^32 for the
  // high half and 1e-7 for seconds.
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
#endif
}

// The host's load over the last minute, -1 where it cannot be read: the figures of one run
// depend on it.
double LoadAverage() {
#ifdef _WIN32
  return -1;
#else
  double load = -1;
  // getloadavg returns how many averages it filled in, so anything but 1 means there is no value.
  return getloadavg(&load, 1) == 1 ? load : -1;
#endif
}

// The peak over the life of the process, which never goes down again. A caller must read it before
// starting other work that could raise it.
double PeakRssMb() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakWorkingSetSize) / 1048576.0;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
}

// Reads a dense file of `nodes` track nodes with the scenery reader, the faster of three.
int ReadDense(const Options& o) {
  // Unlike the wiring scenery, this file is written anew on each call, outside the measured time.
  const fs::path folder = fs::path(o.dir) / ("dense-" + std::to_string(o.denseNodes) + "-v1");
  const trelin::bench::DenseTrackFile made =
      trelin::bench::WriteDenseTrackFile(folder.string(), o.denseNodes);
  QuietFeedback quiet;
  trelin::Settings settings;
  trelin::ReadSettings(made.programFolder, settings, quiet);
  // Starts above any real time, so the first round always replaces it.
  double best = 1e300;
  trelin::SceneryWorld world;
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    trelin::SceneryReader(settings, quiet).Read(made.sceneryName, world);
    best = std::min(best, Since(start));
  }
  std::printf("dense_file_bytes: %lld\n", static_cast<long long>(made.bytes));
  std::printf("dense_track_nodes_written: %lld\n", static_cast<long long>(made.trackNodes));
  std::printf("dense_track_nodes_read: %lld\n", static_cast<long long>(world.stats.tracks));
  std::printf("dense_nodes_dropped: %lld\n", static_cast<long long>(world.stats.dropped));
  std::printf("dense_paths: %zu\n", world.tracks.Paths());
  std::printf("dense_read_s: %.4f\n", best);
  // Doubles as a check of the reader: the exit code is 0 only if no node was dropped and as many
  // tracks were read as were written.
  return world.stats.dropped == 0 && world.stats.tracks == made.trackNodes ? 0 : 1;
}

// One wiring of the scenery by one rule, in this process alone, so that its peak memory is
// its own: the rule's time and memory beside another process's run of another rule.
int WireByRule(const Options& o, const GeneratedScenery& made) {
  QuietFeedback quiet;
  trelin::Settings settings;
  trelin::ReadSettings(made.programFolder, settings, quiet);
  if (quiet.messages > 0 || settings.SimulatorFolder.empty()) return 1;
  // Both limits are set for each rule, the one not in use to 0, so that nothing from trelin.ini
  // turns on a second rule. For "nearest" both are 0.
  settings.AlongTrackTolerance = o.rule == "along" ? o.rules.tolerances.front() : 0;
  settings.TrackRule.WireLimit = o.rule == "track" ? trelin::bench::kTrackWireLimit : 0;
  // Starts from default traction settings, so that only the command line decides whether traction
  // wires are written.
  settings.Traction = trelin::TractionSettings{};
  settings.Traction.present = o.traction;
  if (o.rule != "nearest" && o.rule != "along" && o.rule != "track") {
    std::fprintf(stderr, "trelin_bench: --rule takes nearest, along or track\n");
    return 2;
  }
  // The added one is the calling thread, which works beside the workers.
  std::printf("rule: %s\nload_average_1m: %.2f\nthreads: %d\n", o.rule.c_str(), LoadAverage(),
              trelin::WorkerThreads() + 1);
  const double cpuBefore = CpuSeconds();
  const auto start = Clock::now();
  trelin::RunStats stats;
  {
    // The block ends the status object before the clock is read, so its destruction belongs to the
    // total.
    trelin::ThrottledFeedback status(quiet);
    stats =
        trelin::WireScenery(made.programFolder, settings, &made.sceneryName, o.scenery.seed, status)
            .stats;
  }
  // Processor time sums all threads, so cpu_s can exceed total_s; their ratio tells how many cores
  // were busy on average.
  const double total = Since(start), cpu = CpuSeconds() - cpuBefore;
  std::printf("poles: %lld\nspans: %lld\nfiles: %lld\nbytes_in: %lld\n",
              static_cast<long long>(stats.poles), static_cast<long long>(stats.spans),
              static_cast<long long>(stats.files), static_cast<long long>(stats.bytesIn));
  std::printf("read_s: %.3f\nneighbours_s: %.3f\nspans_s: %.3f\ntotal_s: %.3f\ncpu_s: %.3f\n",
              stats.scanSeconds, stats.neighbourSeconds, stats.spanSeconds, total, cpu);
  if (stats.traction.used) {
    const trelin::TractionCounts& t = stats.traction;
    std::printf("traction_s: %.3f\ntraction_nodes: %lld\ntraction_chains: %lld\n",
                stats.tractionSeconds, static_cast<long long>(t.nodes),
                static_cast<long long>(t.chains));
    std::printf("traction_steps: %lld\ntraction_unpowered: %lld\n", static_cast<long long>(t.steps),
                static_cast<long long>(t.unpowered));
    std::printf("traction_heights_out: %lld\ntraction_beside: %lld\n",
                static_cast<long long>(t.heights), static_cast<long long>(t.beside));
  }
  std::printf("bytes_out: %lld\n", static_cast<long long>(stats.bytesOut));
  std::printf("peak_rss_mb: %.1f\n", PeakRssMb());
  if (!o.keepOutput) {
    // Removing a file that doesn't exist is not an error, so it doesn't matter which of these the
    // run wrote.
    fs::remove(made.programFolder + "trelin.scm");
    fs::remove(made.programFolder + "dane.bin");
    fs::remove(made.programFolder + "dane.rol");
  }
  return 0;
}

// The checksum and dense modes come first because they need no generated scenery. The quality,
// placement and rule modes share it but return with their own exit code, so the figures further
// down belong to the plain run alone.
int Run(const Options& o) {
  if (o.checksumMib > 0) return trelin::bench::MeasureChecksum(o.checksumMib);
  if (o.denseNodes > 0) return ReadDense(o);
  bool generated = false;
  double generateSeconds = 0;
  const GeneratedScenery made = Scenery(o, generated, generateSeconds);
  if (generated) std::printf("generated_s: %.3f\n", generateSeconds);
  std::printf("scenery: %s%s\n", made.programFolder.c_str(), generated ? "" : " (kept)");
  if (o.quality) return trelin::bench::MeasureQuality(made, o.rules);
  if (o.placement) return trelin::bench::MeasurePlacement(made, o.scenery.seed);
  if (!o.rule.empty()) return WireByRule(o, made);

  QuietFeedback quiet;
  trelin::Settings settings;
  trelin::ReadSettings(made.programFolder, settings, quiet);
  if (quiet.messages > 0 || settings.SimulatorFolder.empty()) return 1;
  const std::string module = made.programFolder + "trelin.scm";
  const std::string data = made.programFolder + "dane.bin";
  // Deletes the results of an earlier run, so that this one doesn't start with them in place.
  fs::remove(module);
  fs::remove(data);

  std::printf("load_average_1m: %.2f\n", LoadAverage());
  std::printf("threads: %d\n", trelin::WorkerThreads() + 1);
  trelin::RunStats stats;
  const double cpuBefore = CpuSeconds();
  auto start = Clock::now();
  {
    // As in WireByRule, the block makes the status object's end part of the measured time.
    trelin::ThrottledFeedback status(quiet);
    stats =
        trelin::WireScenery(made.programFolder, settings, &made.sceneryName, o.scenery.seed, status)
            .stats;
  }
  const double total = Since(start);
  const double cpu = CpuSeconds() - cpuBefore;
  // Taken before the second scan and the all-pairs search, whose own tables could raise the peak.
  const double peak = PeakRssMb();

  // The baseline needs the names of the files, which a separate scan supplies outside the measured
  // time. Its pole table is freed at the end of the block.
  std::vector<std::string> files;
  {
    trelin::PoleTable poles;
    trelin::SceneryScan scan(settings, poles, quiet, trelin::WorkerThreads());
    scan.Run(made.sceneryName);
    files = scan.Files();
  }
  // The run started without written pages of its own waiting for the disk; so does each
  // measurement of the plain I/O, the faster of two counting.
  FlushToDisk(module);
  FlushToDisk(data);
  const double io = std::min(IoBaseline(settings, files, stats.bytesOut, made.programFolder),
                             IoBaseline(settings, files, stats.bytesOut, made.programFolder));

  std::printf("poles: %lld\n", static_cast<long long>(stats.poles));
  std::printf("pole_entries_written: %lld\n", static_cast<long long>(made.poleEntries));
  std::printf("files: %lld\n", static_cast<long long>(stats.files));
  std::printf("spans: %lld\n", static_cast<long long>(stats.spans));
  std::printf("bytes_in: %lld\n", static_cast<long long>(stats.bytesIn));
  std::printf("bytes_out: %lld\n", static_cast<long long>(stats.bytesOut));
  std::printf("scan_s: %.3f\n", stats.scanSeconds);
  std::printf("neighbours_s: %.3f\n", stats.neighbourSeconds);
  std::printf("spans_s: %.3f\n", stats.spanSeconds);
  std::printf("total_s: %.3f\n", total);
  std::printf("cpu_s: %.3f\n", cpu);
  std::printf("io_baseline_s: %.3f\n", io);
  // How many times longer the wiring takes than merely moving its bytes: 6 s against a baseline of
  // 2 s gives 3.00.
  std::printf("io_ratio: %.2f\n", io > 0 ? total / io : 0);
  std::printf("peak_rss_mb: %.1f\n", peak);
  // The all-pairs search can take long; flushing shows the figures so far even when the output
  // goes to a pipe or file.
  std::fflush(stdout);
  if (o.allPairs) AllPairs(settings, made, o.sample, stats.neighbourSeconds);
  // Repeats the measured wiring with the same settings and seed, for MeasurePlan to time against
  // the plan.
  auto wireAgain = [&] {
    trelin::ThrottledFeedback status(quiet);
    trelin::WireScenery(made.programFolder, settings, &made.sceneryName, o.scenery.seed, status);
  };
  // Has to come before the removal below, as the plan is read from the files that the run wrote.
  if (o.plan && !trelin::bench::MeasurePlan(made.programFolder, 3, wireAgain)) return 1;

  if (!o.keepOutput) {
    fs::remove(module);
    fs::remove(data);
  }
  // Removes the kept folder together with its marker, so the next run with these parameters
  // generates the scenery again.
  if (o.removeScenery) fs::remove_all(made.programFolder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Wires a generated scenery and prints the figures as name: value lines",
               "trelin_bench");
  Options o;
  o.dir = (fs::temp_directory_path() / "trelin-bench").string();
  // Kept apart from the scenery's own field so that 0 can stand for "not given" until the number
  // of poles is known.
  int files = 0;
  bool noAllPairs = false;
  app.add_option("--poles", o.scenery.poles, "number of poles")->capture_default_str();
  app.add_option("--files", files, "included files (default: 200, or poles / 500 when more)");
  app.add_option("--lines-per-pole", o.scenery.linesPerPole, "other lines after each pole")
      ->capture_default_str();
  app.add_option("--seed", o.scenery.seed, "seed of the scenery and of the sags")
      ->capture_default_str();
  app.add_option("--dir", o.dir, "folder of the kept sceneries")->capture_default_str();
  app.add_flag("--no-allpairs", noAllPairs, "skip the all-pairs neighbour search");
  app.add_option("--allpairs-sample", o.sample,
                 "poles of the all-pairs sample (default: all up to 20000, else 1000)");
  app.add_flag("--keep-output", o.keepOutput, "keep trelin.scm and dane.bin");
  app.add_flag("--plan", o.plan,
               "after the run: reading the plan, writing its SVG as trelin-cli plan does, and "
               "building the window's indexes, against reading the two files; the plan with "
               "the tracks against a wiring run, in turn");
  app.add_flag("--remove-scenery", o.removeScenery, "delete the scenery after the run");
  app.add_option("--packed", o.scenery.packedSide,
                 "every pole in a square of this side (metres): the densest layout");
  app.add_flag("--realistic", o.scenery.realistic,
               "the realistic layout (stations of 4 to 6 tracks, portals, tight curves) with its "
               "true spans");
  app.add_option("--misturned", o.scenery.misturned,
                 "with --realistic: share of poles set 15 to 90 degrees off their track")
      ->capture_default_str();
  app.add_flag("--quality", o.quality,
               "share of the true spans each neighbour rule draws, its spurious spans, and the "
               "time of a wiring with each rule (needs --realistic)");
  app.add_flag("--placement", o.placement,
               "the realistic layout without its poles electrified: the share of the true masts "
               "with a placed one within 10 m along their track, placed against true masts, "
               "spans that break the curve rule, and the electrification's time against the "
               "time of wiring its result");
  app.add_option("--tolerance", o.rules.tolerances,
                 "with --quality: along-track tolerances to measure; the first one is timed")
      ->capture_default_str();
  app.add_option("--repeat", o.rules.repeat,
                 "with --quality: wirings per rule for the timing (0: none)")
      ->capture_default_str();
  app.add_option("--rule", o.rule,
                 "one wiring by one rule alone (nearest, along or track), its time and peak memory "
                 "in this process");
  app.add_flag("--traction", o.traction,
               "with --rule: the wiring writes the traction wires too and checks them");
  app.add_option("--read-dense", o.denseNodes,
                 "the scenery reader alone on one dense file of this many track nodes (LF lines, "
                 "turnout templates, triangles)");
  app.add_option("--checksum", o.checksumMib,
                 "the speed of the files' checksum over this many MiB, in large and small pieces");
  // The macro returns from main by itself for --help and for arguments that don't parse. What
  // depends on several options must therefore follow it.
  CLI11_PARSE(app, argc, argv);
  // The placement figures need the realistic layout without its poles, so the option sets both,
  // whether or not --realistic was given.
  if (o.placement) o.scenery.realistic = o.scenery.noPoles = true;
  o.allPairs = !noAllPairs;
  // One seed drives the scenery and the quality measurement, so a single --seed repeats both.
  o.rules.seed = o.scenery.seed;
  // The default is one file per 500 poles but at least 200: 1,000,000 poles give 2000 files,
  // 50,000 give 200.
  o.scenery.files =
      files > 0 ? files : static_cast<int>(std::max<std::int64_t>(200, o.scenery.poles / 500));
  // Errors such as a file that cannot be written arrive here as exceptions and become a message on
  // stderr and exit code 1, apart from the figures on stdout.
  try {
    return Run(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trelin_bench: %s\n", e.what());
    return 1;
  }
}
