#include "KVXStorage.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace KVX::Sequence {

void* allocSeqData_24_8() { return ::operator new(sizeof(BlockLayout)); }
void freeSeqData_24_8(void* block) noexcept { ::operator delete(block); }

void throwOutOfRange() { throw std::out_of_range("invalid vector<T> subscript"); }

}  // namespace KVX::Sequence

namespace KVX::DynamicArray {

Block* allocArrayData_24_8() { return new Block; }
void freeArrayData_24_8(Block* block) noexcept { delete block; }

void* allocNumbers(std::uint64_t length, std::size_t elementSize) {
  if (length > std::numeric_limits<std::size_t>::max() / elementSize) throw std::bad_alloc();
  return ::operator new(length* elementSize);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): destroy functions take the type code by value.
void destroyNumbers(void* data, KVXTypeCode_24_8 /*typeCode*/, std::uint64_t /*length*/) { ::operator delete(data); }

}  // namespace KVX::DynamicArray
