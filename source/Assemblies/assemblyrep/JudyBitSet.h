#pragma once

#include <cstdint>
#include <limits>
#include <utility>

#ifdef _WIN32
#include <absl/container/btree_set.h>
#endif

namespace KVX::DMO {

/// An ordered set of sparse 64-bit keys. The largest key marks the end of a walk, and so never counts as present.
class JudyBitSet {
 public:
  static constexpr std::uint64_t kEnd = std::numeric_limits<std::uint64_t>::max();

  struct Iterator {
    std::uint64_t operator*() const { return key; }
    void operator++() { key = set->firstFrom(key + 1); }
    bool operator==(const Iterator&) const = default;

    std::uint64_t key;
    const JudyBitSet* set;
  };

  JudyBitSet() = default;
  JudyBitSet(const JudyBitSet&) = delete;
  JudyBitSet& operator=(const JudyBitSet&) = delete;
  ~JudyBitSet();

  /// The bool says whether the key is new.
  std::pair<Iterator, bool> insert(const std::uint64_t& key);
  bool contains(std::uint64_t key) const;
  std::uint64_t count() const;

  Iterator begin() const { return {firstFrom(0), this}; }
  Iterator end() const { return {kEnd, this}; }

 private:
  /// The smallest key that is not below `key`, or `kEnd`.
  std::uint64_t firstFrom(std::uint64_t key) const;

#ifdef _WIN32
  // Judy's word has only 32 bits here, so larger keys would collide.
  absl::btree_set<std::uint64_t> keys_;
#else
  void* root_ = nullptr;
#endif
};

}  // namespace KVX::DMO
