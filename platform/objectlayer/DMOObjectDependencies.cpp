// An object's dependencies, revisions and change list.
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>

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

}  // namespace

void DMOObject::addDownstreamNode(const ObjectPtr& node) { addDownstreamNodes({node}); }

void DMOObject::addDownstreamNodes(const IDMOObjectSequence& nodes) {
  for (const ObjectPtr& node : nodes) refuseAnotherHosts(*node);
  const GUIDDATA own = getGUID();
  for (const ObjectPtr& node : nodes) {
    const GUIDDATA other = node->getGUID();
    addOnce(behind(*node).writableExtras().upstream, own);
    addOnce(writableExtras().downstream, other);
  }
}

void DMOObject::addDownstreamGUID(const GUIDDATA& guid) {
  const ObjectPtr node = openObjectByGUID(guid);
  if (!node) raiseUserException("No object has the GUID that was given as a dependency.");
  addDownstreamNode(node);
}

void DMOObject::removeDownstreamNode(const ObjectPtr& node) { removeDownstreamGUID(node->getGUID()); }

void DMOObject::removeDownstreamGUID(const GUIDDATA& guid) {
  if (const ObjectPtr node = openObjectByGUID(guid)) std::erase(behind(*node).writableExtras().upstream, getGUID());
  std::erase(writableExtras().downstream, guid);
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

GUIDSequence DMOObject::getUpstreamGUIDs() { return transformed(extras().upstream, std::identity()); }
GUIDSequence DMOObject::getDownstreamGUIDs() { return transformed(extras().downstream, std::identity()); }

void DMOObject::unlink(const GUIDDATA& guid, const std::function<KVXIServiceInterface*(const GUIDDATA&)>& find) {
  for (const GUIDDATA& other : std::exchange(extras_->downstream, {}))
    if (KVXIServiceInterface* node = find(other)) std::erase(behind(*node).writableExtras().upstream, guid);
  for (const GUIDDATA& other : std::exchange(extras_->upstream, {}))
    if (KVXIServiceInterface* node = find(other)) std::erase(behind(*node).writableExtras().downstream, guid);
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
  if (state_ != DMOObjectState::Broken && !deleted_) state_ = DMOObjectState::Stale;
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
