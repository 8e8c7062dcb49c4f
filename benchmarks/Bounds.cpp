#include "Bounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace KVX::DMO {
namespace {

/// Shows and keeps the median of each benchmark's repetitions.
class Medians final : public benchmark::ConsoleReporter {
 public:
  Medians() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (Run run : runs) {
      if (run.repetitions > 1 && run.aggregate_name != "median") continue;
      times[run.run_name.function_name] = run.GetAdjustedRealTime();
      benchmark::BenchmarkName shortName;
      shortName.function_name = run.run_name.function_name;
      run.run_name = shortName;
      ConsoleReporter::ReportRuns({run});
    }
  }

  std::map<std::string, double> times;
};

}  // namespace

std::string Suite::add(const std::string& name, std::int64_t size, const Benchmark& benchmark) {
  if (smoke_) size = std::max<std::int64_t>(size / 100, 10);
  const auto measure = [=](benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
      benchmark(size, [&](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        state.counters["ns_each"] = spent.count() * 1e9 / static_cast<double>(size);
      });
    }
  };
  std::string fullName = name + "/" + std::to_string(size);
  benchmark::RegisterBenchmark(fullName.c_str(), measure)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(smoke_ ? 1 : 7)
      ->Unit(benchmark::kMillisecond);
  return fullName;
}

bool Suite::run() const {
  Medians medians;
  if (benchmark::RunSpecifiedBenchmarks(&medians) == 0) return false;

  bool allMet = true;
  std::printf("\n%-34s %-34s %7s %6s\n", "work", "measured against", "ratio", "bound");
  for (const auto& [name, against, bound] : bounds_) {
    if (!medians.times.contains(name) || !medians.times.contains(against)) continue;  // Left out by a filter.
    const double ratio = medians.times[name] / medians.times[against];
    const bool met = smoke_ || ratio <= bound;
    std::printf("%-34s %-34s %7.2f %6.0f%s\n", name.c_str(), against.c_str(), ratio, bound, met ? "" : "  MISSED");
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
