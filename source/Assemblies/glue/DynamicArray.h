// The arrays that attributes travel in: counted handles to a block. Unlike a sequence, a copy shares its elements
// for good. A handle without a block is an empty array.
//
//   rep->setLoadScaleFactors({1.0, 1.5});
//   for (double factor : rep->getLoadScaleFactors()) ...
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

#include "KVXException.h"
#include "KVXSmartPointer.h"
#include "KVXStorage.h"

namespace KVX::DynamicArray {

inline constexpr std::int32_t kCannotGrowCode = 2000000630;

/// The element's type code, for a block whose own is missing or not valid.
inline KVXTypeCode_24_8 fallbackTypeCode(const std::int32_t*) { return getTC_KVX_KVXInt32_24_8(); }
inline KVXTypeCode_24_8 fallbackTypeCode(const std::int64_t*) { return getTC_KVX_KVXInt64_24_8(); }
inline KVXTypeCode_24_8 fallbackTypeCode(const std::uint64_t*) { return getTC_KVX_KVXUInt64_24_8(); }
inline KVXTypeCode_24_8 fallbackTypeCode(const double*) { return getTC_KVX_KVXReal64_24_8(); }
template <class Interface>
KVXTypeCode_24_8 fallbackTypeCode(const KVXSmartPointer<Interface>*) {
  return typeCodeOf<Interface>();
}

template <class Element>
class ArrayPtr1 {
 public:
  using value_type = Element;
  using const_iterator = const Element*;

  ArrayPtr1() = default;
  /// A copy of some elements; null if there are none.
  explicit ArrayPtr1(std::span<const Element> elements) : ArrayPtr1() {
    if (elements.empty()) return;
    if constexpr (std::is_arithmetic_v<Element>) {
      resize(elements.size(), false);
    } else {
      set(nullptr, elements.size(), destroyObjects, {});
      block_->data = new Element[elements.size()];
    }
    std::copy(elements.begin(), elements.end(), begin());
  }
  ArrayPtr1(std::initializer_list<Element> elements) : ArrayPtr1(std::span<const Element>(elements)) {}

  ArrayPtr1(const ArrayPtr1& other) noexcept : block_(other.block_) {
    if (block_) block_->count.fetch_add(1, std::memory_order_relaxed);
  }
  ArrayPtr1(ArrayPtr1&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  ArrayPtr1& operator=(ArrayPtr1 other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~ArrayPtr1() { releaseData(block_); }

  bool isNull() const { return block_ == nullptr; }
  std::size_t size() const { return block_ ? elementCount(*block_) : 0; }
  bool empty() const { return size() == 0; }
  Element* begin() const { return block_ ? static_cast<Element*>(block_->data) : nullptr; }
  Element* end() const { return begin() + size(); }
  Element& operator[](std::size_t index) const { return begin()[index]; }

  /// Makes this a handle to `data`. The last holder calls `destroy`; without one, the storage stays the caller's.
  void set(Element* data, std::uint64_t length, DestroyFunction destroy, const KVXTypeCode_24_8& typeCode) {
    Block* block = allocArrayData_24_8();
    block->data = data;
    block->length = length;
    block->destroy = destroy;
    block->typeCode = typeCode;
    releaseData(std::exchange(block_, block));
  }

  /// Shrinks in place, for all holders; grows into a new block, whose new elements are uninitialised.
  void resize(const std::uint64_t& length, bool keepContents) {
    static_assert(std::is_arithmetic_v<Element>, "Only arrays of numbers can be resized.");
    if (block_ && length <= block_->length) {
      block_->length = length;
      return;
    }
    if (block_ && !block_->destroy)
      raiseSystemException(
          kCannotGrowCode,
          "DynamicArrays cannot be resized to be larger unless they were created with a DestroyFunction");

    ArrayPtr1 grown;
    grown.set(nullptr, length, destroyNumbers, block_ ? block_->typeCode : KVXTypeCode_24_8());
    grown.block_->data = allocNumbers(length, sizeof(Element));
    if (keepContents && block_) std::copy_n(begin(), block_->length, grown.begin());
    *this = std::move(grown);
  }

  friend bool operator==(const ArrayPtr1& left, const ArrayPtr1& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
  }

 private:
  // NOLINTNEXTLINE(performance-unnecessary-value-param): destroy functions take the type code by value.
  static void destroyObjects(void* data, KVXTypeCode_24_8 /*typeCode*/, std::uint64_t /*length*/) {
    delete[] static_cast<Element*>(data);
  }

  static std::uint64_t elementCount(const Block& block) {
    return block.secondLength == 0 ? block.length : block.length * block.secondLength;
  }

  static void releaseData(Block* block) noexcept {
    if (!block || block->count.fetch_sub(1, std::memory_order_acq_rel) > 1) return;
    if (block->destroy && block->data) {
      const auto* element = static_cast<const Element*>(block->data);
      block->destroy(block->data, block->typeCode.isValid() ? block->typeCode : fallbackTypeCode(element),
                     elementCount(*block));
    }
    freeArrayData_24_8(block);
  }

  Block* block_ = nullptr;
};

}  // namespace KVX::DynamicArray

namespace KVX {

using Int32Array = DynamicArray::ArrayPtr1<std::int32_t>;
using Int64Array = DynamicArray::ArrayPtr1<std::int64_t>;
using UInt64Array = DynamicArray::ArrayPtr1<std::uint64_t>;
using Real64Array = DynamicArray::ArrayPtr1<double>;

}  // namespace KVX
