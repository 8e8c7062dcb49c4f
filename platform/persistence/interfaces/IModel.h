// The persistent model with its assemblies and instances.
//
// An instance proper places a master (a part, an assembly or an interaction) in the assembly that owns it. A display
// instance has an instance proper as its master and shows it at one place of the tree under the root assembly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "IPersistentObject.h"

namespace KVX::PersistenceFW::CAEData {

using Point3 = std::array<double, 3>;
/// Row by row.
using Matrix3 = std::array<double, 9>;

class ICoordSystemInterface : public Extends<IPersistentObjectInterface, "KVX.PersistenceFW.CAEData.ICoordSystem"> {
 public:
  virtual KVXResult_24_8 setOrigin(const Point3& origin) = 0;
  virtual KVXResult_24_8 getOrigin(Point3& origin) = 0;
  virtual KVXResult_24_8 setMatrix(const Matrix3& matrix) = 0;
  virtual KVXResult_24_8 getMatrix(Matrix3& matrix) = 0;
};

struct InstanceSpec {
  UnicodeString name{};
  /// The master.
  PersistentObject persistentObject{};
  PersistentCoordSystem coordSystem{};
  std::int32_t value = 0;
  std::string text{};
};

struct AssemblySpec {
  UnicodeString name;
  std::int32_t value = 0;
  std::string text{};
};

struct RepresentationKey {
  std::uint32_t typeId = 0;
  UnicodeString name;
};

/// A display instance has its instance's coordinate system, and its instance's name unless it has its own.
class IInstanceInterface : public Extends<IContainerInterface, "KVX.PersistenceFW.CAEData.IInstance"> {
 public:
  virtual KVXResult_24_8 getDirectMaster(PersistentObject& master) = 0;
  /// The part, assembly or interaction that the instance finally stands for.
  virtual KVXResult_24_8 getUltimateMaster(PersistentObject& master) = 0;
  /// The assembly that owns the instance proper.
  virtual KVXResult_24_8 getOwningAssembly(PersistentObject& assembly) = 0;
  virtual KVXResult_24_8 getSpec(InstanceSpec& spec) = 0;
  virtual KVXResult_24_8 getCoordSystem(PersistentCoordSystem& coordSystem) = 0;
  /// A coordinate system belongs to one instance: if another has it, this one gets a copy.
  virtual KVXResult_24_8 setCoordSystem(const PersistentCoordSystem& coordSystem) = 0;
  virtual KVXResult_24_8 createDisplayChild(const InstanceSpec& spec, PersistentInstance& created) = 0;
  /// Answers `kNoDisplayChildren` if there are none.
  virtual KVXResult_24_8 getDisplayChildren(IInstanceSequence& children) = 0;
  virtual KVXResult_24_8 getDisplayInstances(IInstanceSequence& displayInstances) = 0;
};

/// What an instance proper can place.
class IMasterInterface : public Extends<IContainerInterface, "KVX.PersistenceFW.CAEData.IMaster"> {
 public:
  /// The instances proper whose master this is.
  virtual KVXResult_24_8 getPlacements(IInstanceSequence& instances) = 0;
};

/// The node and element IDs that the model itself uses. An ID is never 0; 0 answers that there is none.
class IGlobalIdsInterface : public Extends<KVXIServiceInterface, "KVX.PersistenceFW.CAEData.IGlobalIds"> {
 public:
  virtual KVXResult_24_8 getNumberOfGlobalIds(IdKind kind, std::uint32_t& count) = 0;
  virtual KVXResult_24_8 getMinGlobalId(IdKind kind, std::uint64_t& id) = 0;
  virtual KVXResult_24_8 getMaxGlobalId(IdKind kind, std::uint64_t& id) = 0;
  /// The smallest one above `id`.
  virtual KVXResult_24_8 getNextGlobalId(IdKind kind, std::uint64_t id, std::uint64_t& next) = 0;
  virtual KVXResult_24_8 getGlobalIds(IdKind kind, KVXUInt64Sequence& ids) = 0;
  virtual KVXResult_24_8 isGlobalId(IdKind kind, std::uint64_t id, bool& global) = 0;
  virtual KVXResult_24_8 markGlobalId(IdKind kind, std::uint64_t id) = 0;
  virtual KVXResult_24_8 unmarkGlobalId(IdKind kind, std::uint64_t id) = 0;
};

/// Also answers `IGlobalIdsInterface`, for its model's IDs.
class IAssemblyInterface : public Extends<IMasterInterface, "KVX.PersistenceFW.CAEData.IAssembly"> {
 public:
  /// With an instance proper as the master, this makes a top display instance.
  virtual KVXResult_24_8 createInstance(const InstanceSpec& spec, PersistentInstance& created) = 0;
  virtual KVXResult_24_8 removeInstance(const PersistentInstance& instance) = 0;
  /// The instances proper that the assembly owns. Answers `kNoInstances` if there are none.
  virtual KVXResult_24_8 getInstances(IInstanceSequence& instances) = 0;

