// An object's dependencies, revisions and change list.
#include <algorithm>
#include <unordered_set>

#include "DMOObjectExtras.h"
#include "ObjectLayerCalls.h"

namespace KVX::DMO {
namespace {

void addOnce(std::vector<GUIDDATA>& guids, const GUIDDATA& guid) {
  if (std::ranges::find(guids, guid) == guids.end()) guids.push_back(guid);
}

IDMOChangeEntrySequence select(const IDMOChangeEntrySequence& changes, std::uint64_t first, std::uint64_t last,
                               bool inside) {
  IDMOChangeEntrySequence selected;
  for (const ChangeEntryPtr& entry : changes) {
    const std::uint64_t revision = entry->getRevisionNumber();
    if ((first <= revision && revision <= last) == inside) selected.push_back(entry);
  }
  return selected;
}

/// Those of the GUIDs whose objects are still there.
GUIDSequence living(DMOObject& context, const std::vector<GUIDDATA>& guids) {
  GUIDSequence found;
  for (const GUIDDATA& guid : guids)
    if (context.openObjectByGUID(guid)) found.push_back(guid);
  return found;
}

}  // namespace

void DMOObject::addDownstreamNode(const ObjectPtr& node) {
  const GUIDDATA own = getGUID();
  const GUIDDATA other = node->getGUID();
  addOnce(behind(node).writableExtras().upstream, own);
  addOnce(writableExtras().downstream, other);
}

void DMOObject::addDownstreamGUID(const GUIDDATA& guid) {
  const ObjectPtr node = openObjectByGUID(guid);
  if (!node) raiseUserException("No object has the GUID that was given as a dependency.");
  addDownstreamNode(node);
}

void DMOObject::removeDownstreamNode(const ObjectPtr& node) { removeDownstreamGUID(node->getGUID()); }

void DMOObject::removeDownstreamGUID(const GUIDDATA& guid) {
  if (const ObjectPtr node = openObjectByGUID(guid)) std::erase(behind(node).writableExtras().upstream, getGUID());
  std::erase(writableExtras().downstream, guid);
}

void DMOObject::addDownstreamNodes(const IDMOObjectSequence& nodes) {
  for (const ObjectPtr& node : nodes) addDownstreamNode(node);
}

void DMOObject::addDownstreamGUIDs(const GUIDSequence& guids) {
  for (const GUIDDATA& guid : guids) addDownstreamGUID(guid);
}

void DMOObject::removeDownstreamNodes(const IDMOObjectSequence& nodes) {
  for (const ObjectPtr& node : nodes) removeDownstreamNode(node);
}

void DMOObject::removeDownstreamGUIDs(const GUIDSequence& guids) {
  for (const GUIDDATA& guid : guids) removeDownstreamGUID(guid);
}

// An object that goes with another, as every place of an instance goes with one of them, is deleted without leaving
// the graph itself: the links to it end where they are read.
GUIDSequence DMOObject::getUpstreamGUIDs() { return living(*this, extras().upstream); }
GUIDSequence DMOObject::getDownstreamGUIDs() { return living(*this, extras().downstream); }

void DMOObject::cleanupBeforeDelete() { leaveDependencyGraph(); }

void DMOObject::leaveDependencyGraph() {
  removeDownstreamGUIDs(getDownstreamGUIDs());
  for (const GUIDDATA& guid : getUpstreamGUIDs())
    if (const ObjectPtr node = openObjectByGUID(guid)) node->removeDownstreamGUID(getGUID());
}

std::uint64_t DMOObject::getLastUpdateRevision() { return extras().lastUpdateRevision; }
void DMOObject::setLastUpdateRevision(std::uint64_t revision) { writableExtras().lastUpdateRevision = revision; }
std::uint64_t DMOObject::getCurrentRevision() {
  return platform::read(object_, &IPersistentObjectInterface::getRevision);
}

std::uint64_t DMOObject::getLowestRevisionNumberInGraph() {
  std::uint64_t lowest = getCurrentRevision();
  std::vector<GUIDDATA> pending = extras().upstream;
  std::unordered_set<GUIDDATA, GUIDHash> seen;
  while (!pending.empty()) {
    const GUIDDATA guid = pending.back();
    pending.pop_back();
    const ObjectPtr node = seen.insert(guid).second ? openObjectByGUID(guid) : nullptr;
    if (!node) continue;
    lowest = std::min(lowest, node->getCurrentRevision());
    std::ranges::copy(node->getUpstreamGUIDs(), std::back_inserter(pending));
  }
  return lowest;
}

void DMOObject::setStaleState() {
  if (state_ != DMOObjectState::Broken) state_ = DMOObjectState::Stale;
}

DMOObjectUpdateMode DMOObject::getUpdateMode() { return extras().updateMode; }
void DMOObject::setDeferredUpdate() { writableExtras().updateMode = DMOObjectUpdateMode::Deferred; }
void DMOObject::setImmediateUpdate() { writableExtras().updateMode = DMOObjectUpdateMode::Immediate; }

IDMOChangeEntrySequence DMOObject::getChanges(std::uint64_t first, std::uint64_t last) {
  return select(extras().changes, first, last, true);
}
void DMOObject::clearChanges(std::uint64_t first, std::uint64_t last) {
  if (extras_) extras_->changes = select(extras_->changes, first, last, false);
}

void DMOObject::addChange(const ChangeEntryPtr& entry) {
  if (!entry) raiseUserException("An empty change entry cannot be recorded.");
  writableExtras().changes.push_back(entry);
}

}  // namespace KVX::DMO
