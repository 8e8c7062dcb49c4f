// Storage for sequences and dynamic arrays. The kernel hands it out and takes it back, so one library may free what
// another allocated, even after that one has been unloaded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "KVXTypeCode.h"

namespace KVX::Sequence {

/// What the blocks of all element types have in common.
struct Block {
  std::atomic<std::int32_t> count = 1;
};

/// The block of every sequence that was never written to. It has no elements of any type and is never counted.
KVX_KERNEL_API extern Block emptyBlock;

KVX_KERNEL_API void* allocSeqData_24_8(std::size_t bytes);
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
