// The walk over the interactions of assemblies, which both an assembly and a representation make to find their ties.
#pragma once

#include <algorithm>
#include <functional>

#include "IDMOAssembly.h"
#include "frame/Trace.h"

namespace KVX::DMO {

class TieSearch {
 public:
  using Test = std::function<bool(const TieRepPtr&)>;
  using Visit = std::function<void(const PersistentInstance& instance, const PersistentObject& master,
                                   const UnicodeString& typeName)>;

  /// With `tracesEmptyLoops`, the lines around the loop over interactions also appear for an empty assembly.
  TieSearch(DMOObject& context, const Trace& trace, bool tracesEmptyLoops)
      : context_(context), trace_(trace), tracesEmptyLoops_(tracesEmptyLoops) {}

  /// The assembly's own instances, with a line that counts them.
  IInstanceSequence readInstances(const AssemblyPtr& assembly) const;
  /// Visits the master of each, after a line that gives its persistent type.
  void forEachMaster(const IInstanceSequence& instances, const Visit& visit) const;

  /// Collects the ties of the assembly's interactions that pass the test. An interaction that is in the trash bin
  /// wherever it is shown is passed over.
  void searchIn(const AssemblyPtr& assembly, const Test& passes) { searchIn(assembly, passes, nullptr); }
  /// The same for each assembly shown above the display instance, nearest first and without the root. An interaction
  /// whose display instance there is in the trash bin is passed over.
  void searchAbove(const InstancePtr& display, const Test& passes);

  const IDMOGeomTieConnectorRepSequence& found() const { return found_; }

 private:
  /// With a place that shows the assembly, only the interactions' display instances there count.
  void searchIn(const AssemblyPtr& assembly, const Test& passes, const PersistentObject& place);

  DMOObject& context_;
  const Trace& trace_;
  bool tracesEmptyLoops_;
  IDMOGeomTieConnectorRepSequence found_;
};

/// Whether at least two of a tie's ends, each of which may be empty, pass the test. One listed twice counts twice.
template <class Test>
bool connectsTwo(const ObjectPtr& first, const IDMOObjectSequence& second, Test passes) {
  int count = first && passes(first) ? 1 : 0;
  return std::ranges::any_of(second, [&](const ObjectPtr& end) { return end && passes(end) && ++count == 2; });
}

/// The same for the ends of a connector that are given as instances. False without a connector.
template <class Test>
bool connectsTwoInstances(const TieConnectorPtr& connector, Test passes) {
  if (!connector) return false;
  const ObjectPtr first = connector->hasFirstInstance() ? connector->getFirstInstance() : nullptr;
  return connectsTwo(first, connector->hasSecondInstances() ? connector->getSecondInstances() : IDMOObjectSequence(),
                     passes);
}

}  // namespace KVX::DMO
