// Moving and copying an instance.
#include "assembly/Instance.h"
#include "assembly/Move.h"
#include "assembly/NestingCheck.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

[[noreturn]] void refuseTarget(const UnicodeString& operation) {
  throwUserException(u"The master of the parameter passed to", operation, u"must be a valid IDMOAssembly");
}

/// The assembly that `target` shows, which must be a place in the tree of the model of `mover`.
AssemblyPtr assemblyShownBy(const InstancePtr& target, const char16_t* operation, IPersistentObjectInterface& mover) {
  AssemblyPtr assembly = target ? optionalCast<IDMOAssemblyInterface>(target->getMaster()) : nullptr;
  if (!assembly) refuseTarget(operation);
  const auto place = coreOf<IInstanceInterface>(target);
  if (!Instance::isDisplayInstance(place))
    throwUserException(u"Cannot move or copy an instance to an instance proper, which stands in no place of the tree.");
  requireModel(*place, *read(mover, &IPersistentObjectInterface::getModel));
  return assembly;
}

InstancePtr theOnly(const IDMOInstanceSequence& result, const char16_t* operation) {
  if (result.size() != 1) throwUserException(operation, u"method failed!");
  return result[0];
}

}  // namespace

IDMOInstanceSequence Instance::moveToEx(const InstancePtr& target) { return moveToExImpl(target, false, nullptr); }

InstancePtr Instance::moveToRootAssembly() {
  return theOnly(moveToExImpl(rootAssembly(), true, nullptr), u"moveToRootAssembly");
}

IDMOInstanceSequence Instance::bulkMoveToEx(const InstancePtr& target) {
  if (!target) refuseTarget(u"bulkMoveToEx");
  IDMOInstanceSequence result;
  bulkMove(*this, [&](IDMOObjectSequence& touched) { result = moveToExImpl(target, false, &touched); });
  return result;
}

InstancePtr Instance::bulkMoveToRootAssembly() {
  InstancePtr result;
  bulkMove(*this, [&](IDMOObjectSequence& touched) {
    result = theOnly(moveToExImpl(rootAssembly(), true, &touched), u"bulkMoveToRootAssembly");
  });
  return result;
}

IDMOInstanceSequence Instance::moveToExImpl(const ObjectPtr& target, bool toRoot, IDMOObjectSequence* touched) {
  const auto assembly = coreOf<IAssemblyInterface>(
      toRoot ? AssemblyPtr(target) : assemblyShownBy(InstancePtr(target), u"moveToEx", *getObject()));
  Move move(getObject(), assembly);
  const ScopedLock lock = lockOf(*move.source());

  IDMOInstanceSequence result{self()};
  if (!move.isNeeded()) return result;
  NestingCheck(*assembly).requirePlaceable(directMasterOf(*move.source()));
  if (toRoot) {
    move.toRoot();
  } else {
    const IInstanceSequence mirrors =
        move.toUnder(coreOf<IInstanceInterface>(target), getAllDisplayInstances(assembly));
    result.append(wrapAll<IDMOInstanceInterface>(*this, mirrors));
  }

  addChangeEntry(result[0], move.oldParent(), move.newParent(), InstanceChangeType::Moved);
  if (touched) addChangeEntries(move.display(), move.oldParent(), move.newParent(), *touched);
  return result;
}

IDMOInstanceSequence Instance::bulkMoveInstancesToMe(const IDMOInstanceSequence& instances) {
  if (instances.empty()) return {};
  const ScopedLock lock = lockOf(*getObject());
  const auto assembly = coreOf<IAssemblyInterface>(assemblyShownBy(self(), u"moveToEx", *getObject()));

  const std::vector<Listed> listed = checkedBulkList(instances, *getObject());
  NestingCheck nesting(*assembly);
  for (const Listed& each : listed) nesting.requirePlaceable(ultimateMasterOf(*each.instance));

  IDMOInstanceSequence result;
  bulkMove(*this, [&](IDMOObjectSequence& touched) {
    result = moveInstanceToMe(listed[0].current(), assembly, touched);
    for (std::size_t i = 1; i < listed.size(); ++i) moveInstanceToMe(listed[i].current(), assembly, touched);
  });
  return result;
}

IDMOInstanceSequence Instance::moveInstanceToMe(const PersistentInstance& display, const PersistentAssembly& assembly,
                                                IDMOObjectSequence& touched) {
  // The result lists this place and the assembly's others, whether or not the instance has to move.
  const PersistentInstance target(getObject());
  const IInstanceSequence places = getAllDisplayInstances(assembly);
  IDMOInstanceSequence result{self()};
  for (const PersistentInstance& place : places)
    if (!isSame(*target, place)) result.push_back(wrapAnyObject<IDMOInstanceInterface>(place));

  Move move(display, assembly);
  if (!move.isNeeded()) return result;
  move.toUnder(target, places);

  addChangeEntry(wrapAnyObject<IDMOInstanceInterface>(display), move.oldParent(), move.newParent(),
                 InstanceChangeType::Moved);
  for (const PersistentInstance& place : places) addChangeEntries(move.display(), move.oldParent(), place, touched);
  return result;
}

InstancePtr Instance::copyTo(const InstancePtr& target) { return firstUnder(target, copyToEx(target)); }

IDMOInstanceSequence Instance::copyToEx(const InstancePtr& target) {
  IDMOInstanceSequence result = copyToExImpl(assemblyShownBy(target, u"copyToEx", *getObject()), false);
  if (const InstancePtr copy = firstUnder(target, result))
    addChangeEntry(copy, getParent()->getCoreObject(), target->getCoreObject(), InstanceChangeType::Copied);
  return result;
}

InstancePtr Instance::copyToRootAssembly() {
  const AssemblyPtr root = rootAssembly();
  InstancePtr copy = theOnly(copyToExImpl(root, true), u"copyToRootAssembly");
  // Unlike the other copies, this one records the copied instance itself as the old parent.
  addChangeEntry(copy, getObject(), root->getCoreObject(), InstanceChangeType::Copied);
  return copy;
}

IDMOInstanceSequence Instance::copyToExImpl(const AssemblyPtr& targetAssembly, bool toRoot) {
  const PersistentInstance source = instanceProperOf(persistent());
  const ScopedLock lock = lockOf(*source);
  const auto oldAssembly = optionalCast<IAssemblyInterface>(parentOf(*source));
  if (!oldAssembly) throwUserException(u"Parent of the Instance must be IDMOAssembly");
  const auto newAssembly = coreOf<IAssemblyInterface>(targetAssembly);

  InstanceSpec spec = specOf(*source);
  if (isSame(*oldAssembly, newAssembly)) spec.name += u" - Copy";
  NestingCheck(*newAssembly).requirePlaceable(spec.persistentObject);
  const PersistentInstance copy = read(newAssembly, &IAssemblyInterface::createInstance, spec);

  for (const PersistentInstance& shown : displayInstancesOf(*source)) {
    if (!isSame(*oldAssembly, owningAssemblyOf(*shown))) continue;
    if (toRoot)
      return {wrapAnyObject<IDMOInstanceInterface>(createDisplayInstanceTreeFromInstance(shown, copy, newAssembly))};
    return transformed(getAllDisplayInstances(newAssembly), [&](const PersistentInstance& place) {
      return wrapAnyObject<IDMOInstanceInterface>(createDisplayInstanceTree(shown, copy, place));
    });
  }
  return {};
}

}  // namespace KVX::DMO
