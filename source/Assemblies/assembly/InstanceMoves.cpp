// Moving and copying an instance.
#include <utility>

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
  // An empty target and one that shows something other than an assembly are refused alike.
  AssemblyPtr assembly = target ? optionalCast<IDMOAssemblyInterface>(target->getMaster()) : nullptr;
  if (!assembly) refuseTarget(operation);
  const auto place = coreOf<IInstanceInterface>(target);
  if (!Instance::isDisplayInstance(place))
    throwUserException(u"Cannot move or copy an instance to an instance proper, which stands in no place of the tree.");
  requireModel(*place, *read(mover, &IPersistentObjectInterface::getModel));
  return assembly;
}

// Runs after the operation, so a throw here does not undo it.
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
  // Refused here because `moveToExImpl` would name `moveToEx` in the message.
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

// `target` is the root assembly if `toRoot` is set and a display instance otherwise; the casts
// below rely on that. A given `touched` marks a bulk move, which also gathers entries for parents
// and leaves.
IDMOInstanceSequence Instance::moveToExImpl(const ObjectPtr& target, bool toRoot, IDMOObjectSequence* touched) {
  const auto assembly = coreOf<IAssemblyInterface>(
      toRoot ? AssemblyPtr(target) : assemblyShownBy(InstancePtr(target), u"moveToEx", *getObject()));
  Move move(getObject(), assembly);
  // Taken on the instance proper, which all its display instances share, and before `isNeeded`
  // reads where it stands. It is held until the entries are recorded.
  const ScopedLock lock = lockOf(*move.source());

  // This place comes first, and the change entry below is added on `result[0]`.
  IDMOInstanceSequence result{self()};
  IInstanceSequence mirrors;
  const bool needed = move.isNeeded();
  if (needed) {
    // Has to precede the move, so that a refused nesting leaves the tree as it was.
    NestingCheck(*assembly).requirePlaceable(directMasterOf(*move.source()));
    if (toRoot) {
      move.toRoot();
    } else {
      // The places are listed before anything moves. If the assembly is shown at P1, P2 and P3 and
      // the target is P1, this instance goes under P1 and mirrors are made under P2 and P3, so the
      // result has three entries.
      mirrors = move.toUnder(coreOf<IInstanceInterface>(target), getAllDisplayInstances(assembly));
    }
  }
  const UnfinishedCall call = touched ? UnfinishedCall::BulkMove : UnfinishedCall::Move;
  recordMove(*this, call, move, needed, touched,
             [&](ChangeEntries& entries, const PersistentObject& oldParent, const PersistentObject& newParent) {
               // Wrapping happens while the entries are still being gathered, so a wrap that
               // raises leaves none of them added.
               result.append(wrapAll<IDMOInstanceInterface>(*this, mirrors));
               entries.add(result[0], {InstanceChangeType::Moved, guidOf(*oldParent), guidOf(*newParent)});
               if (touched) addChangeEntries(entries, move.display(), oldParent, newParent);
             });
  return result;
}

IDMOInstanceSequence Instance::bulkMoveInstancesToMe(const IDMOInstanceSequence& instances) {
  if (instances.empty()) return {};
  const ScopedLock lock = lockOf(*getObject());
  const auto assembly = coreOf<IAssemblyInterface>(assemblyShownBy(self(), u"moveToEx", *getObject()));

  // The whole list is checked before the first move: if the third instance cannot be nested, the
  // first two have not moved either.
  const std::vector<Listed> listed = checkedBulkList(instances, *getObject());
  NestingCheck nesting(*assembly);
  for (const Listed& each : listed) nesting.requirePlaceable(ultimateMasterOf(*each.instance));

  IDMOInstanceSequence result;
  bulkMove(*this, [&](IDMOObjectSequence& touched) {
    // Only the first move's list is returned, so the others make none.
    moveInstanceToMe(listed[0].current(), assembly, touched, &result);
    // `current()` is asked just before each move, because an earlier one may have deleted a listed
    // display instance. If D1 and D2 show the same instance and both are listed, moving D1 can
    // remove D2; the second entry then falls back to a display instance that is left.
    for (std::size_t i = 1; i < listed.size(); ++i) moveInstanceToMe(listed[i].current(), assembly, touched, nullptr);
  });
  return result;
}

void Instance::moveInstanceToMe(const PersistentInstance& display, const PersistentAssembly& assembly,
                                IDMOObjectSequence& touched, IDMOInstanceSequence* result) {
  // The result lists this place and the assembly's others, whether or not the instance has to move.
  const PersistentInstance target(getObject());
  // One list serves the result, the mirrors and the entries, so all three speak of the same
  // places.
  const IInstanceSequence places = getAllDisplayInstances(assembly);
  if (result) *result = {self()};
  for (const PersistentInstance& place : places) {
    // This place already leads the result.
    if (isSame(*target, place)) continue;
    InstancePtr shown = wrapAnyObject<IDMOInstanceInterface>(place);
    if (result) result->push_back(std::move(shown));
  }

  Move move(display, assembly);
  const bool needed = move.isNeeded();
  if (needed) move.toUnder(target, places);
  recordMove(*this, UnfinishedCall::MoveInstanceToMe, move, needed, &touched,
             [&](ChangeEntries& entries, const PersistentObject& oldParent, const PersistentObject& newParent) {
               entries.add(wrapAnyObject<IDMOInstanceInterface>(display),
                           {InstanceChangeType::Moved, guidOf(*oldParent), guidOf(*newParent)});
               // Runs once for each place, the target among them, with that place as the new
               // parent; the callback's own `newParent` serves only the entry above.
               for (const PersistentInstance& place : places)
                 addChangeEntries(entries, move.display(), oldParent, place);
             });
}

