#include "assemblyrep/IdManagement.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "frame/ExceptionRegistrations.h"
#include "frame/Persistence.h"
#include "frame/Trace.h"

namespace KVX::DMO::IdManagement {
namespace {

const PlainUnit registrations;

/// The first ID of `shiftedIds` that meets one of `ids`, by a merge walk from where the two lists start to overlap.
std::optional<std::uint64_t> firstSharedId(const KVXUInt64Sequence& shiftedIds, const KVXUInt64Sequence& ids,
                                           std::uint64_t offset) {
  const auto shifted = [offset](std::uint64_t id) { return id + offset; };
  const std::uint64_t* candidate = shiftedIds.begin();
  const std::uint64_t* const lastCandidate = shiftedIds.end() - 1;
  const bool staysAscending = shifted(*candidate) <= shifted(*lastCandidate);
  if (staysAscending) candidate = std::ranges::lower_bound(shiftedIds, ids[0], {}, shifted);
  const std::uint64_t* other = std::ranges::lower_bound(ids, shifted(shiftedIds[0]));

  for (const std::uint64_t* const end = ids.end(); candidate <= lastCandidate && other != end;) {
    if (*other == shifted(*candidate)) return *candidate;
    ++(*other > shifted(*candidate) ? candidate : other);
  }
  return std::nullopt;
}

/// Puts the ranges in the order of `IdRange::operator<`. Ranges that ascend strictly, as they do once resolved, are
/// already in the one order that the sort could give them, and are left as they are.
void sortRanges(IdRanges& ranges) {
  if (std::ranges::adjacent_find(ranges, std::not_fn(std::less<IdRange>())) != ranges.end())
    std::ranges::sort(ranges.writableSpan(), std::less<IdRange>());
}

/// A list that is shared with its mesh. It is looked at only when a comparison needs it, and copied only if it is not
/// ascending already.
class IdList {
 public:
  IdList() = default;
  explicit IdList(KVXUInt64Sequence ids) : ids_(std::move(ids)) {}

  const KVXUInt64Sequence& ascending() {
    if (!std::exchange(examined_, true) && !std::ranges::is_sorted(ids_)) std::ranges::sort(ids_.writableSpan());
    return ids_;
  }

 private:
  KVXUInt64Sequence ids_;
  bool examined_ = false;
};

/// All that differs between nodes and elements.
struct IdFamily {
  IdKind kind;
  const char* prefix;
  const char* label;
  const char* noun;
};

constexpr IdFamily kNodes{IdKind::Node, "IdManagement::resolveNodeIdConflicts(), ", "Node", "node"};
constexpr IdFamily kElements{IdKind::Element, "IdManagement::resolveElementIdConflicts(), ", "Element", "element"};

class Resolver {
 public:
  Resolver(const IdFamily& family, IdRanges& ranges, std::uint64_t& runningMax, const PersistentModel& model,
           std::int64_t debugLevel, bool checkOnly)
      : family_(family),
        ranges_(ranges),
        runningMax_(runningMax),
        model_(borrow<IGlobalIdsInterface>(model)),
        debugLevel_(debugLevel),
        checkOnly_(checkOnly),
        trace_(family.prefix, debugLevel != 0) {}

  bool run(std::int64_t alreadyChecked) {
    const char* const noun = family_.noun;
    trace_("Enter with alreadyChecked=", alreadyChecked, " and checkOnly=", checkOnly_ ? 1 : 0);
    if (family_.kind == IdKind::Node) countGlobalIds();
    traceRanges();
    if (family_.kind == IdKind::Element) countGlobalIds();

    if (!hasGlobalIds_ && ranges_.size() < 2) {
      if (ranges_.empty())
        trace_("Empty Model, so no ", noun, " ID conflicts");
      else
        trace_("Single Part and no global ", noun, " IDs, so no ", noun, " ID conflicts");
      return false;
    }
    if (hasGlobalIds_) readGlobalBounds();
    if (family_.kind == IdKind::Element) trace_("Max ID is ", runningMax_);
    readIdLists();

    const bool conflicts = visitRanges();
    if (!conflicts)
      trace_("No Part ", noun, " ID conflicts were found");
    else if (checkOnly_)
      trace_("Actual part ", noun, " ID conflicts were found");
    else
      trace_("All Part ", noun, " ID conflicts have been resolved");
    return conflicts;
  }

