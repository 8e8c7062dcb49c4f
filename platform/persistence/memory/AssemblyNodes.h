/*
 * Declares the nodes for coordinate systems, instances, assemblies and assembly representations,
 * and a layer that adds global IDs to a base node. An assembly creates instances and
 * representations; an instance holds its coordinate system as a child, and a representation refers
 * to instances through its entries. The ID layer keeps no state of its own but works on ordered
 * sets in the store, one looked up by each kind of ID. In that layer 0 means no ID, which is why
 * it can never be marked.
 */
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "Attributes.h"

namespace KVX::PersistenceFW::Memory {

/// Adds `IGlobalIdsInterface` to the model and to its assemblies, which all reach the same IDs.
template <class Base>
class WithGlobalIds : public Base, public IGlobalIdsInterface {
 public:
  using Base::Base;

  // These overrides settle on the versions in `Base`, so the object has one reference count and
  // one identity whichever of its interfaces a handle holds.
  void addReference() final { Base::addReference(); }
  void releaseReference(void** finished) final { Base::releaseReference(finished); }
  std::string getImplementationName() final { return Base::getImplementationName(); }
  std::int64_t getInstanceID() final { return Base::getInstanceID(); }
  std::int32_t getInterface(const KVXUUID& id, void** out) final {
    // Answers for the added interface itself and leaves every other request to `Base`.
    return offerInterface<IGlobalIdsInterface>(this, id, out) ? kInterfaceFound : Base::getInterface(id, out);
  }

  KVXResult_24_8 getNumberOfGlobalIds(IdKind kind, std::uint32_t& count) final {
    return this->call([&] { count = static_cast<std::uint32_t>(idsOf(kind).size()); });
  }
  // The next ID above 0 is the smallest one, as 0 is never in the set. Without IDs the answer is
  // 0.
  KVXResult_24_8 getMinGlobalId(IdKind kind, std::uint64_t& id) final { return getNextGlobalId(kind, 0, id); }
  KVXResult_24_8 getMaxGlobalId(IdKind kind, std::uint64_t& id) final {
    return this->call([&] { id = idsOf(kind).empty() ? 0 : *idsOf(kind).rbegin(); });
  }
  // Finds the smallest ID strictly above `id`, which need not be marked itself. With 3, 7 and 9
  // marked, 3 and 4 both give 7, and 9 gives 0. A walk can therefore start from 0 and stop when it
  // gets 0 back.
  KVXResult_24_8 getNextGlobalId(IdKind kind, std::uint64_t id, std::uint64_t& next) final {
    return this->call([&] {
      const auto above = idsOf(kind).upper_bound(id);
      next = above == idsOf(kind).end() ? 0 : *above;
    });
  }
  KVXResult_24_8 getGlobalIds(IdKind kind, KVXUInt64Sequence& ids) final {
    return this->call([&] { ids = transformed(idsOf(kind), std::identity()); });
  }
  KVXResult_24_8 isGlobalId(IdKind kind, std::uint64_t id, bool& global) final {
    return this->call([&] { global = idsOf(kind).contains(id); });
  }
  KVXResult_24_8 markGlobalId(IdKind kind, std::uint64_t id) final {
    return this->change([&] {
      // Min, max and next answer 0 for no ID, so a marked 0 could not be told from an empty set.
      if (id == 0) return KVXResult_24_8(kBadArgument, "An ID cannot be 0.");
      // Marking an ID again leaves the set as it was.
      idsOf(kind).insert(id);
      return KVXResult_24_8();
    });
  }
  // Unmarking an ID that is not marked succeeds and removes nothing.
  KVXResult_24_8 unmarkGlobalId(IdKind kind, std::uint64_t id) final {
    return this->change([&] { idsOf(kind).erase(id); });
  }

 private:
  std::set<std::uint64_t>& idsOf(IdKind kind) { return this->store().globalIdsOf(kind); }
};

/// A child of the instance that has it; one that no instance has lies elsewhere in the model.
class CoordSystemNode final : public Stored<ICoordSystemInterface> {
 public:
  CoordSystemNode() : Stored(kKindOf<PersistentType::kCoordSystem>) {}

  KVXResult_24_8 setOrigin(const Point3& origin) override {
    return change([&] { origin_ = origin; });
  }
  KVXResult_24_8 getOrigin(Point3& origin) override {
    return call([&] { origin = origin_; });
  }
  KVXResult_24_8 setMatrix(const Matrix3& matrix) override {
    return change([&] { matrix_ = matrix; });
  }
  KVXResult_24_8 getMatrix(Matrix3& matrix) override {
    return call([&] { matrix = matrix_; });
  }

  /// Goes to `instance`, or gives it a copy if another instance has this one.
  void giveTo(Node& instance);