void Instance::addCopyChangeEntry(const InstancePtr& copy, const PersistentObject& oldParent,
                                  const PersistentObject& newParent) {
  ChangeEntries entries(*this);
  entries.add(copy, {InstanceChangeType::Copied, guidOf(*oldParent), guidOf(*newParent)});
  // A copy hands on no touched objects, unlike a bulk move.
  entries.record(nullptr);
}

void Instance::addChangeEntries(ChangeEntries& entries, const PersistentInstance& moved,
                                const PersistentObject& oldParent, const PersistentObject& newParent) {
  const GUIDDATA to = guidOf(*newParent);
  const GUIDDATA child = guidOf(*moved);
  const InstancePtr movedObject = wrapAnyObject<IDMOInstanceInterface>(moved);
  entries.touch(movedObject);
  // The removal entry leaves its old parent zero and, like the addition, names the new parent and
  // the moved child.
  entries.addUpwards(oldParent, {.type = InstanceChangeType::ChildRemoved, .newParent = to, .child = child});
  entries.addUpwards(newParent, {.type = InstanceChangeType::ChildAdded, .newParent = to, .child = child});
  entries.addToLeaves(movedObject, {InstanceChangeType::AncestorMoved, guidOf(*oldParent), to, child});
}

// An empty target never reaches `firstUnder`, since `copyToEx` refuses it first.
InstancePtr Instance::copyTo(const InstancePtr& target) { return firstUnder(target, copyToEx(target)); }

IDMOInstanceSequence Instance::copyToEx(const InstancePtr& target) {
  IDMOInstanceSequence result = copyToExImpl(assemblyShownBy(target, u"copyToEx", *getObject()), false);
  // Only the copy directly under `target` gets an entry; those made in the assembly's other places
  // are returned without one.
  if (const InstancePtr copy = firstUnder(target, result))
    addCopyChangeEntry(copy, getParent()->getCoreObject(), target->getCoreObject());
  return result;
}

InstancePtr Instance::copyToRootAssembly() {
  const AssemblyPtr root = rootAssembly();
  InstancePtr copy = theOnly(copyToExImpl(root, true), u"copyToRootAssembly");
  // Unlike the other copies, this one records the copied instance itself as the old parent.
  addCopyChangeEntry(copy, getObject(), root->getCoreObject());
  return copy;
}

IDMOInstanceSequence Instance::copyToExImpl(const AssemblyPtr& targetAssembly, bool toRoot) {
  const PersistentInstance source = instanceProperOf(persistent());
  const ScopedLock lock = lockOf(*source);
  const auto oldAssembly = optionalCast<IAssemblyInterface>(parentOf(*source));
  if (!oldAssembly) throwUserException(u"Parent of the Instance must be IDMOAssembly");
  const auto newAssembly = coreOf<IAssemblyInterface>(targetAssembly);

  InstanceSpec spec = specOf(*source);
  // Only a copy within the same assembly is renamed: "Bolt" becomes "Bolt - Copy" there, but stays
  // "Bolt" in another assembly.
  if (isSame(*oldAssembly, newAssembly)) spec.name += u" - Copy";
  NestingCheck(*newAssembly).requirePlaceable(spec.persistentObject);
  // The new instance proper comes first, because the display trees made below take it as the
  // master of their tops.
  const PersistentInstance copy = read(newAssembly, &IAssemblyInterface::createInstance, spec);

  for (const PersistentInstance& shown : displayInstancesOf(*source)) {
    // The first display instance that belongs to the old assembly is the pattern for every tree;
    // both branches below return, so no second one is used.
    if (!isSame(*oldAssembly, owningAssemblyOf(*shown))) continue;
    // The root assembly gets a single tree, made directly in it. Another assembly gets one for
    // each place that shows it: three places, three trees.
    if (toRoot)
      return {wrapAnyObject<IDMOInstanceInterface>(createDisplayInstanceTreeFromInstance(shown, copy, newAssembly))};
    return transformed(getAllDisplayInstances(newAssembly), [&](const PersistentInstance& place) {
      return wrapAnyObject<IDMOInstanceInterface>(createDisplayInstanceTree(shown, copy, place));
    });
  }
  // Reached when no display instance belongs to the old assembly. `theOnly` refuses this empty
  // list for a copy to the root, and `copyToEx` adds no entry for it.
  return {};
}

}  // namespace KVX::DMO
