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

class Suite {
 public:
  /// With `smoke`, each benchmark runs once at a hundredth of its size, and no bound is judged.
  explicit Suite(bool smoke) : smoke_(smoke) {}

  /// Returns the name under which the benchmark is reported.
  std::string add(const std::string& name, std::int64_t size, const Benchmark& benchmark);
  void require(Bound bound) { bounds_.push_back(std::move(bound)); }

  /// Runs the benchmarks and prints each ratio beside its bound. False if one is missed or a benchmark fails.
  bool run() const;

 private:
  bool smoke_;
  std::vector<Bound> bounds_;
};

/// Stops the run if a benchmark did not do what it claims to measure.
void require(bool condition, const char* what);

}  // namespace KVX::DMO
