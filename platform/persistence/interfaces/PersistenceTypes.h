// The values, records and names that the persistence layer's interfaces speak in.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "DynamicArray.h"
#include "KVXAny.h"
#include "KVXSequence.h"
#include "KVXSmartPointer.h"

namespace KVX::PersistenceFW::CAEData {

/// Identifies a persistent object. All zero stands for no object.
struct GUIDDATA {
  std::uint64_t first = 0;
  std::uint64_t second = 0;

  friend auto operator<=>(const GUIDDATA&, const GUIDDATA&) = default;
};

struct GUIDHash {
  std::size_t operator()(const GUIDDATA& guid) const { return std::hash<std::uint64_t>()(guid.first ^ guid.second); }
};

using GUIDSequence = KVXSequence<GUIDDATA>;

/// The codes of failed results.
inline constexpr std::int32_t kObjectDeleted = 1001;
inline constexpr const char* kObjectDeletedText = "The object has been deleted.";
inline constexpr std::int32_t kBadArgument = 1002;
inline constexpr std::int32_t kNotFound = 1003;
inline constexpr std::int32_t kIdOverflow = 1004;
inline constexpr std::int32_t kFileError = 1005;
inline constexpr std::int32_t kReferrerFailed = 1006;
/// These two are how an empty listing answers.
inline constexpr std::int32_t kNoInstances = 2003;
inline constexpr std::int32_t kNoDisplayChildren = 12001;

/// `BeingDeleted` reads true while the referrers of an object are told that it is deleted for good, and so will not
/// come back from the trash bin. `PutInTrashBin` only reads: whether the object was put in the trash bin itself, where
/// `InTrashBin` also reads true for one that lies below such an object.
enum class PersistentFlag : std::uint8_t {
  InUse = 0,
  InTrashBin = 1,
  WorkingSet = 2,
  BeingDeleted = 3,
  PutInTrashBin = 4,
  Imported = 16
};
enum class LockMode : std::int32_t { Exclusive = 1 };
enum class IdKind : std::uint8_t { Node = 0, Element = 1 };

namespace PersistentType {
inline const UnicodeString kAssembly = u"Simulation.Assembly";
inline const UnicodeString kAssemblyRep = u"Simulation.AssemblyRep";
inline const UnicodeString kBlob = u"Simulation.Blob";
inline const UnicodeString kBodyInstance = u"Simulation.BodyInstance";
inline const UnicodeString kCoordSystem = u"Simulation.CoordSystem";
inline const UnicodeString kFEPartRep = u"Simulation.FEPartRep";
inline const UnicodeString kGenericContainer = u"Simulation.GenericContainer";
inline const UnicodeString kGeomBody = u"Simulation.GeomBody";
inline const UnicodeString kGeometry = u"Simulation.Geometry";
inline const UnicodeString kInstance = u"Simulation.Instance";
inline const UnicodeString kInteraction = u"Simulation.Interaction";
inline const UnicodeString kMesh = u"Simulation.Mesh";
inline const UnicodeString kMeshBody = u"Simulation.MeshBody";
inline const UnicodeString kMeshPart = u"Simulation.MeshPart";
inline const UnicodeString kModel = u"Simulation.Model";
inline const UnicodeString kPart = u"Simulation.Part";
inline const UnicodeString kRepresentation = u"Simulation.Representation";
}  // namespace PersistentType

inline const UnicodeString kRootAssemblyName = u"Root Assembly";

class IAssemblyInterface;
class IAssemblyRepInterface;
class IAttributeDescriptorInterface;
class IBlobInterface;
class IContainerInterface;
class ICoordSystemInterface;
class IDynamicPersistentObjectInterface;
class IGeometryInterface;
class IInstanceInterface;
class IMeshPartInterface;
class IModelInterface;
class IPersistentObjectInterface;
class IRepresentationInterface;
class IScopedLockInterface;

using AttributeDescriptor = KVXSmartPointer<IAttributeDescriptorInterface>;
using DynamicPersistentObject = KVXSmartPointer<IDynamicPersistentObjectInterface>;
using PersistentAssembly = KVXSmartPointer<IAssemblyInterface>;
using PersistentAssemblyRep = KVXSmartPointer<IAssemblyRepInterface>;
using PersistentBlob = KVXSmartPointer<IBlobInterface>;
using PersistentContainer = KVXSmartPointer<IContainerInterface>;
using PersistentCoordSystem = KVXSmartPointer<ICoordSystemInterface>;
using PersistentGeometry = KVXSmartPointer<IGeometryInterface>;
using PersistentInstance = KVXSmartPointer<IInstanceInterface>;
using PersistentMeshPart = KVXSmartPointer<IMeshPartInterface>;
using PersistentModel = KVXSmartPointer<IModelInterface>;
using PersistentObject = KVXSmartPointer<IPersistentObjectInterface>;
using PersistentRepresentation = KVXSmartPointer<IRepresentationInterface>;
using ScopedLock = KVXSmartPointer<IScopedLockInterface>;

using IDynamicPersistentObjectSequence = KVXSequence<DynamicPersistentObject>;
using IGeometrySequence = KVXSequence<PersistentGeometry>;
using IInstanceSequence = KVXSequence<PersistentInstance>;
using IPersistentObjectSequence = KVXSequence<PersistentObject>;
using IRepresentationSequence = KVXSequence<PersistentRepresentation>;
using IPODynamicArray = DynamicArray::ArrayPtr1<PersistentObject>;

}  // namespace KVX::PersistenceFW::CAEData
