/*
 * Gives each model its identity and keeps track of its living nodes. A new store draws a random
 * GUID prefix and a range of keys of its own; enrolling a node then adds its place in the object
 * table to the first key, and a lookup subtracts it again. Kinds are recorded once each, and the
 * model's directory is made only when asked for.
 */
#include "Store.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <random>
#include <string>
#include <utility>

namespace KVX::PersistenceFW::Memory {
namespace {

std::uint64_t randomWord() {
  std::random_device source;
  // The range starts at 1, so the word is never 0.
  return std::uniform_int_distribution<std::uint64_t>(1)(source);
}

std::uint64_t nextFirstKey() {
  constexpr int kBitsForObjects = 36;
  static std::atomic<std::uint64_t> models = 0;
  // The first model starts at 1 << 36, the second at 2 << 36, which leaves each 2^36 places before
  // its keys would run into the next range.
  return ++models << kBitsForObjects;
}

}  // namespace

std::uint64_t ObjectTable::add(Node& node) {
  const std::uint64_t place = size_++;
  // Place 512 opens the second block. The last block cannot have been freed before it is full,
  // because of its extra hold.
  if (place % kPlacesPerBlock == 0) blocks_.push_back(std::make_unique<Block>());
  Block& block = *blocks_.back();
  block.nodes[place % kPlacesPerBlock] = &node;
  ++block.holds;
  // Drops the extra hold once the last place is given; if the other objects are deleted already,
  // only the new one keeps the block.
  if (size_ % kPlacesPerBlock == 0) release(blocks_.back());
  return place;
}

std::vector<Node*> ObjectTable::takeAll() {
  std::vector<Node*> living;
  for (const std::unique_ptr<Block>& block : std::exchange(blocks_, {}))
    if (block) std::ranges::copy_if(block->nodes, std::back_inserter(living), [](Node* node) { return node; });
  return living;
}

std::uint64_t ObjectTable::placesKept() const {
  return kPlacesPerBlock *
         static_cast<std::uint64_t>(std::ranges::count_if(blocks_, [](const auto& block) { return block != nullptr; }));
}

Store::Store(const void* madeFor, ReferenceObserver referenceObserver, ErasureObserver erasures)
    : host(madeFor),
      observer(std::move(referenceObserver)),
      erasureObserver(std::move(erasures)),
      guidPrefix(randomWord()),
      firstKey(nextFirstKey()) {}

const Kind& Store::kindOf(const UnicodeString& typeName, const UnicodeString* className) {
  // Inserting an equal kind yields the one already there, and a set does not move its elements, so
  // the reference stays good.
  return *kinds.insert({&typeName, className}).first;
}

KVXResult_24_8 Store::openDirectory() {
  if (!directory.empty()) return {};
  std::error_code error;
  const auto path = std::filesystem::temp_directory_path(error) / ("telvor-model-" + std::to_string(randomWord()));
  if (error || !std::filesystem::create_directory(path, error))
    return {kFileError, "Cannot create the model's directory: " + error.message()};
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
  // Set only after success, so a failed call can be tried again under a new random name.
  directory = path;
  return {};
}

}  // namespace KVX::PersistenceFW::Memory
