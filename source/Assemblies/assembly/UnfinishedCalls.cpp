/*
 * Keeps one record per display instance, with a snapshot of where its instance stood, and gives it
 * back only while a fresh snapshot equals the kept one. Keeping starts with a drop, so a newer
 * failure replaces the older.
 */
#include "assembly/UnfinishedCalls.h"

#include <algorithm>
#include <utility>

#include "frame/Persistence.h"

namespace KVX::DMO {

UnfinishedCalls::Standing UnfinishedCalls::standingOf(IInstanceInterface& instance, IInstanceInterface& display) {
  Standing standing{.assembly = guidOf(*parentOf(instance))};
  for (const PersistentInstance& shown : displayInstancesOf(instance)) standing.shown.push_back(guidOf(*shown));
  PersistentObject parent;
  // A deleted display instance has no parent to read, so the GUID stays zero and still compares
  // equal on the repeat; other failures raise.
  if (const KVXResult_24_8 result = display.getParent(parent); result.getCode() != kObjectDeleted) {
    check(result);
    standing.parent = guidOf(*parent);
  }
  return standing;
}

std::vector<UnfinishedCalls::Record>::iterator UnfinishedCalls::recordOf(const PersistentInstance& display) {
  return std::ranges::find_if(records_, [&](const Record& record) { return record.display.get() == display.get(); });
}

void UnfinishedCalls::keep(UnfinishedCall call, const PersistentInstance& display, Left left) noexcept {
  drop(display);
  try {
    // Read before `left` is moved from on the next line.
    Standing standing = standingOf(*left.instance, *display);
    records_.push_back({call, display, std::move(left), std::move(standing)});
  } catch (...) {
    // Nothing can be finished that cannot be found again.
  }
}

std::optional<UnfinishedCalls::Left> UnfinishedCalls::find(UnfinishedCall call, const PersistentInstance& display) {
  const auto record = recordOf(display);
  if (record == records_.end()) return std::nullopt;
  // Deletion is asked first, since the standing is read through the instance. If that reading
  // raises, the erase below is not reached.
  if (record->call == call && !isDeleted(*record->left.instance) &&
      standingOf(*record->left.instance, *display) == record->standing)
    return record->left;
  records_.erase(record);
  return std::nullopt;
}

void UnfinishedCalls::drop(const PersistentInstance& display) noexcept {
  if (const auto record = recordOf(display); record != records_.end()) records_.erase(record);
}

}  // namespace KVX::DMO
