#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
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

class InstructionCounter;

/// Each time is the least of several runs, which is what other work on the machine moves least.
class Suite {
 public:
  /// With `smoke`, each benchmark runs once at a hundredth of its size, and no bound is judged. With `countsFile`, the
  /// program runs under callgrind, which was told to write `countsFile`: then only the benchmarks that grow run, once
  /// at each size, and their instructions are counted instead of their time.
  Suite(bool smoke, const std::string& countsFile);
  ~Suite();

  /// Returns the name under which the benchmark is reported.
  std::string add(const std::string& name, std::int64_t size, const Benchmark& benchmark);

  /// Runs the benchmark at `size` and at a tenth of it, in turns, so that both meet the same load, and bounds what an
  /// item costs at `size` against what it costs at the tenth. Returns the name at `size`.
  std::string grows(const std::string& name, std::int64_t size, const Benchmark& benchmark);

  /// The bound on an item's instructions. If a part q of the instructions at the larger size grows with the square of
  /// the size, and the rest in step with it, the ratio is 1 / (1 - 0.9 q): this fails such a part once it is more than
  /// a seventh of the whole.
  static constexpr double kCountGrowth = 1.15;

  /// The bound on an item's time. An item takes longer in a model that no longer fits the caches, and memory-heavy work
  /// beside moves that part of its time most, so this catches only growth that no cache explains: a part that grows
  /// with the square of the size fails once it is three quarters of the time.
  static constexpr double kTimeGrowth = 3;

  void require(Bound bound) { bounds_.push_back({std::move(bound), false}); }

  /// Runs the benchmarks and prints each ratio beside its bound. False if one is missed or a benchmark fails.
  bool run() const;

 private:
  void registerRuns(const std::string& name, const std::vector<std::int64_t>& sizes, const Benchmark& benchmark) const;

  /// With `perItem`, the bound is on the cost of an item, not on the whole cost.
  struct Judged {
    Bound bound;
    bool perItem;
  };

  bool smoke_;
  std::shared_ptr<InstructionCounter> counter_;
  std::vector<Judged> bounds_;
};

/// Stops the run if a benchmark did not do what it claims to measure.
void require(bool condition, const char* what);

}  // namespace KVX::DMO