 private:
  Point3 origin_{};
  // The identity, so a new coordinate system turns nothing until a matrix is set.
  Matrix3 matrix_{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// Serves as both kinds of instance, told apart by the master alone: an instance proper has a part,
// assembly or interaction, a display instance has an instance proper. What belongs to the
// placement is kept by the instance proper and reached through `proper()`.
class InstanceNode final : public Container<IInstanceInterface, PlacingNode> {
 public:
  // Leaves the master unset. `create` sets it right after, and the node should not be asked for
  // its kind or placement before that.
  explicit InstanceNode(const InstanceSpec& spec);

  /// Creates an instance under `parent`, if the master and the coordinate system suit it.
  static KVXResult_24_8 create(Node& parent, const InstanceSpec& spec, PersistentInstance& created);

  KVXResult_24_8 getDirectMaster(PersistentObject& master) override;
  KVXResult_24_8 getUltimateMaster(PersistentObject& master) override;
  KVXResult_24_8 getOwningAssembly(PersistentObject& assembly) override;
  KVXResult_24_8 getSpec(InstanceSpec& spec) override;
  KVXResult_24_8 getCoordSystem(PersistentCoordSystem& coordSystem) override;
  KVXResult_24_8 setCoordSystem(const PersistentCoordSystem& coordSystem) override;
  KVXResult_24_8 createDisplayChild(const InstanceSpec& spec, PersistentInstance& created) override;
  KVXResult_24_8 getDisplayChildren(IInstanceSequence& children) override;
  KVXResult_24_8 getDisplayInstances(IInstanceSequence& displayInstances) override;

 private:
  // One step is enough, since `create` refuses a display instance as a master. The cast relies on
  // the same rule: the master of a display instance is an instance.
  InstanceNode& proper() { return isDisplayInstance() ? static_cast<InstanceNode&>(*master_) : *this; }
  /// An instance in the trash bin keeps its placement, to come back with it.
  PersistentCoordSystem placement();
};

// Adds no state of its own: instances proper and display instances share `instances_`, while
// representations are looked up among `objects_`. Its global IDs are those of the whole store, so
// marking one here shows in every assembly of the model.
class AssemblyNode final : public WithGlobalIds<Master<IAssemblyInterface>> {
 public:
  AssemblyNode() : WithGlobalIds(kKindOf<PersistentType::kAssembly>) {}

  KVXResult_24_8 createInstance(const InstanceSpec& spec, PersistentInstance& created) override;
  KVXResult_24_8 removeInstance(const PersistentInstance& instance) override;
  KVXResult_24_8 getInstances(IInstanceSequence& instances) override;
  KVXResult_24_8 createRepresentation(const RepresentationKey& key, PersistentAssemblyRep& created) override;
  KVXResult_24_8 removeRepresentation(const PersistentAssemblyRep& representation) override;
  KVXResult_24_8 getRepresentations(KVXSequence<PersistentAssemblyRep>& representations) override;
  KVXResult_24_8 findRepresentation(const RepresentationKey& key, PersistentAssemblyRep& found) override;
  KVXResult_24_8 getMeshPart(PersistentMeshPart& meshPart) override;
};

// Relates instances to representations, many to many. Each entry sits in `entries_`, which owns
// it, and in one list of each index, so lookups from either side need no search through all
// entries.
class AssemblyRepNode final : public Dynamic<IAssemblyRepInterface> {
 public:
  explicit AssemblyRepNode(std::uint32_t typeId) : Dynamic(kKindOf<PersistentType::kAssemblyRep>), typeId_(typeId) {}

  // Both parts must match, so representations of one name can differ by type.
  bool hasKey(const RepresentationKey& key) const { return key.typeId == typeId_ && key.name == name_; }

  KVXResult_24_8 addEntry(const PersistentInstance& instance, const PersistentRepresentation& representation) override;
  KVXResult_24_8 removeEntry(const PersistentInstance& instance) override;
  KVXResult_24_8 removeAllEntries() override;
  KVXResult_24_8 getEntries(IInstanceSequence& instances, IRepresentationSequence& representations) override;
  KVXResult_24_8 getRepresentation(const PersistentInstance& instance, PersistentRepresentation& first) override;
  KVXResult_24_8 getRepresentationsOf(const PersistentInstance& instance, IRepresentationSequence& all) override;
  KVXResult_24_8 getInstancesOf(const PersistentRepresentation& representation, IInstanceSequence& all) override;

 private:
  // The two links chain the entry into the lists of its instance and its representation. They live
  // in the entry itself, so it must not be copied or moved once it has been appended to them.
  struct Entry {
    PersistentInstance instance;
    PersistentRepresentation representation;
    // Where the entry stands in `entries_`, so that `removeEntry`, which reaches it through an
    // index, can erase it without searching.
    std::list<Entry>::iterator position{};
    Links<Entry> sameInstance{};
    Links<Entry> sameRepresentation{};
  };

  void clearEntries();
  void dropContents() override;

  std::uint32_t typeId_;
  // A `std::list`, because its elements keep their addresses as others come and go, which the
  // links and `position` need. Declared before the indexes, so it is destroyed after them.
  std::list<Entry> entries_;
  // A key is here only while its list has at least one entry. Lists keep the order of entry, so
  // the first is the oldest one left.
  std::unordered_map<IInstanceInterface*, IntrusiveList<Entry, &Entry::sameInstance>> byInstance_;
  std::unordered_map<IRepresentationInterface*, IntrusiveList<Entry, &Entry::sameRepresentation>> byRepresentation_;
};

}  // namespace KVX::PersistenceFW::Memory
