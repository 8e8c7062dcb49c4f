// Entries that have left a representation's persistent lists only so that an entry before them could.
//
//   displaced.putInFront(everyStoredEntryButOne);         // once the lists are cleared
//   displaced.takeOut(instanceKey, isItsRepresentation);  // any number of times, with no call to the lists
//   displaced.putBack([&](const StoredEntry& each) { check(lists.addEntry(each.instance, each.representation)); });
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "IModel.h"

namespace KVX::DMO {

using namespace PersistenceFW::CAEData;

/// One entry as the persistent lists hold it.
struct StoredEntry {
  PersistentInstance instance;
  PersistentRepresentation representation;
};

/// Entries that follow those of the persistent lists, in order, until they are put back at their end. Each is found by
/// its instance's key, so that taking any number of them out costs no more than putting them back.
class DisplacedEntries {
 public:
  /// An entry, with the key of its instance.
  struct Keyed {
    std::uint64_t instanceKey;
    StoredEntry entry;
  };

  bool empty() const { return count_ == 0; }

  /// Puts `entries` before those still displaced.
  void putInFront(std::vector<Keyed> entries);

  /// Takes out one entry of the instance whose representation `matches`. False if there is none.
  template <class Matches>
  bool takeOut(std::uint64_t instanceKey, const Matches& matches) {
    const auto [from, to] = byInstance_.equal_range(instanceKey);
    for (auto each = from; each != to; ++each) {
      std::optional<StoredEntry>& slot = slots_[each->second].entry;
      if (!slot || !matches(slot->representation)) continue;
      slot.reset();
      byInstance_.erase(each);
      --count_;
      return true;
    }
    return false;
  }

  /// Hands each entry, in order, to `putBack`. An entry leaves once that returns, so that a failure keeps the rest.
  template <class PutBack>
  void putBack(const PutBack& putBack) {
    if (slots_.empty()) return;
    for (; next_ < slots_.size(); ++next_) {
      std::optional<StoredEntry>& slot = slots_[next_].entry;
      if (!slot) continue;
      putBack(*slot);
      slot.reset();
      --count_;
    }
    *this = {};
  }

  /// Visits each entry, in order.
  template <class Visit>
  void forEach(const Visit& visit) const {
    for (std::size_t i = next_; i < slots_.size(); ++i)
      if (slots_[i].entry) visit(*slots_[i].entry);
  }

  /// Takes all the entries, in order.
  std::vector<StoredEntry> release();

 private:
  struct Slot {
    std::uint64_t instanceKey;
    /// Empty once the entry has left.
    std::optional<StoredEntry> entry;
  };

  std::vector<Slot> slots_;
  /// Those before it are back in the persistent lists.
  std::size_t next_ = 0;
  /// How many have neither been put back nor taken out.
  std::size_t count_ = 0;
  /// Each instance's key, with the positions of its entries. A position may hold an entry that has left.
  std::unordered_multimap<std::uint64_t, std::size_t> byInstance_;
};

}  // namespace KVX::DMO
