#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace KVX::DMO {

/// A benchmark sets its model up, and hands the work to be timed to `timed`, once.
using Timed = std::function<void(const std::function<void()>& work)>;
using Benchmark = std::function<void(std::int64_t size, const Timed& timed)>;

/// Says that `name` may take at most `bound` times as long as `against`.
struct Bound {
  std::string name;
  std::string against;
  double bound;
};

/// Each time is the least of several runs, which is what other work on the machine moves least.
class Suite {
 public:
  /// With `smoke`, each benchmark runs once at a hundredth of its size, and no bound is judged.
  explicit Suite(bool smoke) : smoke_(smoke) {}

  /// Returns the name under which the benchmark is reported.
  std::string add(const std::string& name, std::int64_t size, const Benchmark& benchmark);

  /// Runs the benchmark at `size` and at a tenth of it in turns, so that both meet the same load, and requires that an
  /// item cost at most `bound` times as much at `size` as at the tenth. Where an item's cost is linear at the tenth,
  /// `kGrowth` fails any part of the time at `size` that grows with the square of the size once it is more than a
  /// fifth (a part q of the time makes the ratio 1 / (1 - 0.9 q)). Returns the name at `size`.
  std::string grows(const std::string& name, std::int64_t size, const Benchmark& benchmark, double bound);
  static constexpr double kGrowth = 1.25;

  void require(Bound bound) { bounds_.push_back({std::move(bound), false}); }

  /// Runs the benchmarks and prints each ratio beside its bound. False if one is missed or a benchmark fails.
  bool run() const;

 private:
  void registerRuns(const std::string& name, std::vector<std::int64_t> sizes, const Benchmark& benchmark) const;

  /// With `perItem`, the bound is on the time of an item, not on the whole time.
  struct Judged {
    Bound bound;
    bool perItem;
  };

  bool smoke_;
  std::vector<Judged> bounds_;
};

/// Stops the run if a benchmark did not do what it claims to measure.
void require(bool condition, const char* what);

}  // namespace KVX::DMO
