// The work of xcaf_bench.cpp, on Telvor. Prints "name count value": nanoseconds per item, or bytes for "memory".
// Built for release against an installed copy by the CMakeLists.txt beside it.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Host.h"
#include "Neighbours.h"
#include "TelvorInterfaces.h"

using namespace KVX;
using namespace KVX::DMO;
using namespace KVX::DMO::Neighbours;

// Runs the work once and divides the whole time by `count`, which must not be 0: 2 ms over 100000
// items prints 20.0.
template <class F>
static void timed(const char* name, int count, F work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  std::printf("%s %d %.1f\n", name, count, spent.count() / count);
}

// Reads word by word up to the exact label, whose next word is the amount in KiB. Without the file
// or the label, the result is 0.
static double residentBytes() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::string word;
  while (in >> word && word != "Anonymous:") {
  }
  double kib = 0;
  in >> kib;
  return kib * 1024;
}

// A rotation about the third axis; starting at 0.1 radians keeps i = 0 from being the identity.
static Matrix3 turn(int i) {
  const double c = std::cos(0.1 + 0.01 * i), s = std::sin(0.1 + 0.01 * i);
  return {c, -s, 0, s, c, 0, 0, 0, 1};
}

// Both totals run on across walks and are never reset; main relies on that.
static int leaves;
static double sum;
static void walk(const InstancePtr& at) {
  const IDMOInstanceSequence children = at->getChildInstances();
  for (const InstancePtr& child : children) walk(child);
  if (!children.empty()) return;
  TransformationMatrix m;
  at->getGlobalTransformation(m);
  ++leaves;
  // Using the entries, with main reading the sum, keeps the transformations from being optimised
  // away.
  for (int i = 0; i < 12; ++i) sum += m[i];
}

int main() {
  constexpr int n = 100000;
  Host host(TELVOR_LIBRARY);
  const auto assemblies = host.manager<IDMOAssemblyManagerInterface>();
  {
    const ModelPtr model = host.createModel(u"Flat");
    // Turns, names and the slots for the results are made beforehand, so that neither the time nor
    // the memory of "create" includes them.
    std::vector<Matrix3> turns(n);
    std::vector<UnicodeString> names(n);
    std::vector<ObjectPtr> placed(n);
    for (int i = 0; i < n; ++i) turns[i] = turn(i), names[i] = fromUtf8("c" + std::to_string(i));
    const AssemblyPtr top = assemblies->create(u"Top", model);
    const ObjectPtr part = addPart(model, u"Box");
    const double before = residentBytes();
    timed("create", n, [&] {
      for (int i = 0; i < n; ++i)
        placed[i] = top->createInstanceNamed(names[i], part, addCoordSystem(model, {1. + i, 2, 3}, turns[i]))[0];
    });
    std::printf("memory %d %.1f\n", n, (residentBytes() - before) / n);
    timed("remove", n, [&] {
      // Emptying each slot as it is passed on keeps `placed` from holding on to removed instances.
      for (ObjectPtr& each : placed) top->removeInstance(std::exchange(each, {}));
    });
    if (!top->getAllInstances().at(0)->getChildInstances().empty()) return 1;
  }
  const ModelPtr model = host.createModel(u"Deep");
  ObjectPtr below = addPart(model, u"Box");
  timed("build_deep", n, [&] {
    // Each level places the one below ten times, so five levels show 10, 100 and at last 100000
    // leaves, which is n. Only 50 instances are created by hand, so the printed time is per leaf,
    // not per call.
    for (int level = 0; level < 5; ++level) {
      const AssemblyPtr owner = assemblies->create(u"Level", model);
      for (int i = 0; i < 10; ++i)
        owner->createInstanceNamed(u"c", below, addCoordSystem(model, {1. + i, 2, 3}, turn(level * 10 + i)));
      below = owner;
    }
  });
  const InstancePtr top = AssemblyPtr(below)->getAllInstances().at(0);
  timed("global", n, [&] { walk(top); });
  // Walks the same tree again, so the gap to the first figure is what only a first visit costs.
  timed("global_again", n, [&] { walk(top); });
  // Two walks of n leaves each have to add up to 200000; otherwise the exit code is 1.
  return leaves != 2 * n || !std::isfinite(sum);
}
