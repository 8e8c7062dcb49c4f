#include "Bounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

namespace KVX::DMO {
namespace {

/// How often each benchmark runs at each of its sizes.
constexpr int kRounds = 7;

/// A benchmark reports the least time at each of its sizes as a counter named by the size.
class LeastTimes final : public benchmark::ConsoleReporter {
 public:
  LeastTimes() : ConsoleReporter(OO_None) {}

  bool ReportContext(const Context& context) override {
    const bool fine = ConsoleReporter::ReportContext(context);
    std::printf("%-48s %12s %12s\n", "work", "least ms", "ns each");
    return fine;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::vector<std::pair<std::int64_t, double>> sizes;
      for (const auto& [size, seconds] : run.counters) sizes.emplace_back(std::stoll(size), seconds.value);
      std::ranges::sort(sizes);
      for (const auto& [size, seconds] : sizes) {
        const std::string name = run.run_name.function_name + "/" + std::to_string(size);
        times[name] = seconds;
        each[name] = seconds / static_cast<double>(size);
        std::printf("%-48s %12.3f %12.1f\n", name.c_str(), seconds * 1e3, each[name] * 1e9);
      }
    }
    std::fflush(stdout);
  }

  std::map<std::string, double> times;
  std::map<std::string, double> each;
};

}  // namespace

std::string Suite::add(const std::string& name, std::int64_t size, const Benchmark& benchmark) {
  if (smoke_) size = std::max<std::int64_t>(size / 100, 10);
  registerRuns(name, {size}, benchmark);
  return name + "/" + std::to_string(size);
}

std::string Suite::grows(const std::string& name, std::int64_t size, const Benchmark& benchmark, double bound) {
  if (smoke_) size = std::max<std::int64_t>(size / 100, 10);
  const std::int64_t tenth = size / 10;
  registerRuns(name, {tenth, size}, benchmark);
  std::string whole = name + "/" + std::to_string(size);
  bounds_.push_back({{whole, name + "/" + std::to_string(tenth), bound}, true});
  return whole;
}

void Suite::registerRuns(const std::string& name, std::vector<std::int64_t> sizes, const Benchmark& benchmark) const {
  const int rounds = smoke_ ? 1 : kRounds;
  const auto measure = [=](benchmark::State& state) {
    std::vector<double> least(sizes.size(), std::numeric_limits<double>::infinity());
    for ([[maybe_unused]] auto iteration : state) {
      for (int round = 0; round < rounds; ++round)
        for (std::size_t turn = 0; turn < sizes.size(); ++turn) {
          // Every other round starts at the other size, so that neither size always follows the same work.
          const std::size_t at = round % 2 == 0 ? turn : sizes.size() - 1 - turn;
          benchmark(sizes[at], [&](const std::function<void()>& work) {
            const auto start = std::chrono::steady_clock::now();
            work();
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            least[at] = std::min(least[at], spent.count());
          });
        }
      double total = 0;
      for (const double seconds : least) total += seconds;
      state.SetIterationTime(total);
    }
    for (std::size_t at = 0; at < sizes.size(); ++at) state.counters[std::to_string(sizes[at])] = least[at];
  };
  benchmark::RegisterBenchmark(name.c_str(), measure)->UseManualTime()->Iterations(1)->Repetitions(1);
}

bool Suite::run() const {
  LeastTimes least;
  if (benchmark::RunSpecifiedBenchmarks(&least) == 0) return false;

  std::size_t width = 0;
  for (const auto& [row, perItem] : bounds_) width = std::max({width, row.name.size() + 6, row.against.size() + 6});
  const int field = static_cast<int>(width);
  std::printf("\n%-*s %-*s %7s %6s\n", field, "work", field, "measured against", "ratio", "bound");
  bool allMet = true;
  for (const auto& [row, perItem] : bounds_) {
    const auto& [name, against, bound] = row;
    const std::map<std::string, double>& measured = perItem ? least.each : least.times;
    const std::string unit = perItem ? ", each" : "";
    if (!measured.contains(name) || !measured.contains(against)) continue;  // Left out by a filter.
    const double ratio = measured.at(name) / measured.at(against);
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
  std::exit(EXIT_FAILURE);
}

}  // namespace KVX::DMO
