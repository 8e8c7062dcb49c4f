/*
 * Names the component's classes twice over: as strings for lookup by type name, and as smart
 * pointer aliases over their interfaces. The strings are `inline`, so each is one object however
 * many sources include the header.
 */
#pragma once

#include "ClassNames.h"
#include "IDMOConnections.h"
#include "IDMOModel.h"

namespace KVX::DMO {

/// The component's classes, as `getTypeName` and the object service name them.
namespace ClassName {
inline const UnicodeString kAssembly = u"Assembly::Assembly";
inline const UnicodeString kAssemblyRep = u"Assembly::AssemblyRep";
inline const UnicodeString kComputationalAssemblyData = u"CompPart::ComputationalAssemblyData";
inline const UnicodeString kComputationalAssemblyRep = u"CompPart::ComputationalAssemblyRep";
inline const UnicodeString kInstance = u"Assembly::Instance";
}  // namespace ClassName

// Declarations alone suffice for the aliases below; code that calls through these pointers also
// needs the interface's own header.
class IDMOAssemblyInterface;
class IDMOAssemblyRepInterface;
class IDMOComputationalAssemblyDataInterface;
class IDMOComputationalAssemblyRepInterface;

using AssemblyPtr = KVXSmartPointer<IDMOAssemblyInterface>;
using AssemblyRepPtr = KVXSmartPointer<IDMOAssemblyRepInterface>;
using ComputationalDataPtr = KVXSmartPointer<IDMOComputationalAssemblyDataInterface>;
using ComputationalRepPtr = KVXSmartPointer<IDMOComputationalAssemblyRepInterface>;
using IDMOInstanceSequence = KVXSequence<InstancePtr>;

}  // namespace KVX::DMO
