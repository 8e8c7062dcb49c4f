// Parts, their representations, and the geometry around them. Instances travel here as plain objects.
#pragma once

#include <cstdint>

#include "IDMOEvents.h"
#include "IPart.h"

namespace KVX::DMO {

class IDMOCoordSystemInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOCoordSystem"> {
 public:
  virtual void setOrigin(const Point3& origin) = 0;
  virtual void getOrigin(Point3& origin) = 0;
  virtual void setMatrix(const Matrix3& matrix) = 0;
  virtual void getMatrix(Matrix3& matrix) = 0;
};

class IDMOGeometryInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOGeometry"> {
 public:
  virtual std::int32_t getDimension() = 0;
  virtual std::int32_t getTopologyId() = 0;
};

class IDMOMeshPartInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOMeshPart"> {
 public:
  virtual KVXUInt64Sequence getIds(IdKind kind) = 0;
};

class IDMOPlaneInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOPlane"> {};
class IDMOSensorInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOSensor"> {};
class IDMONonStructuralMassContainerInterface
    : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMONonStructuralMassContainer"> {};

using CoordSystemPtr = KVXSmartPointer<IDMOCoordSystemInterface>;
using GeometryPtr = KVXSmartPointer<IDMOGeometryInterface>;
using MassContainerPtr = KVXSmartPointer<IDMONonStructuralMassContainerInterface>;
using MeshPartPtr = KVXSmartPointer<IDMOMeshPartInterface>;
using PlanePtr = KVXSmartPointer<IDMOPlaneInterface>;
using SensorPtr = KVXSmartPointer<IDMOSensorInterface>;

class IDMOGeomBodyInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOGeomBody"> {
 public:
  virtual GeometryPtr createGeometry(std::int32_t dimension, std::int32_t topologyId) = 0;
};

class IDMOPartInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOPart"> {
 public:
  /// The display instances that show the part.
  virtual IDMOObjectSequence getInstances() = 0;
  virtual IDMOObjectSequence getMeshes() = 0;
  /// Whether the part has all the traits whose bits are set in `selector`.
  virtual bool matches(std::uint64_t selector) = 0;
  virtual KVXUInt64Sequence getConnectors() = 0;
};

struct MassContainerEntry {
  MassContainerPtr container;
  KVXUInt32Sequence ids;
};

class IDMOFEPartRepInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOFEPartRep"> {
 public:
  /// Appends what applies to the part where `instance` places it.
  virtual void getAvailableEvents(const ObjectPtr& instance, KVXSequence<BoundaryEventEntry>& boundaryEvents,
                                  KVXSequence<LoadEventEntry>& loadEvents, IDMOObjectSequence& initialConditions,
                                  IDMOObjectSequence& outputRequests) = 0;
  virtual KVXSequence<MassContainerEntry> getMassContainers() = 0;
};

class IDMOComputationalPartRepInterface
    : public Extends<IDMOExtendedCoreObjectInterface, "KVX.DMO.IDMOComputationalPartRep"> {
 public:
  virtual void getAvailableEvents(const ObjectPtr& instance, KVXSequence<BoundaryEventEntry>& boundaryEvents,
                                  KVXSequence<LoadEventEntry>& loadEvents, IDMOObjectSequence& initialConditions,
                                  IDMOObjectSequence& outputRequests) = 0;
};

using ComputationalPartRepPtr = KVXSmartPointer<IDMOComputationalPartRepInterface>;
using FEPartRepPtr = KVXSmartPointer<IDMOFEPartRepInterface>;
using GeomBodyPtr = KVXSmartPointer<IDMOGeomBodyInterface>;
using PartPtr = KVXSmartPointer<IDMOPartInterface>;

using IDMOGeometrySequence = KVXSequence<GeometryPtr>;
using IDMOPartSequence = KVXSequence<PartPtr>;
using IDMOPlaneSequence = KVXSequence<PlanePtr>;
using IDMOSensorSequence = KVXSequence<SensorPtr>;

}  // namespace KVX::DMO
