// The objects that `IContainerInterface::createObject` makes. What one of them has is simply its children.
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "AssemblyNodes.h"
#include "IPart.h"

namespace KVX::PersistenceFW::Memory {
namespace {

class PartNode final : public Master<IPartInterface> {
 public:
  using Master::Master;

  KVXResult_24_8 getGeomBodies(IPersistentObjectSequence& bodies) override {
    // Bodies are picked by the interface they offer, not by type name, and one that was itself put
    // in the trash bin is left out.
    return call([&] { bodies = childrenOfKind<IGeomBodyInterface, IPersistentObjectInterface>(); });
  }
};

class GeomBodyNode final : public Container<IGeomBodyInterface> {
 public:
  using Container::Container;

  KVXResult_24_8 getGeometries(IGeometrySequence& geometries) override {
    return call([&] { geometries = childrenOfKind<IGeometryInterface>(); });
  }

  KVXResult_24_8 removeGeometry(const PersistentGeometry& geometry) override { return removeGeometries({geometry}); }

  KVXResult_24_8 removeGeometries(const IGeometrySequence& geometries) override {
    return call([&] {
      // Every geometry is checked before the first is destroyed, so a wrong argument leaves the
      // body as it was.
      if (!std::ranges::all_of(geometries, [&](const PersistentGeometry& each) { return child(each) != nullptr; }))
        return badArgument("a geometry of this body");
      for (const PersistentGeometry& geometry : geometries) {
        if (!child(geometry)) continue;  // It was listed twice.
        // A failure ends the loop, and the geometries destroyed before it are not brought back.
        if (KVXResult_24_8 result = destroyChild(geometry); result.failed()) return result;
      }
      return KVXResult_24_8();
    });
  }
};

class GeometryNode final : public Container<IGeometryInterface> {
 public:
  using Container::Container;

  KVXResult_24_8 getMeshes(IPersistentObjectSequence& meshes) override {
    return call([&] { meshes = childrenOfKind<IMeshInterface, IPersistentObjectInterface>(); });
  }
};

// Holds two lists of IDs, one for elements and one for any other kind, each with its smallest and
// largest ID worked out when the list is set. Bounds can then be asked for without a walk through
// the list, as long as whatever changes the IDs keeps them in step.
template <class Interface>
class MeshNode : public Stored<Interface> {
 public:
  using Stored<Interface>::Stored;

  KVXResult_24_8 getIds(IdKind kind, KVXUInt64Sequence& ids) final {
    return this->call([&] { ids = listOf(kind).ids; });
  }

  KVXResult_24_8 setIds(IdKind kind, KVXUInt64Sequence ids) final {
    return this->change([&] {
      // The new list is built and checked aside, so a refused one leaves the old list and the
      // revision untouched.
      IdList list{std::move(ids)};
      if (!list.findBounds()) return KVXResult_24_8(kBadArgument, "An ID cannot be 0.");
      listOf(kind) = std::move(list);
      return KVXResult_24_8();
    });
  }

 protected:
  struct IdList {
    /// False if the list holds a 0.
    bool findBounds() {
      // An empty list is valid and keeps both bounds at 0, which no stored ID can be.
      if (ids.empty()) return true;
      const auto bounds = std::ranges::minmax(ids);
      min = bounds.min;
      max = bounds.max;
      // The IDs are unsigned, so a 0 among them must be the minimum: 7, 3, 9 gives the bounds 3
      // and 9, while 7, 0, 9 is refused.
      return min != 0;
    }

    KVXUInt64Sequence ids;
    std::uint64_t min = 0;
    std::uint64_t max = 0;
  };

  // The comparison serves as the index: 1 for elements, 0 for any other kind.
  IdList& listOf(IdKind kind) { return lists_[kind == IdKind::Element]; }

 private:
  void dropContents() final { lists_ = {}; }

  std::array<IdList, 2> lists_;
};

class MeshPartNode final : public MeshNode<IMeshPartInterface> {
 public:
  using MeshNode::MeshNode;

  KVXResult_24_8 getMinId(IdKind kind, std::uint64_t& id) override {
    return call([&] { id = listOf(kind).min; });
  }
  KVXResult_24_8 getMaxId(IdKind kind, std::uint64_t& id) override {
    return call([&] { id = listOf(kind).max; });
  }

