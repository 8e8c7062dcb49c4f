/*
 * Runs benchmarks through Google Benchmark and judges their costs as ratios against bounds. A
 * Suite first gathers registrations and bounds; run() then carries them out, so add, grows and
 * require have to be called before it. The figures of a run travel as counters named by size to
 * the Measures reporter, which files them under "name/size". That is the string add and grows
 * return, and by it run() finds the two sides of each bound. When a counts file is given, an
 * InstructionCounter takes the place of the clock.
 */
#include "Bounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <string_view>

#ifdef TELVOR_CALLGRIND
#include <valgrind/callgrind.h>
#endif

namespace KVX::DMO {

/// Counts the instructions of a piece of work under callgrind, which writes each dump to its output file with the
/// dump's number appended.
class InstructionCounter {
 public:
  // Ends the program through require unless it runs under valgrind and was built with the header,
  // so no benchmark starts without a working counter.
  explicit InstructionCounter(std::string file) : file_(std::move(file)) {
#ifdef TELVOR_CALLGRIND
    require(RUNNING_ON_VALGRIND != 0, "the benchmarks run under callgrind");
#else
    require(false, "the benchmarks were built with callgrind's header, to count instructions");
#endif
  }

  double count(const std::function<void()>& work) {
#ifdef TELVOR_CALLGRIND
    // Instrumentation is on only around the work, which keeps the benchmark's set-up out of the
    // count. Zeroing first leaves this piece of work alone in the dump.
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS;
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
    // The number has to keep step with callgrind's own, so it goes up once for each dump: the
    // first is read from "FILE.1".
    const std::string dump = file_ + "." + std::to_string(++dumps_);
    // Stays negative if the dump or its summary line is absent, which the check below turns into a
    // stop.
    double instructions = -1;
    {
      std::ifstream lines(dump);
      constexpr std::string_view kSummary = "summary: ";
      for (std::string line; std::getline(lines, line);)
        if (line.starts_with(kSummary)) instructions = std::stod(line.substr(kSummary.size()));
    }
    std::remove(dump.c_str());
    require(instructions >= 0, "callgrind wrote the count of each run");
    return instructions;
  }

 private:
  std::string file_;
  int dumps_ = 0;
};

namespace {

/// How often each benchmark runs at each of its sizes, when timed.
constexpr int kRounds = 7;

/// Marks a bound on the cost of an item.
constexpr std::string_view kEach = ", each";

/// A benchmark reports the least time, or the count, at each of its sizes as a counter named by the size.
class Measures final : public benchmark::ConsoleReporter {
 public:
  explicit Measures(bool counted) : ConsoleReporter(OO_None), counted_(counted) {}

  bool ReportContext(const Context& context) override {
    const bool fine = ConsoleReporter::ReportContext(context);
    if (counted_)
      std::printf("%-48s %14s %12s\n", "work", "instructions", "each");
    else
      std::printf("%-48s %14s %12s\n", "work", "least ms", "ns each");
    return fine;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::vector<std::pair<std::int64_t, double>> sizes;
      // Sizes are turned back from text to numbers so that rows come in order of size; as text,
      // 1000 would come before 200.
      for (const auto& [size, measured] : run.counters) sizes.emplace_back(std::stoll(size), measured.value);
      std::ranges::sort(sizes);
      for (const auto& [size, measured] : sizes) {
        // function_name lacks the suffixes the library adds for iterations and manual time, so the
        // key matches what add and grows return, such as "bulkMove/100000".
        const std::string name = run.run_name.function_name + "/" + std::to_string(size);
        whole[name] = measured;
        // Times are in seconds: 0.05 at size 100000 prints as 50.000 ms and 500.0 ns each.
        each[name] = measured / static_cast<double>(size);
        if (counted_)
          std::printf("%-48s %14.0f %12.0f\n", name.c_str(), measured, each[name]);
        else
          std::printf("%-48s %14.3f %12.1f\n", name.c_str(), measured * 1e3, each[name] * 1e9);
      }
    }
    std::fflush(stdout);
  }

  // Filled by ReportRuns and read by Suite::run once all benchmarks are done.
  std::map<std::string, double> whole;
  std::map<std::string, double> each;

 private:
  bool counted_;
};

}  // namespace

Suite::Suite(bool smoke, const std::string& countsFile)
    : smoke_(smoke), counter_(countsFile.empty() ? nullptr : std::make_shared<InstructionCounter>(countsFile)) {}

Suite::~Suite() = default;

