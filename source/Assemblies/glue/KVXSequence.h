// The list type of all interfaces: a value whose copies share their elements until one of them is written to.
//
//   KVXUInt64Sequence ids{3, 1, 2};
//   KVXUInt64Sequence sorted = ids;           // copies nothing
//   std::ranges::sort(sorted.writableSpan()); // copies now; `ids` is unchanged
//
// A sequence is one pointer to a counted block, which holds a `std::vector` of the elements and then the number of the
// block's holders, as hosts lay it out. Reading and iterating never copy a block. Sequences that share a block may be
// used on different threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "KVXStorage.h"
#include "KVXUUID.h"
#include "StringUtility.h"

namespace KVX {

namespace Sequence {

/// The empty block of this unit, which every default-constructed sequence of every element type in the unit shares.
/// A unit is one linked library or program: the variable is merged within it, like all inline variables, and the
/// build keeps each library's symbols to itself, so no two libraries share it. The block lies in the kernel's storage
/// and counts the unit's reference among its holders for as long as the unit is loaded; the last holder frees it,
/// which may be a sequence that outlives the unit.
class UnitEmptyBlock {
 public:
  constexpr UnitEmptyBlock() = default;
  UnitEmptyBlock(const UnitEmptyBlock&) = delete;
  UnitEmptyBlock& operator=(const UnitEmptyBlock&) = delete;
  ~UnitEmptyBlock() {
    BlockLayout* block = block_.exchange(nullptr, std::memory_order_acq_rel);
    if (block && block->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::destroy_at(block);
      freeSeqData_24_8(block);
    }
  }

  /// Made on the first call, without a lock.
  BlockLayout& get() {
    BlockLayout* known = block_.load(std::memory_order_acquire);
    if (known) [[likely]]
      return *known;
    auto* fresh = ::new (allocSeqData_24_8()) BlockLayout{{}, 1};
    if (block_.compare_exchange_strong(known, fresh, std::memory_order_acq_rel)) return *fresh;
    // Another thread made one first.
    std::destroy_at(fresh);
    freeSeqData_24_8(fresh);
    return *known;
  }

 private:
  std::atomic<BlockLayout*> block_ = nullptr;
};

inline UnitEmptyBlock unitEmptyBlock;

}  // namespace Sequence

template <class Element>
class KVXSequence {
  struct Block {
    std::vector<Element> elements;
    std::atomic<std::int32_t> count;
  };

 public:
  using value_type = Element;
  using const_iterator = const Element*;

  /// Holds the unit's empty block.
  KVXSequence() : data_(share(&Sequence::unitEmptyBlock.get())) {}
  KVXSequence(std::initializer_list<Element> elements) : KVXSequence(std::vector<Element>(elements)) {}
  explicit KVXSequence(std::vector<Element> elements)
      : data_(elements.empty() ? share(&Sequence::unitEmptyBlock.get()) : fill(std::move(elements))) {}

  /// Shares the block: one count, and no element copied.
  KVXSequence(const KVXSequence& other) noexcept : data_(other.data_) { hold(data_); }
  /// Leaves `other` on the unit's empty block, or sharing this block where the unit cannot have one.
  KVXSequence(KVXSequence&& other) noexcept : data_(other.data_) {
    Block* empty = emptyBlockIfPossible();
    hold(empty ? empty : data_);
    if (empty) other.data_ = empty;
  }
  KVXSequence& operator=(KVXSequence other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }
  ~KVXSequence() { release(data_); }

  friend void swap(KVXSequence& left, KVXSequence& right) noexcept { std::swap(left.data_, right.data_); }

  std::size_t size() const { return data_->elements.size(); }
  bool empty() const { return data_->elements.empty(); }
  const Element* begin() const { return data_->elements.data(); }
  const Element* end() const { return begin() + size(); }
  const Element& operator[](std::size_t index) const { return data_->elements[index]; }

  /// Raises `std::out_of_range` past the end.
  const Element& at(std::size_t index) const {
    if (index >= size()) Sequence::throwOutOfRange();
    return (*this)[index];
  }

  /// Gives this sequence a block of its own, if it shares one. Every writing operation does so first; a failure
  /// changes nothing.
  void cloneIfShared() {
    if (!ownsBlock()) detach(size());
  }

  /// Raises `std::out_of_range` past the end.
  Element& writableElement(std::size_t index) {
    if (index >= size()) Sequence::throwOutOfRange();
    return own()[index];
  }

