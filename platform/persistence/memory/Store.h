#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "MemoryModel.h"

namespace KVX::PersistenceFW::Memory {

class Node;

/// The model's one scoped lock, so that taking it allocates nothing. The lock, not a thread, holds the model: from the
/// `take` that returns it until its last reference goes, on whichever thread that goes. While it is held, a `take` on
/// the thread that took it is one more reference, and a `take` on any other thread waits until it is let go. Each
/// reference also holds the model, which owns the lock.
class ModelLock final : public IScopedLockInterface {
 public:
  explicit ModelLock(Node* const& model) : model_(model) {}
  ModelLock(const ModelLock&) = delete;
  ModelLock& operator=(const ModelLock&) = delete;

  ScopedLock take();

  void addReference() override;
  /// Lets go of the model last, which may answer that it is to be disposed of, and this with it.
  void releaseReference(void** finished) override;
  std::int32_t getInterface(const KVXUUID& id, void** out) override;
  std::string getImplementationName() override { return "KVX.PersistenceFW.Memory:Lock"; }
  std::int64_t getInstanceID() override;

 private:
  /// Guards the changes between held and free, and `taker_`.
  std::mutex guard_;
  std::condition_variable letGo_;
  /// A copy needs a reference, so only `take`, under the guard, adds one to a free lock.
  std::atomic<std::int32_t> references_ = 0;
  /// The number of the thread that took it, or 0; numbers, unlike thread IDs, are never given twice.
  std::uint64_t taker_ = 0;
  Node* const& model_;
};

/// A node's persistent type and, for an object that was created with one, its class. Both texts live as long as the
/// model.
struct Kind {
  const UnicodeString* typeName;
  const UnicodeString* className = nullptr;

  struct Order {
    bool operator()(const Kind& left, const Kind& right) const {
      const std::less<const UnicodeString*> less;
      return less(left.typeName, right.typeName) ||
             (left.typeName == right.typeName && less(left.className, right.className));
    }
  };
};

/// The kind of the nodes of a type that the program names, until a class is recorded.
template <const UnicodeString& TypeName>
inline constexpr Kind kKindOf{&TypeName};

/// The living objects of a model by their places. Places are given in order and never again, so that a GUID names one
/// object for good. They are kept in blocks of a fixed size, and a block goes once it is full and every object in it
/// is deleted: what a deleted object leaves is its share of the list of blocks.
class ObjectTable {
 public:
  std::uint64_t add(Node& node);
  void remove(std::uint64_t place) {
    std::unique_ptr<Block>& block = blocks_[place / kPlacesPerBlock];
    block->nodes[place % kPlacesPerBlock] = nullptr;
    release(block);
  }
  /// Null for a place whose object is deleted, or that was never given.
  Node* find(std::uint64_t place) const {
    const std::uint64_t index = place / kPlacesPerBlock;
    const Block* block = index < blocks_.size() ? blocks_[index].get() : nullptr;
    return block ? block->nodes[place % kPlacesPerBlock] : nullptr;
  }
  /// Takes every living object out, in the order of their places.
  std::vector<Node*> takeAll();
  /// How many places have been given.
  std::uint64_t size() const { return size_; }
  /// How many places the blocks that are kept hold, given or not.
  std::uint64_t placesKept() const;

 private:
  static constexpr std::uint64_t kPlacesPerBlock = 512;

  struct Block {
    std::array<Node*, kPlacesPerBlock> nodes{};
    /// One for each living object, and one more until every place in it is given.
    std::uint32_t holds = 1;
  };

  void release(std::unique_ptr<Block>& block) {
    if (--block->holds == 0) block.reset();
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  std::uint64_t size_ = 0;
};

/// What the objects of one model share.
struct Store {
  Store(const void* host, ReferenceObserver referenceObserver, ErasureObserver erasures);

  /// Gives a new object its key: the model's number in the high bits, its place in `objects` in the low ones.
  std::uint64_t enrol(Node& node) { return firstKey + objects.add(node); }
  void remove(std::uint64_t key) { objects.remove(key - firstKey); }
  Node* find(const GUIDDATA& guid) const {
    return guid.first == guidPrefix ? objects.find(guid.second - firstKey) : nullptr;
  }

  /// A copy of the text that lives as long as the model.
  const UnicodeString* intern(const UnicodeString& text) { return &*texts.insert(text).first; }
  /// The one record of a kind, which lives as long as the model, as its texts must.
  const Kind& kindOf(const UnicodeString& typeName, const UnicodeString* className = nullptr);
  std::set<std::uint64_t>& globalIdsOf(IdKind kind) { return globalIds[kind == IdKind::Element]; }
  /// Creates `directory` on first use.
  KVXResult_24_8 openDirectory();

  const void* host;
  /// What the host keeps for each kind of the model's objects.
  std::unordered_map<const Kind*, void*> hostSlots;
  ReferenceObserver observer;
  ErasureObserver erasureObserver;
  /// The first word of every GUID; the second is the object's key.
  std::uint64_t guidPrefix;
  std::uint64_t firstKey;
  /// Holds one reference to each living object.
  ObjectTable objects;
  Node* model = nullptr;
  Node* root = nullptr;
  /// The objects whose deletion has begun and not yet ended, outermost first: each ends before those it began in.
  std::vector<const Node*> dying;
  std::uint64_t revision = 0;
  /// Counts the moves and each setting and clearing of a trash-bin flag: what may change which objects are in the trash
  /// bin.
  std::uint64_t trashBinChanges = 0;

  std::unordered_set<UnicodeString, UnicodeStringHash> texts;
  std::set<Kind, Kind::Order> kinds;
  std::unordered_map<UnicodeString, std::size_t, UnicodeStringHash> nameCounts;
  std::array<std::set<std::uint64_t>, 2> globalIds;
  std::filesystem::path directory;
  ModelLock lock{model};

  std::uint64_t callsUntilFailure = 0;
  std::int32_t failureCode = 0;
};

}  // namespace KVX::PersistenceFW::Memory
