// Persistent parts and interactions, with their geometry and their meshes.
#pragma once

#include <cstdint>

#include "IModel.h"

namespace KVX::PersistenceFW::CAEData {

class IInteractionInterface : public Extends<IMasterInterface, "KVX.PersistenceFW.CAEData.IInteraction"> {};

class IPartInterface : public Extends<IMasterInterface, "KVX.PersistenceFW.CAEData.IPart"> {
 public:
  virtual KVXResult_24_8 getGeomBodies(IPersistentObjectSequence& bodies) = 0;
};

class IGeomBodyInterface : public Extends<IContainerInterface, "KVX.PersistenceFW.CAEData.IGeomBody"> {
 public:
  virtual KVXResult_24_8 getGeometries(IGeometrySequence& geometries) = 0;
  virtual KVXResult_24_8 removeGeometry(const PersistentGeometry& geometry) = 0;
  /// Removes none unless the body has them all.
  virtual KVXResult_24_8 removeGeometries(const IGeometrySequence& geometries) = 0;
};

/// Its parent is its geometry body.
class IGeometryInterface : public Extends<IContainerInterface, "KVX.PersistenceFW.CAEData.IGeometry"> {
 public:
  virtual KVXResult_24_8 getMeshes(IPersistentObjectSequence& meshes) = 0;
};

/// Holds node and element IDs, in any order. An ID is never 0.
class IMeshInterface : public Extends<IPersistentObjectInterface, "KVX.PersistenceFW.CAEData.IMesh"> {
 public:
  /// Shares the mesh's own list; let go of it before the mesh changes, or the mesh has to copy it.
  virtual KVXResult_24_8 getIds(IdKind kind, KVXUInt64Sequence& ids) = 0;
  virtual KVXResult_24_8 setIds(IdKind kind, KVXUInt64Sequence ids) = 0;
};

/// The whole mesh of a part or of an assembly.
class IMeshPartInterface : public Extends<IMeshInterface, "KVX.PersistenceFW.CAEData.IMeshPart"> {
 public:
  /// Both answer 0 if there are no IDs of that kind.
  virtual KVXResult_24_8 getMinId(IdKind kind, std::uint64_t& id) = 0;
  virtual KVXResult_24_8 getMaxId(IdKind kind, std::uint64_t& id) = 0;
  /// Adds `offset`, taken as unsigned, to every ID from `firstId` on. Fails with `kIdOverflow`, and changes nothing,
  /// if that would carry an ID past the largest.
  virtual KVXResult_24_8 renumber(std::uint64_t firstId, std::int64_t offset, IdKind kind) = 0;
};

class IMeshBodyInterface : public Extends<IPersistentObjectInterface, "KVX.PersistenceFW.CAEData.IMeshBody"> {};

class IBodyInstanceInterface : public Extends<IContainerInterface, "KVX.PersistenceFW.CAEData.IBodyInstance"> {
 public:
  virtual KVXResult_24_8 getMeshBodies(IPersistentObjectSequence& bodies) = 0;
  /// 0 means that the part has not been meshed.
  virtual KVXResult_24_8 getMeshBodyCount(std::uint32_t& count) = 0;
};

class IFEPartRepInterface : public Extends<IRepresentationInterface, "KVX.PersistenceFW.CAEData.IFEPartRep"> {
 public:
  virtual KVXResult_24_8 getBodyInstance(KVXSmartPointer<IBodyInstanceInterface>& bodyInstance) = 0;
};

}  // namespace KVX::PersistenceFW::CAEData
