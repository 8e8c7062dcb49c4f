#pragma once

#include "DMOObject.h"
#include "IDMOInstance.h"

namespace KVX::DMO {

/// What a change entry says. A GUID that does not apply stays zero.
struct Change {
  InstanceChangeType type;
  GUIDDATA oldParent{};
  GUIDDATA newParent{};
  GUIDDATA child{};
};

/// Adds an entry, with the actor's revision and class name, to the change list of `target`.
void recordChange(DMOObject& actor, IDMOObjectInterface& target, const Change& change);

/// Adds an entry to `parent`, and one that says that a descendant changed to each of its ancestors below the nearest
/// assembly. Appends them all to `touched`. Does nothing if `parent` is itself an assembly.
void recordChangeUpwards(DMOObject& actor, PersistentObject parent, Change change, IDMOObjectSequence& touched);

}  // namespace KVX::DMO
