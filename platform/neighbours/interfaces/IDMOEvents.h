// The loads and constraints of a study, and the other objects that a solver run refers to.
#pragma once

#include <cstdint>

#include "IDMOObject.h"

namespace KVX::DMO {

class IDMOLoadEventInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOLoadEvent"> {};
class IDMOApplyAssemblyLoadInterface : public Extends<IDMOLoadEventInterface, "KVX.DMO.IDMOApplyAssemblyLoad"> {};
class IDMOModelLoadEventInterface : public Extends<IDMOLoadEventInterface, "KVX.DMO.IDMOModelLoadEvent"> {};
class IDMOBoundaryEventInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOBoundaryEvent"> {};
class IDMOModelConstraintEventInterface
    : public Extends<IDMOBoundaryEventInterface, "KVX.DMO.IDMOModelConstraintEvent"> {};
class IDMOCommunicatorInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOCommunicator"> {};
class IDMOValidationContainerInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOValidationContainer"> {
};

using BoundaryEventPtr = KVXSmartPointer<IDMOBoundaryEventInterface>;
using CommunicatorPtr = KVXSmartPointer<IDMOCommunicatorInterface>;
using LoadEventPtr = KVXSmartPointer<IDMOLoadEventInterface>;
using ValidationContainerPtr = KVXSmartPointer<IDMOValidationContainerInterface>;

using IDMOBoundaryEventSequence = KVXSequence<BoundaryEventPtr>;
using IDMOCommunicatorSequence = KVXSequence<CommunicatorPtr>;
using IDMOLoadEventSequence = KVXSequence<LoadEventPtr>;

/// An event, with the representation that contributed it and the key of that one's instance (0 at the top level).
template <class EventPtr>
struct EventEntry {
  EventPtr event;
  UnicodeString name;
  std::uint64_t value = 0;
};

using BoundaryEventEntry = EventEntry<BoundaryEventPtr>;
using LoadEventEntry = EventEntry<LoadEventPtr>;

}  // namespace KVX::DMO
