// The list type of all interfaces: a value whose copies share their elements until one of them is written to.
//
//   KVXUInt64Sequence ids{3, 1, 2};
//   KVXUInt64Sequence sorted = ids;           // copies nothing
//   std::ranges::sort(sorted.writableSpan()); // copies now; `ids` is unchanged
//
// Reading and iterating never copy. Sequences that share a block may be used on different threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "KVXStorage.h"
#include "KVXUUID.h"
#include "StringUtility.h"

namespace KVX {

template <class Element>
class KVXSequence {
 public:
  using value_type = Element;
  using const_iterator = const Element*;

  KVXSequence() = default;
  KVXSequence(std::initializer_list<Element> elements) : KVXSequence(std::vector<Element>(elements)) {}
  explicit KVXSequence(std::vector<Element> elements) : data_(allocate(std::move(elements))) {}

  KVXSequence(const KVXSequence& other) noexcept : data_(other.data_) {
    if (hasStorage()) data_->count.fetch_add(1, std::memory_order_relaxed);
  }
  KVXSequence(KVXSequence&& other) noexcept : data_(std::exchange(other.data_, &Sequence::emptyBlock)) {}
  KVXSequence& operator=(KVXSequence other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }
  ~KVXSequence() { releaseData(data_); }

  std::size_t size() const { return hasStorage() ? elements().size() : 0; }
  bool empty() const { return size() == 0; }
  const Element* begin() const { return hasStorage() ? elements().data() : nullptr; }
  const Element* end() const { return begin() + size(); }
  const Element& operator[](std::size_t index) const { return elements()[index]; }

  /// Raises `std::out_of_range` past the end.
  const Element& at(std::size_t index) const {
    if (index >= size()) Sequence::throwOutOfRange();
    return elements()[index];
  }

  /// Gives this sequence a block of its own. Every writing operation does so first; a failure changes nothing.
  void cloneIfShared() {
    if (isShared()) *this = KVXSequence(std::vector<Element>(begin(), end()));
  }

  /// Raises `std::out_of_range` past the end.
  Element& writableElement(std::size_t index) {
    if (index >= size()) Sequence::throwOutOfRange();
    return writable()[index];
  }

  /// The address of an element, unchecked; null if the sequence has never had room for any.
  Element* writableBuffer(std::size_t index) {
    return hasStorage() && elements().capacity() != 0 ? writable().data() + index : nullptr;
  }

  /// All elements, to be changed in place. Good until the sequence is copied or changes its size.
  std::span<Element> writableSpan() { return writable(); }

  void push_back(Element element) { writable().push_back(std::move(element)); }
  void reserve(std::size_t capacity) { writable().reserve(capacity); }
  void resize(std::size_t length) { writable().resize(length); }

  /// Inserts a range of another container before `position`.
  template <class Iterator>
  void insert(const_iterator position, Iterator first, Iterator last) {
    const std::ptrdiff_t index = position - begin();
    std::vector<Element>& own = writable();
    own.insert(own.begin() + index, first, last);
  }

  /// `other` may be this sequence: as a copy, it keeps the old elements in place.
  void append(KVXSequence other) {
    if (empty()) {
      *this = std::move(other);
    } else {
      insert(end(), other.begin(), other.end());
    }
  }

  /// Destroys the elements and frees their room; other holders of a shared block keep theirs.
  void clear() {
    if (isShared()) {
      *this = KVXSequence(std::vector<Element>());
    } else {
      elements() = std::vector<Element>();
    }
  }

  friend bool operator==(const KVXSequence& left, const KVXSequence& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
  }

 private:
  struct Storage : Sequence::Block {
    std::vector<Element> elements;
  };

  static Sequence::Block* allocate(std::vector<Element>&& elements) {
    return new (Sequence::allocSeqData_24_8(sizeof(Storage))) Storage{{}, std::move(elements)};
  }

  static void releaseData(Sequence::Block* block) noexcept {
    if (block == &Sequence::emptyBlock || block->count.fetch_sub(1, std::memory_order_acq_rel) > 1) return;
    auto* storage = static_cast<Storage*>(block);
    storage->~Storage();
    Sequence::freeSeqData_24_8(storage);
  }

  bool hasStorage() const { return data_ != &Sequence::emptyBlock; }
  bool isShared() const { return !hasStorage() || data_->count.load(std::memory_order_acquire) > 1; }
  std::vector<Element>& elements() const { return static_cast<Storage*>(data_)->elements; }

  std::vector<Element>& writable() {
    cloneIfShared();
    return elements();
  }

  Sequence::Block* data_ = &Sequence::emptyBlock;
};

/// The sequence of what `convert` makes of each element of `source`, in order.
template <class Range, class Convert>
auto transformed(const Range& source, Convert convert) {
  using Result = std::remove_cvref_t<decltype(convert(*source.begin()))>;
  if (source.empty()) return KVXSequence<Result>();
  std::vector<Result> results;
  results.reserve(source.size());
  for (const auto& element : source) results.push_back(convert(element));
  return KVXSequence<Result>(std::move(results));
}

using KVXUInt32Sequence = KVXSequence<std::uint32_t>;
using KVXUInt64Sequence = KVXSequence<std::uint64_t>;
using KVXUStringSequence = KVXSequence<UnicodeString>;
using KVXUUIDSequence = KVXSequence<KVXUUID>;

}  // namespace KVX