  virtual KVXResult_24_8 createRepresentation(const RepresentationKey& key, PersistentAssemblyRep& created) = 0;
  virtual KVXResult_24_8 removeRepresentation(const PersistentAssemblyRep& representation) = 0;
  virtual KVXResult_24_8 getRepresentations(KVXSequence<PersistentAssemblyRep>& representations) = 0;
  /// The first with that key. Fails with `kNotFound` if there is none.
  virtual KVXResult_24_8 findRepresentation(const RepresentationKey& key, PersistentAssemblyRep& found) = 0;

  virtual KVXResult_24_8 getMeshPart(PersistentMeshPart& meshPart) = 0;
};

/// A list of entries, each an instance with a representation. An instance may have several.
class IAssemblyRepInterface : public Extends<IRepresentationInterface, "KVX.PersistenceFW.CAEData.IAssemblyRep"> {
 public:
  virtual KVXResult_24_8 addEntry(const PersistentInstance& instance,
                                  const PersistentRepresentation& representation) = 0;
  /// Removes all the entries of the instance.
  virtual KVXResult_24_8 removeEntry(const PersistentInstance& instance) = 0;
  virtual KVXResult_24_8 removeAllEntries() = 0;
  virtual KVXResult_24_8 getEntries(IInstanceSequence& instances, IRepresentationSequence& representations) = 0;

  /// The three lookups answer in list order, in time that does not depend on the other entries.
  virtual KVXResult_24_8 getRepresentation(const PersistentInstance& instance, PersistentRepresentation& first) = 0;
  virtual KVXResult_24_8 getRepresentationsOf(const PersistentInstance& instance, IRepresentationSequence& all) = 0;
  virtual KVXResult_24_8 getInstancesOf(const PersistentRepresentation& representation, IInstanceSequence& all) = 0;
};

/// Also answers `IGlobalIdsInterface`.
class IModelInterface : public Extends<IContainerInterface, "KVX.PersistenceFW.CAEData.IModel"> {
 public:
  virtual KVXResult_24_8 getRootAssembly(PersistentAssembly& root) = 0;
  virtual KVXResult_24_8 createAssembly(const AssemblySpec& spec, PersistentAssembly& created) = 0;
  virtual KVXResult_24_8 findObject(const GUIDDATA& guid, PersistentObject& found) = 0;
  /// Whether an object other than an instance bears the name.
  virtual KVXResult_24_8 isNameTaken(const UnicodeString& name, bool& taken) = 0;
  /// Where the model keeps its files.
  virtual KVXResult_24_8 getDirectory(UnicodeString& directory) = 0;
  /// Copies `file` into the model's directory.
  virtual KVXResult_24_8 createBlob(const UnicodeString& file, const UnicodeString& name, PersistentBlob& created) = 0;
};

}  // namespace KVX::PersistenceFW::CAEData
