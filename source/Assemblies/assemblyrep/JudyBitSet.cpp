/*
 * Backs the ordered key set with a B-tree on Windows and a Judy1 array elsewhere, so a change to
 * one half needs its match in the other. A walk advances through `firstFrom`, which answers `kEnd`
 * once no key is left, and that is the value `end()` holds.
 */
#include "assemblyrep/JudyBitSet.h"

#ifndef _WIN32
#include <Judy.h>
#endif

namespace KVX::DMO {

#ifdef _WIN32

JudyBitSet::~JudyBitSet() = default;

std::pair<JudyBitSet::Iterator, bool> JudyBitSet::insert(const std::uint64_t& key) {
  return {{key, this}, keys_.insert(key).second};
}
bool JudyBitSet::contains(std::uint64_t key) const { return key != kEnd && keys_.contains(key); }
std::uint64_t JudyBitSet::count() const { return keys_.size(); }

std::uint64_t JudyBitSet::firstFrom(std::uint64_t key) const {
  const auto found = keys_.lower_bound(key);
  return found == keys_.end() ? kEnd : *found;
}

#else

static_assert(sizeof(Word_t) == sizeof(std::uint64_t));

JudyBitSet::~JudyBitSet() { Judy1FreeArray(&root_, nullptr); }

std::pair<JudyBitSet::Iterator, bool> JudyBitSet::insert(const std::uint64_t& key) {
  return {{key, this}, Judy1Set(&root_, key, nullptr) != 0};
}
bool JudyBitSet::contains(std::uint64_t key) const { return key != kEnd && Judy1Test(root_, key, nullptr) != 0; }
std::uint64_t JudyBitSet::count() const { return Judy1Count(root_, 0, kEnd, nullptr); }

std::uint64_t JudyBitSet::firstFrom(std::uint64_t key) const {
  // Judy1First takes its start from `found` and overwrites it with the smallest index present at
  // or above that: 5 in {3, 9} gives 9.
  Word_t found = key;
  return Judy1First(root_, &found, nullptr) == 1 ? found : kEnd;
}

#endif

}  // namespace KVX::DMO
