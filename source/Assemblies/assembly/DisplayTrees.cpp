// Listing, mirroring and removing trees of display instances.
#include "assembly/Instance.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

// Makes one instance under `parent` with `create`, then recurses for what `source` shows below it.
// The recursion passes no new master, so only the top can show `newMaster`; each descendant takes
// the full spec of its own source. With a new master, the top's spec sets nothing but that master:
// name and coordinate system are not taken from `source`.
template <class Parent, class Create>
PersistentInstance mirror(const PersistentInstance& source, const PersistentInstance& newMaster, const Parent& parent,
                          Create create) {
  if (!parent) throwUserException(u"Cannot create Display Instance Tree with a NULL parent of a Display Instance.");
  const InstanceSpec spec = newMaster ? InstanceSpec{.persistentObject = newMaster} : specOf(*source);
  PersistentInstance created = read(parent, create, spec);
  // The children follow what `source` shows, not what `newMaster` does. An assembly with two parts
  // gives three new instances: the top and one for each part.
  if (showsAssembly(*source))
    for (const PersistentInstance& child : displayChildrenOf(*source))
      Instance::createDisplayInstanceTree(child, {}, created);
  return created;
}

}  // namespace

IInstanceSequence Instance::getAllDisplayInstances(const PersistentAssembly& assembly) {
  IInstanceSequence displays;
  if (!assembly) return displays;
  // Grouped by placement: two placements, shown in two places and one, give three entries.
  for (const PersistentInstance& instance : read(assembly, &IAssemblyInterface::getPlacements))
    displays.append(displayInstancesOf(*instance));
  return displays;
}

PersistentInstance Instance::createDisplayInstanceTree(const PersistentInstance& source,
                                                       const PersistentInstance& newMaster,
                                                       const PersistentInstance& parent) {
  if (!source) throwUserException(u"Cannot create Display Instance Tree from a NULL Display Instance.");
  return mirror(source, newMaster, parent, &IInstanceInterface::createDisplayChild);
}

PersistentInstance Instance::createDisplayInstanceTreeFromInstance(const PersistentInstance& source,
                                                                   const PersistentInstance& newMaster,
                                                                   const PersistentAssembly& parentAssembly) {
  if (!source) throwUserException(u"Cannot create Display Instance Tree from a NULL Instance.");
  return mirror(source, newMaster, parentAssembly, &IAssemblyInterface::createInstance);
}

void Instance::removeDisplayInstanceTree(const PersistentInstance& displayInstance) {
  if (!displayInstance) return;
  // The recursion empties each subtree before its top is destroyed; an empty reference ends it
  // quietly.
  if (showsAssembly(*displayInstance))
    for (const PersistentInstance& child : displayChildrenOf(*displayInstance)) removeDisplayInstanceTree(child);
  check(displayInstance->destroy());
}

}  // namespace KVX::DMO
