#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "MemoryModel.h"

namespace KVX::PersistenceFW::Memory {

class Node;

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

/// What the objects of one model share.
struct Store {
  explicit Store(ReferenceObserver referenceObserver);

  /// Gives a new object its key: the model's number in the high bits, its place in `objects` in the low ones.
  std::uint64_t enrol(Node& node);
  Node*& slotOf(std::uint64_t key) { return objects[key - firstKey]; }
  Node* find(const GUIDDATA& guid);

  /// A copy of the text that lives as long as the model.
  const UnicodeString* intern(const UnicodeString& text) { return &*texts.insert(text).first; }
  /// The one record of a kind, which lives as long as the model, as its texts must.
  const Kind& kindOf(const UnicodeString& typeName, const UnicodeString* className = nullptr);
  std::set<std::uint64_t>& globalIdsOf(IdKind kind) { return globalIds[kind == IdKind::Element]; }
  /// Creates `directory` on first use.
  KVXResult_24_8 openDirectory();

  ReferenceObserver observer;
  /// The first word of every GUID; the second is the object's key.
  std::uint64_t guidPrefix;
  std::uint64_t firstKey;
  /// Holds one reference to each living object, and null for each deleted one.
  std::vector<Node*> objects;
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
  /// Every scoped lock of the model is this one.
  std::recursive_mutex mutex;

  std::uint64_t callsUntilFailure = 0;
  std::int32_t failureCode = 0;
};

}  // namespace KVX::PersistenceFW::Memory