  // Adds the offset to each ID from `firstId` up. With the IDs 3, 5, 9, a `firstId` of 5 and an
  // offset of 10 they become 3, 15, 19; the minimum stays 3 and the maximum becomes 19.
  KVXResult_24_8 renumber(std::uint64_t firstId, std::int64_t offset, IdKind kind) override {
    return change([&]() -> KVXResult_24_8 {
      IdList& list = listOf(kind);
      const auto step = static_cast<std::uint64_t>(offset);
      // Nothing is to be moved, so the offset is not even checked. The call still succeeds, and so
      // the object gets a new revision.
      if (list.ids.empty() || firstId > list.max) return {};
      // The largest ID is sure to move here, so if it has room for the step, all have. Subtracting
      // from the limit keeps the test itself from overflowing, and testing first means that a
      // refusal leaves no ID half renumbered.
      if (step > std::numeric_limits<std::uint64_t>::max() - list.max)
        return {kIdOverflow, "The offset would carry an ID past the largest that can be stored."};

      if (firstId <= list.min) {
        for (std::uint64_t& id : list.ids.writableSpan()) id += step;
        list.min += step;
      } else {
        // The smallest ID lies below `firstId` and stays, so `min` must not move.
        for (std::uint64_t& id : list.ids.writableSpan()) id += id >= firstId ? step : 0;
      }
      list.max += step;
      return {};
    });
  }
};

class BodyInstanceNode final : public Container<IBodyInstanceInterface> {
 public:
  using Container::Container;

  KVXResult_24_8 getMeshBodies(IPersistentObjectSequence& bodies) override {
    return call([&] { bodies = childrenOfKind<IMeshBodyInterface, IPersistentObjectInterface>(); });
  }

  KVXResult_24_8 getMeshBodyCount(std::uint32_t& count) override {
    return call([&] {
      count = 0;
      // Applies the same test as `getMeshBodies`, so the count matches the length of its sequence,
      // but makes no handles.
      for (Node& node : objects_) count += node.isListed() && node.is<IMeshBodyInterface>() ? 1U : 0U;
    });
  }
};

class FEPartRepNode final : public Dynamic<IFEPartRepInterface> {
 public:
  using Dynamic::Dynamic;

  KVXResult_24_8 getBodyInstance(KVXSmartPointer<IBodyInstanceInterface>& bodyInstance) override {
    // The pointer comes back empty if no body instance is listed; that is not a failure.
    return call([&] { bodyInstance = firstChildOfKind<IBodyInstanceInterface>(); });
  }
};

// Pairs a type name with the function that adds a node of that type below a parent.
struct CreatableType {
  const UnicodeString& name;
  Node& (*add)(Node& parent, const UnicodeString& name, const UnicodeString& typeName);
};

template <class Child>
Node& add(Node& parent, const UnicodeString& name, const UnicodeString& typeName) {
  // A node class that can be made without arguments supplies its own kind; any other is told its
  // kind, which the store looks up by type name.
  if constexpr (std::is_default_constructible_v<Child>) {
    return parent.addChild<Child>(name);
  } else {
    return parent.addChild<Child>(name, parent.store().kindOf(typeName));
  }
}

// The types that `createChild` accepts for ordinary objects; a type without an entry here is
// refused.
constexpr std::array kCreatableTypes{
    CreatableType{PersistentType::kCoordSystem, add<CoordSystemNode>},
    CreatableType{PersistentType::kGenericContainer, add<Dynamic<IDynamicPersistentObjectInterface>>},
    CreatableType{PersistentType::kRepresentation, add<Dynamic<IRepresentationInterface>>},
    CreatableType{PersistentType::kPart, add<PartNode>},
    CreatableType{PersistentType::kInteraction, add<Master<IInteractionInterface>>},
    CreatableType{PersistentType::kFEPartRep, add<FEPartRepNode>},
    CreatableType{PersistentType::kBodyInstance, add<BodyInstanceNode>},
    CreatableType{PersistentType::kMeshBody, add<Stored<IMeshBodyInterface>>},
    CreatableType{PersistentType::kMeshPart, add<MeshPartNode>},
    CreatableType{PersistentType::kMesh, add<MeshNode<IMeshInterface>>},
    CreatableType{PersistentType::kGeomBody, add<GeomBodyNode>},
    CreatableType{PersistentType::kGeometry, add<GeometryNode>},
};

}  // namespace

KVXResult_24_8 Node::createChild(const ObjectSpec& spec, bool extendedCore, PersistentObject& created) {
  Node* node = nullptr;
  if (extendedCore) {
    // An extended core may have any type name. It is interned first, because the kind keeps only
    // the address of the text and the caller's copy may not last.
    node = &addChild<Dynamic<IRepresentationInterface>>(spec.name, store_->kindOf(*store_->intern(spec.typeName)));
  } else {
    const auto* type = std::ranges::find(
        kCreatableTypes, spec.typeName, [](const auto& each) -> auto& { return each.name; });
    if (type == kCreatableTypes.end())
      return {kBadArgument, "A container cannot create objects of the type " + toUtf8(spec.typeName) + "."};
    // Passes the table's name, not the caller's equal text: kinds are ordered by address, and
    // checks such as `isInstance` compare addresses too.
    node = &type->add(*this, spec.name, type->name);
  }
  node->recordClass(spec.className);
  created = handleOf(node);
  return {};
}

}  // namespace KVX::PersistenceFW::Memory
