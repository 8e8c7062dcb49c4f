// What a walk through the model sees of the trash bin: the one rule of every listing and check that reaches further
// than an object's own listing of what it holds.
//
// A walk sees an item when neither the item nor anything that the walk passed through on the way to it was put in the
// trash bin itself, for a walk only goes on through what it sees. Where it starts decides the rest:
//
// - Seen from an object, nothing above that object hides anything from it. So an object in the trash bin sees what it
//   holds, and of what it holds, only what was put there itself is hidden, with all that lies below it.
// - Seen from the model, whatever lies below an object in the trash bin is hidden too, wherever the walk starts. Every
//   check made for the solver sees from the model.
//
// An item reached through a link (an instance's master, an entry's representation, a region's geometry) lies elsewhere
// in the tree, so what holds it there is on the way too. An instance proper is hidden, besides, where it is shown and
// each of its display instances there was put in the trash bin itself, or from the model, lies in it.
#pragma once

#include "IModel.h"
#include "PersistenceCalls.h"

namespace KVX::PersistenceFW::CAEData {

enum class SeenFrom : std::uint8_t { Object, Model };

/// `Check` raises a failed result, as each layer does.
template <void (*Check)(const KVXResult_24_8&)>
class TrashBinSight {
 public:
  explicit constexpr TrashBinSight(SeenFrom from) : from_(from) {}

  /// Whether the walk, standing on an item that it sees, sees one of that item's children. Only a child in the trash
  /// bin costs more than one question.
  bool seesHeld(IPersistentObjectInterface& child) const {
    return !isInTrashBin(child) || (from_ == SeenFrom::Object && !wasPutThereItself(child));
  }

  /// Whether it sees an item that it reaches through a link.
  bool seesLinked(IPersistentObjectInterface& item) const { return !isInTrashBin(item); }

  /// Whether it sees an instance proper, held by the assembly that the walk stands on, with its display instances
  /// under `place`, or wherever they are when `place` is empty. One that is shown nowhere, as a display instance is, is
  /// seen while it is itself.
  bool seesPlaced(IInstanceInterface& instance, const PersistentObject& place = {}) const {
    if (!seesHeld(instance)) return false;
    bool shown = false;
    for (const PersistentInstance& display : read(instance, &IInstanceInterface::getDisplayInstances)) {
      if (place && !read(*place, &IPersistentObjectInterface::isSameObject,
                         read(display, &IPersistentObjectInterface::getParent)))
        continue;
      if (seesHeld(*display)) return true;
      shown = true;
    }
    return !shown;
  }

 private:
  static constexpr Reader<Check> read{};

  static bool flag(IPersistentObjectInterface& item, PersistentFlag which) {
    return read(item, &IPersistentObjectInterface::getFlag, which);
  }

  /// As the object layer's `isInTrashBin` answers: for an object below one in the trash bin too.
  static bool isInTrashBin(IPersistentObjectInterface& item) { return flag(item, PersistentFlag::InTrashBin); }

  /// Of an object in the trash bin. One whose parent is out of it was put there itself. Below another object in the
  /// trash bin, only the host's own flag tells.
  static bool wasPutThereItself(IPersistentObjectInterface& item) {
    const PersistentObject parent = read(item, &IPersistentObjectInterface::getParent);
    return !parent || !isInTrashBin(*parent) || flag(item, PersistentFlag::PutInTrashBin);
  }

  SeenFrom from_;
};

}  // namespace KVX::PersistenceFW::CAEData