  /// The address of an element, unchecked; null if the sequence has never had room for any.
  Element* writableBuffer(std::size_t index) {
    if (data_->elements.capacity() == 0) return nullptr;
    return own().data() + index;
  }

  /// All elements, to be changed in place. Good until the sequence is copied, moved or changes its size.
  std::span<Element> writableSpan() {
    if (empty()) return {};
    return own();
  }

  void push_back(Element element) { own(size() + 1).push_back(std::move(element)); }

  /// Detaches only to make more room.
  void reserve(std::size_t capacity) {
    if (capacity > data_->elements.capacity()) own(capacity).reserve(capacity);
  }

  void resize(std::size_t length) {
    if (length != size()) own(length).resize(length);
  }

  /// Inserts a range of another container before `position`.
  template <class Iterator>
  void insert(const_iterator position, Iterator first, Iterator last) {
    const auto index = static_cast<std::ptrdiff_t>(position - begin());
    // Copied first, because the range may lie in this sequence's block.
    std::vector<Element> added(first, last);
    if (added.empty()) return;
    std::vector<Element>& elements = own(size() + added.size());
    elements.insert(elements.begin() + index, std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
  }

  /// `other` may be this sequence: as a copy, it keeps the old elements in place.
  void append(KVXSequence other) {
    if (empty()) {
      swap(*this, other);
    } else if (!other.empty()) {
      own(size() + other.size()).insert(data_->elements.end(), other.begin(), other.end());
    }
  }

  /// Leaves the sequence empty. A block of its own is kept, without room; a shared one is left to its other holders
  /// for a fresh block.
  void clear() {
    if (ownsBlock()) {
      std::vector<Element>().swap(data_->elements);
    } else {
      release(std::exchange(data_, fill({})));
    }
  }

  friend bool operator==(const KVXSequence& left, const KVXSequence& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
  }

 private:
  static Block* share(Sequence::BlockLayout* empty) {
    static_assert(sizeof(Block) == sizeof(Sequence::BlockLayout), "every block is laid out as the kernel's");
    static_assert(alignof(Block) == alignof(Sequence::BlockLayout), "every block is laid out as the kernel's");
    auto* block = reinterpret_cast<Block*>(empty);
    hold(block);
    return block;
  }

  /// The unit's empty block, unless there is none and no room to make it.
  static Block* emptyBlockIfPossible() noexcept {
    try {
      return reinterpret_cast<Block*>(&Sequence::unitEmptyBlock.get());
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

  /// A new block of this sequence's own.
  static Block* fill(std::vector<Element> elements) {
    return ::new (Sequence::allocSeqData_24_8()) Block{std::move(elements), 1};
  }

  static void hold(Block* block) noexcept { block->count.fetch_add(1, std::memory_order_relaxed); }

  /// Drops a hold; the last destroys the elements, frees their storage, and then the block. A block that has one holder
  /// cannot gain another but through it.
  static void release(Block* block) noexcept {
    if (block->count.load(std::memory_order_acquire) != 1 && block->count.fetch_sub(1, std::memory_order_acq_rel) != 1)
      return;
    std::destroy_at(block);
    Sequence::freeSeqData_24_8(block);
  }

  bool ownsBlock() const { return data_->count.load(std::memory_order_acquire) == 1; }

  /// Moves this sequence to a block of its own holding copies of the elements, with room for `capacity`.
  void detach(std::size_t capacity) {
    std::vector<Element> copies;
    copies.reserve(std::max(capacity, size()));
    copies.insert(copies.end(), begin(), end());
    release(std::exchange(data_, fill(std::move(copies))));
  }

  /// The elements, in a block of this sequence's own: copied first from a shared block, with room for `capacity`.
  std::vector<Element>& own(std::size_t capacity = 0) {
    if (!ownsBlock()) detach(capacity);
    return data_->elements;
  }

  /// Never null.
  Block* data_;
};

/// The sequence of what `convert` makes of each element of `source`, in order.
template <class Range, class Convert>
auto transformed(const Range& source, Convert convert) {
  using Result = std::remove_cvref_t<decltype(convert(*source.begin()))>;
  KVXSequence<Result> results;
  results.reserve(source.size());
  for (const auto& element : source) results.push_back(convert(element));
  return results;
}

using KVXUInt32Sequence = KVXSequence<std::uint32_t>;
using KVXUInt64Sequence = KVXSequence<std::uint64_t>;
using KVXUStringSequence = KVXSequence<UnicodeString>;
using KVXUUIDSequence = KVXSequence<KVXUUID>;

}  // namespace KVX
