// Decides which meshes must be renumbered, and by how much, so that no ID is used twice. Nothing here changes a mesh.
//
// The ranges are visited in the order of their smallest IDs. One that shares an ID with an earlier range, in its new
// place, or with the model, is shifted to start one above the largest ID used so far. Arithmetic wraps modulo 2^64.
// A debug level other than 0 has each step written to standard output.
#pragma once

#include <cstdint>
#include <string_view>

#include "IDMOAssemblyRep.h"

namespace KVX::DMO::IdManagement {

/// Whether some ID of `shiftedIds`, plus `offset`, is in `ids`. Both lists must be ascending.
bool checkIdConflict(std::string_view label, const KVXUInt64Sequence& shiftedIds, const KVXUInt64Sequence& ids,
                     std::uint64_t offset, std::int64_t debugLevel);

/// Shifts the range at `index` to start at `runningMax` + 1, in check-only mode too.
void computeIdOffset(std::string_view label, IdRanges& ranges, std::uint64_t runningMax, std::uint64_t index,
                     std::int64_t debugLevel, bool checkOnly);

/// Sorts the ranges and says whether the bounds of two overlap.
bool checkPotentialIdConflict(std::string_view label, IdRanges& ranges, std::int64_t alreadyChecked,
                              std::int64_t debugLevel);

/// Both sort the ranges, shift those that must move, raise `runningMax` to the largest ID in use, and say whether
/// there was a conflict. With `checkOnly` they stop at the first.
bool resolveNodeIdConflicts(IdRanges& ranges, std::uint64_t& runningMax, const PersistentModel& model,
                            std::int64_t alreadyChecked, std::int64_t debugLevel, bool checkOnly);
bool resolveElementIdConflicts(IdRanges& ranges, std::uint64_t& runningMax, const PersistentModel& model,
                               std::int64_t alreadyChecked, std::int64_t debugLevel, bool checkOnly);

}  // namespace KVX::DMO::IdManagement
