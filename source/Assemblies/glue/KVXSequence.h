// The list type of all interfaces: a value whose copies share their elements until one of them is written to.
//
//   KVXUInt64Sequence ids{3, 1, 2};
//   KVXUInt64Sequence sorted = ids;           // copies nothing
//   std::ranges::sort(sorted.writableSpan()); // copies now; `ids` is unchanged
//
// Reading and iterating never copy a block. Sequences that share a block may be used on different threads. A
// sequence of one small element keeps it in place, so its elements move with it: a reference to one lasts only as long
// as the sequence stays where it is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "KVXStorage.h"
#include "KVXUUID.h"
#include "StringUtility.h"

namespace KVX {

template <class Element>
class KVXSequence {
  /// A sequence of one small element that cannot fail to be copied keeps it in place, without a block: most
  /// listings of a tree find one item, or none.
  static constexpr bool kOneInPlace = sizeof(Element) <= 2 * sizeof(void*) &&
                                      std::is_nothrow_copy_constructible_v<Element> &&
                                      std::is_nothrow_move_constructible_v<Element>;

 public:
  using value_type = Element;
  using const_iterator = const Element*;

  KVXSequence() = default;
  KVXSequence(std::initializer_list<Element> elements) { adopt(elements.begin(), elements.end()); }
  explicit KVXSequence(std::vector<Element> elements) {
    adopt(std::make_move_iterator(elements.begin()), std::make_move_iterator(elements.end()));
  }

  KVXSequence(const KVXSequence& other) noexcept : data_(other.data_) {
    if (other.inPlace()) {
      ::new (static_cast<void*>(slot())) Element(*other.slot());
    } else if (hasBlock()) {
      data_->count.fetch_add(1, std::memory_order_relaxed);
    }
  }
  KVXSequence(KVXSequence&& other) noexcept { take(other); }
  KVXSequence& operator=(KVXSequence other) noexcept {
    release();
    take(other);
    return *this;
  }
  ~KVXSequence() { release(); }

  std::size_t size() const {
    if (data_ == &Sequence::emptyBlock) return 0;
    return inPlace() ? 1 : storage().size;
  }
  bool empty() const { return size() == 0; }
  const Element* begin() const {
    if (data_ == &Sequence::emptyBlock) return nullptr;
    return inPlace() ? slot() : storage().elements();
  }
  const Element* end() const { return begin() + size(); }
  const Element& operator[](std::size_t index) const { return begin()[index]; }

  /// Raises `std::out_of_range` past the end.
  const Element& at(std::size_t index) const {
    if (index >= size()) Sequence::throwOutOfRange();
    return (*this)[index];
  }

  /// Gives this sequence a block of its own, if it shares one. Every writing operation does so first; a failure
  /// changes nothing.
  void cloneIfShared() {
    if (hasBlock() && !ownsBlock()) relocate(size());
  }

  /// Raises `std::out_of_range` past the end.
  Element& writableElement(std::size_t index) {
    if (index >= size()) Sequence::throwOutOfRange();
    return writableSpan()[index];
  }

  /// The address of an element, unchecked; null if the sequence has never had room for any.
  Element* writableBuffer(std::size_t index) {
    cloneIfShared();
    return room() != 0 ? elements() + index : nullptr;
  }

  /// All elements, to be changed in place. Good until the sequence is copied, moved or changes its size.
  std::span<Element> writableSpan() {
    cloneIfShared();
    return {elements(), size()};
  }

  void push_back(Element element) {
    if (hasBlock() && ownsBlock() && storage().size < storage().capacity) [[likely]] {
      Storage& own = storage();
      ::new (static_cast<void*>(own.elements() + own.size)) Element(std::move(element));
      ++own.size;
      return;
    }
    if constexpr (kOneInPlace) {
      if (data_ == &Sequence::emptyBlock) {
        ::new (static_cast<void*>(slot())) Element(std::move(element));
        data_ = nullptr;
        return;
      }
    }
    makeRoom(size() + 1);
    storage().add(std::make_move_iterator(&element), std::make_move_iterator(&element + 1));
  }

  /// Room for one element is there without a block.
  void reserve(std::size_t capacity) {
    if (kOneInPlace && capacity <= 1 && !hasBlock()) return;
    if (capacity > room() || (hasBlock() && !ownsBlock())) relocate(std::max(capacity, size()));
  }

  void resize(std::size_t length) {
    if (length == size() && (!hasBlock() || ownsBlock())) return;
    makeRoom(length);
    Storage& own = storage();
    for (; own.size > length; --own.size) std::destroy_at(own.elements() + own.size - 1);
    for (; own.size < length; ++own.size) ::new (static_cast<void*>(own.elements() + own.size)) Element();
  }

