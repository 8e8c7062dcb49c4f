// The data record's operations that are more than an accessor.
#include "computational/ComputationalAssemblyData.h"

#include "frame/ExceptionRegistrations.h"

namespace KVX::DMO {

// The const gives this object internal linkage, so other source files of the namespace can define
// a `registrations` of their own.
const RaisingUnit registrations;

ComputationalAssemblyData::ComputationalAssemblyData(KVXIServiceAccess* access, const ManagerPtr& manager,
                                                     const DynamicPersistentObject& persistentObject,
                                                     ConstructOption option)
    : SolverRecord(access, manager, persistentObject, option, true, false) {}

// Without a blob the description stays default-constructed and its text4 is returned. The result
// of getDescription is ignored, so a failure there is not reported to the caller either.
UnicodeString ComputationalAssemblyData::getSolverDB() {
  BlobDescription description;
  if (const PersistentBlob blob = kSolverDB.get(*this)) ignore(blob->getDescription(description));
  return description.text4;
}

// An attribute that is set can still yield a null blob, so both tests are needed.
bool ComputationalAssemblyData::isBlobValid() { return kSolverDB.isSet(*this) && kSolverDB.get(*this); }

bool ComputationalAssemblyData::updateBlobReferences() {
  clearValueOfSolverDB();
  return true;
}

void ComputationalAssemblyData::updateReference(const PersistentObject& reference, std::uint64_t number,
                                                bool restored) {
  // The database that `cloneFrom` shares is recorded in "SolverDB", but only while "SolverDBBlob" still holds it.
  if (number == kSolverDBReference.flag.number) {
    if (kSolverDB.kind.holds(*this, reference)) kSolverDBReference.update(*this, reference, restored);
    // Also reached when the blob attribute does not hold the reference, which is then dropped
    // silently instead of refused.
    return;
  }
  if (number == kCommunicators.flag.number) return kCommunicators.update(*this, reference, restored);
  refuseReference(reference);
}

}  // namespace KVX::DMO
