/*
 * Walks down from a master through the masters of its instances, using a list instead of
 * recursion, and raises once it meets the target.
 */
#include "assembly/NestingCheck.h"

#include <utility>
#include <vector>

#include "frame/Persistence.h"

namespace KVX::DMO {

void NestingCheck::requirePlaceable(const PersistentObject& master) {
  std::vector<PersistentAssembly> pending;
  const auto reach = [&](const PersistentObject& object) {
    auto assembly = optionalCast<IAssemblyInterface>(object);
    // Marked when queued, so an assembly reached by two paths is expanded once; a master that is
    // no assembly ends its branch.
    if (assembly && visited_.insert(keyOf(*assembly)).second) pending.push_back(std::move(assembly));
  };

  reach(master);
  while (!pending.empty()) {
    const PersistentAssembly assembly = std::move(pending.back());
    pending.pop_back();
    if (isSame(target_, assembly))
      throwUserException(u"Cannot place Assembly", nameOf(*master), u"inside Assembly", nameOf(target_),
                         u"since an assembly cannot contain itself.");
    for (const PersistentInstance& instance : instancesOf(*assembly)) reach(directMasterOf(*instance));
  }
}

}  // namespace KVX::DMO
