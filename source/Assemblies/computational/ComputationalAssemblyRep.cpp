// The computational representation's operations that are more than an accessor.
#include "computational/ComputationalAssemblyRep.h"

#include "frame/ExceptionRegistrations.h"
#include "frame/Trace.h"

namespace KVX::DMO {

const RaisingUnit registrations;

ComputationalAssemblyRep::ComputationalAssemblyRep(KVXIServiceAccess* access, const ManagerPtr& manager,
                                                   const DynamicPersistentObject& persistentObject,
                                                   ConstructOption option)
    : SolverRecord(access, manager, persistentObject, option, true) {}

// The answer comes from the linked data record, not from this object's own solver database. An
// unset or null link gives false.
bool ComputationalAssemblyRep::isBlobValid() {
  const ComputationalDataPtr data = checkCompDataIsSet() ? getCompData() : nullptr;
  return data && data->isBlobValid();
}

// Returns the first match in the order of the upstream GUIDs. GUIDs that open nothing and objects
// of other types are passed over: for a list of an unopenable GUID, a ComputationalPartRep and an
// AssemblyRep, the second is returned. Without a match the pointer is empty.
ObjectPtr ComputationalAssemblyRep::getUpstreamRep() {
  for (const GUIDDATA& guid : getUpstreamGUIDs()) {
    ObjectPtr object = openObjectByGUID(guid);
    if (!object) continue;
    const UnicodeString className = object->getTypeName();
    if (className == ClassName::kAssemblyRep || className == ClassName::kComputationalPartRep) return object;
  }
  return {};
}

void ComputationalAssemblyRep::updateReference(const PersistentObject& reference, std::uint64_t number, bool restored) {
  if (number == kFullAssemblyRep.flag.number) return kFullAssemblyRep.update(*this, reference, restored);
  if (number == kCommunicators.flag.number) return kCommunicators.update(*this, reference, restored);
  if (number == kCompData.flag.number) return kCompData.update(*this, reference, restored);
  // The number under which `objectUpgrade` registers the solver database.
  if (number == kSolverDB.flag.number) return kSolverDB.update(*this, reference, restored);
  refuseReference(reference);
}

// The two upgrades exclude each other: at localVersion 430 the versionIndex is not looked at, even
// if it is "11.46". A KVXException_24 becomes a failure result; other exception types are not
// caught here.
KVXResult_24_8 ComputationalAssemblyRep::objectUpgrade(const std::string& versionIndex, std::uint32_t localVersion,
                                                       const PersistentObject& persistentObject,
                                                       IDMOObjectSequence& /*objects*/) {
  constexpr const char* kOperation = "CompPart::ComputationalAssemblyRep::objectUpgrade()";
  constexpr std::int32_t kSimulationTypeThatStays = 2;
  try {
    const Trace trace(kOperation, *this);
    trace(" method called with versionIndex = ", versionIndex, ", localVersion = ", localVersion);
    if (localVersion == 430) {
      if (const PersistentBlob blob = getSolverDB()) {
        // The old registration goes before the new one is made, so the blob ends up referring to
        // this object under flag 4, the number updateReference expects.
        check(blob->forgetReferrer(getObject(), kSolverDB.flag.number));
        check(blob->addReferrer(getObject(), kSolverDB.flag.number));
      }
    } else if (versionIndex == "11.46" && isWorkingSetObject() && getSimulationType() != kSimulationTypeThatStays) {
      // Only working set objects whose simulation type is not 2 get here. The outcome of destroy
      // is ignored, so the upgrade still reports success if it fails.
      if (persistentObject) ignore(persistentObject->destroy());
    }
    return {};
  } catch (const KVXException_24& error) {
    return upgradeFailure(*this, kOperation, error);
  }
}

}  // namespace KVX::DMO