 private:
  void countGlobalIds() {
    const std::uint32_t count = read(model_, &IGlobalIdsInterface::getNumberOfGlobalIds, family_.kind);
    trace_("Number of global ", family_.noun, " IDs is ", count);
    hasGlobalIds_ = count != 0;
  }

  void traceRanges() const {
    trace_("Idranges");
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
      const IdRange& range = ranges_[i];
      trace_(i, ") part=", range.partName, " minId=", range.minId, " maxId=", range.maxId,
             " idListIndex=", range.idListIndex, " idOffset=", range.idOffset);
    }
  }

  void readGlobalBounds() {
    minGlobalId_ = read(model_, &IGlobalIdsInterface::getMinGlobalId, family_.kind);
    trace_("Min global ", family_.noun, " ID is ", minGlobalId_);
    maxGlobalId_ = read(model_, &IGlobalIdsInterface::getMaxGlobalId, family_.kind);
    trace_("Max global ", family_.noun, " ID is ", maxGlobalId_);
    runningMax_ = std::max(runningMax_, maxGlobalId_);
  }

  void readIdLists() {
    idLists_.resize(ranges_.size());
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
      if (!ranges_[i].meshPart) continue;
      idLists_[i] = IdList(read(ranges_[i].meshPart, &IMeshPartInterface::getIds, family_.kind));
      ranges_.writableElement(i).idListIndex = i;
    }
    if (hasGlobalIds_) globalIds_ = IdList(read(model_, &IGlobalIdsInterface::getGlobalIds, family_.kind));
  }

  bool visitRanges() {
    sortRanges(ranges_);
    bool conflicts = false;
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
      const IdRange& current = ranges_[i];
      if (meetsEarlierRange(current) || meetsGlobalIds(current)) {
        computeIdOffset(family_.label, ranges_, runningMax_, i, debugLevel_, checkOnly_);
        if (checkOnly_) return true;
        conflicts = true;
      }
      runningMax_ = std::max(runningMax_, current.maxId);
      earlier_.emplace(trace_.enabled() ? i : current.minId, i);
    }
    return conflicts;
  }

  /// Which earlier range is met does not change the offset, only the lines that are written. So without them the
  /// search may go by present position, and stop at the first range that lies wholly above the current one.
  bool meetsEarlierRange(const IdRange& current) {
    for (auto each = earlier_.begin(); each != earlier_.end();) {
      const IdRange& other = ranges_[each->second];
      if (other.maxId < current.minId) {
        each = earlier_.erase(each);  // Later ranges start no lower, so none of them can reach it either.
        continue;
      }
      if (!trace_.enabled() && other.minId > current.maxId) break;
      trace_("Part ", current.partName, " and Part ", other.partName, " have potential ", family_.noun, " ID conflict");
      if (checkIdConflict(family_.label, idsOf(other), idsOf(current), static_cast<std::uint64_t>(other.idOffset),
                          debugLevel_))
        return true;
      ++each;
    }
    return false;
  }

  bool meetsGlobalIds(const IdRange& current) {
    if (!hasGlobalIds_ || current.minId > maxGlobalId_ || current.maxId < minGlobalId_) return false;
    trace_("Part ", current.partName, " and global ", family_.noun, " ID list have potential ", family_.noun,
           " ID conflict");
    return checkIdConflict(family_.label, idsOf(current), globalIds_.ascending(), 0, debugLevel_);
  }

  const KVXUInt64Sequence& idsOf(const IdRange& range) {
    if (range.idListIndex >= idLists_.size()) Sequence::throwOutOfRange();
    return idLists_[range.idListIndex].ascending();
  }

  const IdFamily& family_;
  IdRanges& ranges_;
  std::uint64_t& runningMax_;
  IGlobalIdsInterface& model_;
  std::int64_t debugLevel_;
  bool checkOnly_;
  Trace trace_;

  bool hasGlobalIds_ = false;
  std::uint64_t minGlobalId_ = 0;
  std::uint64_t maxGlobalId_ = 0;
  IdList globalIds_;
  std::vector<IdList> idLists_;
  /// The positions of the visited ranges that a later one may still reach, each after the key that orders the search.
  std::set<std::pair<std::uint64_t, std::size_t>> earlier_;
};

}  // namespace

