// Storage for sequences and dynamic arrays. The kernel hands it out and takes it back, so one library may free what
// another allocated, even after that one has been unloaded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "KVXTypeCode.h"

namespace KVX::Sequence {

/// A sequence's block as the kernel hands it out: the vector of the elements, then the number of the block's holders.
/// A vector of the standard allocator is laid out alike whatever its elements, so this is the block of every element
/// type, and an empty one is empty for every element type.
struct BlockLayout {
  std::vector<std::byte> elements;
  std::atomic<std::int32_t> count;
};

/// Raw storage for one block, which the caller initialises.
KVX_KERNEL_API void* allocSeqData_24_8();
/// Takes back the storage of a block whose elements and vector storage are gone.
KVX_KERNEL_API void freeSeqData_24_8(void* block) noexcept;

/// Raises `std::out_of_range` with the same text on every standard library.
[[noreturn]] KVX_KERNEL_API void throwOutOfRange();

}  // namespace KVX::Sequence

namespace KVX::DynamicArray {

using DestroyFunction = void (*)(void* data, KVXTypeCode_24_8 typeCode, std::uint64_t length);

struct Block {
  void* data = nullptr;
  std::atomic<std::int32_t> count = 1;
  std::uint64_t length = 0;
  /// When not 0, the block has `length` times `secondLength` elements.
  std::uint64_t secondLength = 0;
  /// When null, the elements stay with whoever provided them.
  DestroyFunction destroy = nullptr;
  KVXTypeCode_24_8 typeCode;
};

KVX_KERNEL_API Block* allocArrayData_24_8();
KVX_KERNEL_API void freeArrayData_24_8(Block* block) noexcept;

/// Uninitialised storage for numbers, and the destroy function that goes with it.
KVX_KERNEL_API void* allocNumbers(std::uint64_t length, std::size_t elementSize);
KVX_KERNEL_API void destroyNumbers(void* data, KVXTypeCode_24_8 typeCode, std::uint64_t length);

}  // namespace KVX::DynamicArray