// Under a counter nothing is registered, but the name is still returned; run() finds no figure for
// it and passes over the bounds that use it.
std::string Suite::add(const std::string& name, std::int64_t size, const Benchmark& benchmark) {
  if (smoke_) size = std::max<std::int64_t>(size / 100, 10);
  if (!counter_) registerRuns(name, {size}, benchmark);
  return name + "/" + std::to_string(size);
}

// The floor of 10 under smoke keeps the tenth at 1 or more. Otherwise the caller has to pass at
// least 10, or the cost of an item would be divided by a size of 0.
std::string Suite::grows(const std::string& name, std::int64_t size, const Benchmark& benchmark) {
  if (smoke_) size = std::max<std::int64_t>(size / 100, 10);
  const std::int64_t tenth = size / 10;
  registerRuns(name, {tenth, size}, benchmark);
  std::string whole = name + "/" + std::to_string(size);
  // Judged per item, work in step with the size gives a ratio near 1, while purely quadratic work
  // costs 100 times as much for 10 times the items and gives 10.
  bounds_.push_back({{whole, name + "/" + std::to_string(tenth), counter_ ? kCountGrowth : kTimeGrowth}, true});
  return whole;
}

void Suite::registerRuns(const std::string& name, const std::vector<std::int64_t>& sizes,
                         const Benchmark& benchmark) const {
  // Counts do not move from one run to the next.
  const int rounds = smoke_ || counter_ ? 1 : kRounds;
  // Runs only later, inside RunSpecifiedBenchmarks, so it holds copies of the arguments and its
  // own share of the counter.
  const auto measure = [=, counter = counter_](benchmark::State& state) {
    // Infinity lets the first time measured at each size replace it.
    std::vector<double> least(sizes.size(), std::numeric_limits<double>::infinity());
    for ([[maybe_unused]] auto iteration : state) {
      for (int round = 0; round < rounds; ++round)
        for (std::size_t turn = 0; turn < sizes.size(); ++turn) {
          // Every other round starts at the other size, so that neither size always follows the same work.
          const std::size_t at = round % 2 == 0 ? turn : sizes.size() - 1 - turn;
          // Each call builds its model anew; only the work handed back is measured.
          benchmark(sizes[at], [&](const std::function<void()>& work) {
            if (counter) {
              least[at] = counter->count(work);
              return;
            }
            const auto start = std::chrono::steady_clock::now();
            work();
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            least[at] = std::min(least[at], spent.count());
          });
        }
      // The library insists on a manual time, but the real figures leave through the counters
      // below.
      state.SetIterationTime(0);
    }
    for (std::size_t at = 0; at < sizes.size(); ++at) state.counters[std::to_string(sizes[at])] = least[at];
  };
  // One fixed iteration keeps the library from repeating the benchmark to fill a minimum time; the
  // rounds are made inside measure instead.
  benchmark::RegisterBenchmark(name.c_str(), measure)->UseManualTime()->Iterations(1)->Repetitions(1);
}

bool Suite::run() const {
  Measures measures(counter_ != nullptr);
  // Zero means that no benchmark matched the filter, which counts as a failed run.
  if (benchmark::RunSpecifiedBenchmarks(&measures) == 0) return false;

  std::size_t width = 0;
  for (const auto& [row, perItem] : bounds_)
    width = std::max({width, row.name.size() + kEach.size(), row.against.size() + kEach.size()});
  const int field = static_cast<int>(width);
  std::printf("\n%s\n%-*s %-*s %7s %6s\n",
              counter_ ? "Each ratio is of instructions, as callgrind counts them."
                       : "Each ratio is of the least time of each work.",
              field, "work", field, "measured against", "ratio", "bound");
  bool allMet = true;
  for (const auto& [row, perItem] : bounds_) {
    const auto& [name, against, bound] = row;
    const std::map<std::string, double>& measured = perItem ? measures.each : measures.whole;
    const std::string unit(perItem ? kEach : "");
    if (!measured.contains(name) || !measured.contains(against)) continue;  // Left out by a filter.
    const double ratio = measured.at(name) / measured.at(against);
    // Per item, 600 ns against 250 ns gives 2.40 and meets a bound of 3; 1000 ns gives 4.00 and
    // misses it. A miss does not stop the remaining rows.
    const bool met = smoke_ || ratio <= bound;
    std::printf("%-*s %-*s %7.2f %6.2f%s\n", field, (name + unit).c_str(), field, (against + unit).c_str(), ratio,
                bound, met ? "" : "  MISSED");
    allMet = allMet && met;
  }
  return allMet;
}

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "A benchmark went wrong; expected that %s.\n", what);
  // Exits from within the nested callbacks, so no table of ratios follows.
  std::exit(EXIT_FAILURE);
}

}  // namespace KVX::DMO