bool checkIdConflict(std::string_view label, const KVXUInt64Sequence& shiftedIds, const KVXUInt64Sequence& ids,
                     std::uint64_t offset, std::int64_t debugLevel) {
  if (shiftedIds.empty() || ids.empty()) return false;
  const Trace trace("IdManagement::checkIdConflict(), ", debugLevel != 0);
  const std::optional<std::uint64_t> shared = firstSharedId(shiftedIds, ids, offset);
  if (shared) {
    trace(label, " ID conflict detected for ID ", *shared, " plus offset ", static_cast<std::int64_t>(offset));
  } else {
    trace("No ", label, " ID conflicts detected");
  }
  return shared.has_value();
}

void computeIdOffset(std::string_view label, IdRanges& ranges, std::uint64_t runningMax, std::uint64_t index,
                     std::int64_t debugLevel, bool checkOnly) {
  IdRange& range = ranges.writableElement(index);
  const std::uint64_t offset = runningMax - range.minId + 1;
  range.idOffset = static_cast<std::int64_t>(offset);
  range.minId += offset;
  range.maxId += offset;
  const Trace trace("IdManagement::computeIdOffset(), ", debugLevel != 0 && !checkOnly);
  trace(label, " IDs should be renumbered by offset ", range.idOffset, " for part ", range.partName);
}

bool checkPotentialIdConflict(std::string_view label, IdRanges& ranges, std::int64_t /*alreadyChecked*/,
                              std::int64_t debugLevel) {
  const Trace trace("IdManagement::checkPotentialIdConflict(), ", debugLevel != 0);
  if (ranges.size() < 2) {
    trace("Single Part has no ", label, " ID conflicts");
    return false;
  }

  // Up to the first overlap the sorted ranges are disjoint, so that overlap is between neighbours.
  sortRanges(ranges);
  const IdRange* lower = std::ranges::adjacent_find(
      ranges, [](const IdRange& left, const IdRange& right) { return right.minId <= left.maxId; });
  if (lower == ranges.end()) {
    trace("All Part ", label, " ID ranges have been checked, no conflicts found");
    return false;
  }
  const IdRange* upper = lower + 1;
  trace("Part ", upper->partName, "(", upper->minId, "->", upper->maxId, ") and Part ", lower->partName, "(",
        lower->minId, "->", lower->maxId, ") have potential ", label, " ID conflicts");
  return true;
}

bool resolveNodeIdConflicts(IdRanges& ranges, std::uint64_t& runningMax, const PersistentModel& model,
                            std::int64_t alreadyChecked, std::int64_t debugLevel, bool checkOnly) {
  return Resolver(kNodes, ranges, runningMax, model, debugLevel, checkOnly).run(alreadyChecked);
}

bool resolveElementIdConflicts(IdRanges& ranges, std::uint64_t& runningMax, const PersistentModel& model,
                               std::int64_t alreadyChecked, std::int64_t debugLevel, bool checkOnly) {
  return Resolver(kElements, ranges, runningMax, model, debugLevel, checkOnly).run(alreadyChecked);
}

}  // namespace KVX::DMO::IdManagement