  /// Inserts a range of another container before `position`.
  template <class Iterator>
  void insert(const_iterator position, Iterator first, Iterator last) {
    const auto index = static_cast<std::size_t>(position - begin());
    // Copied first, because the range may lie in this sequence's block, which making room can free.
    std::vector<Element> added(first, last);
    makeRoom(size() + added.size());
    Storage& own = storage();
    const std::size_t tail = own.size;
    own.add(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    std::rotate(own.elements() + index, own.elements() + tail, own.elements() + own.size);
  }

  /// `other` may be this sequence: as a copy, it keeps the old elements in place.
  void append(KVXSequence other) {
    if (empty()) {
      *this = std::move(other);
    } else if (!other.empty()) {
      makeRoom(size() + other.size());
      storage().add(other.begin(), other.end());
    }
  }

  /// Destroys the elements and frees their room; other holders of a shared block keep theirs.
  void clear() {
    release();
    data_ = &Sequence::emptyBlock;
  }

  friend bool operator==(const KVXSequence& left, const KVXSequence& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
  }

 private:
  /// A block holds its count, its size and its room, and then the elements themselves.
  struct Storage : Sequence::Block {
    std::size_t size = 0;
    std::size_t capacity = 0;

    Element* elements() { return reinterpret_cast<Element*>(reinterpret_cast<std::byte*>(this) + kElementsAt); }

    /// Makes the elements of [first, last) after the last one, which must fit; adds all of them or none.
    template <class Iterator>
    void add(Iterator first, Iterator last) {
      const std::size_t before = size;
      try {
        for (; first != last; ++first, ++size) ::new (static_cast<void*>(elements() + size)) Element(*first);
      } catch (...) {
        std::destroy(elements() + before, elements() + size);
        size = before;
        throw;
      }
    }
  };

  /// Where an element kept in place lies; nothing for a type that is never kept so.
  struct Slot {
    alignas(Element) std::byte bytes[sizeof(Element)];
  };
  struct NoSlot {};

  static constexpr std::size_t kElementsAt =
      (sizeof(Storage) + alignof(Element) - 1) / alignof(Element) * alignof(Element);
  static_assert(alignof(Element) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the kernel's blocks are aligned as new aligns");

  /// An empty block with room for `capacity` elements.
  static Storage* allocate(std::size_t capacity) {
    if (capacity > (std::numeric_limits<std::size_t>::max() - kElementsAt) / sizeof(Element)) throw std::bad_alloc();
    auto* storage = ::new (Sequence::allocSeqData_24_8(kElementsAt + capacity * sizeof(Element))) Storage;
    storage->capacity = capacity;
    return storage;
  }

  /// Keeps [first, last) in place if it is one element that can be, else fills a new block of the right size, unless
  /// the range is empty.
  template <class Iterator>
  void adopt(Iterator first, Iterator last) {
    if (first == last) return;
    if constexpr (kOneInPlace) {
      if (std::next(first) == last) return push_back(*first);
    }
    Storage* fresh = allocate(static_cast<std::size_t>(std::distance(first, last)));
    try {
      fresh->add(first, last);
    } catch (...) {
      destroy(fresh);
      throw;
    }
    data_ = fresh;
  }

  /// Moves the elements to a new block of this sequence's own, with room for `capacity` of them. They are moved out of
  /// a block that no other sequence holds, or out of place, if that cannot fail, else copied; a failure changes
  /// nothing.
  void relocate(std::size_t capacity) {
    Storage* fresh = allocate(capacity);
    try {
      if (std::is_nothrow_move_constructible_v<Element> && (inPlace() || ownsBlock())) {
        Element* first = elements();
        fresh->add(std::make_move_iterator(first), std::make_move_iterator(first + size()));
      } else {
        fresh->add(begin(), end());
      }
    } catch (...) {
      destroy(fresh);
      throw;
    }
    release();
    data_ = fresh;
  }

  /// A block of this sequence's own with room for `wanted` elements. One that must grow at least doubles its room.
  void makeRoom(std::size_t wanted) {
    if (!hasBlock() || !ownsBlock()) {
      relocate(std::max(wanted, size()));
    } else if (wanted > room()) {
      relocate(std::max(wanted, 2 * room()));
    }
  }

  static void destroy(Storage* storage) noexcept {
    std::destroy_n(storage->elements(), storage->size);
    storage->~Storage();
    Sequence::freeSeqData_24_8(storage);
  }

  /// Lets go of the elements, leaving `data_` to be set.
  void release() noexcept {
    if (data_ == &Sequence::emptyBlock) return;
    if (inPlace()) {
      std::destroy_at(slot());
    } else if (data_->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      destroy(static_cast<Storage*>(data_));
    }
  }

  /// Takes what `other` holds, which is left empty.
  void take(KVXSequence& other) noexcept {
    data_ = std::exchange(other.data_, &Sequence::emptyBlock);
    if (!inPlace()) return;
    ::new (static_cast<void*>(slot())) Element(std::move(*other.slot()));
    std::destroy_at(other.slot());
  }

  /// The one element is kept in place where there is no block to point to.
  bool inPlace() const {
    if constexpr (kOneInPlace) {
      return data_ == nullptr;
    } else {
      return false;
    }
  }
  bool hasBlock() const { return data_ != &Sequence::emptyBlock && !inPlace(); }
  /// Only for a sequence that has a block.
  bool ownsBlock() const { return data_->count.load(std::memory_order_acquire) == 1; }
  std::size_t room() const { return inPlace() ? 1 : hasBlock() ? storage().capacity : 0; }
  Storage& storage() const { return *static_cast<Storage*>(data_); }
  Element* elements() { return const_cast<Element*>(begin()); }

  Element* slot() const {
    if constexpr (kOneInPlace) {
      return std::launder(reinterpret_cast<Element*>(const_cast<std::byte*>(slot_.bytes)));
    } else {
      return nullptr;
    }
  }

  /// The block, the empty block, or null for an element in place.
  Sequence::Block* data_ = &Sequence::emptyBlock;
  [[no_unique_address]] std::conditional_t<kOneInPlace, Slot, NoSlot> slot_;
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
