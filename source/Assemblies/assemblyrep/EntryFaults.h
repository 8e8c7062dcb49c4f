// Why an entry cannot go to a solver. Each function answers with the reason, worded to end a diagnostic line, or with
// null if it finds none.
#pragma once

#include "IDMOConnections.h"
#include "assemblyrep/JudyBitSet.h"

namespace KVX::DMO {

using Reason = const char*;

// Faults that a representation has by itself.

Reason faultOf(const FEPartRepPtr& part);
Reason faultOf(const GlueRepPtr& glue);
Reason faultOf(const TieRepPtr& tie);
Reason faultOf(const DiscreteTiePtr& container);
Reason faultOf(const JointRepPtr& joint);

// Faults that a connection has when some of its instances are not among those `found`.

Reason faultOf(const GlueRepPtr& glue, const JudyBitSet& found);
Reason faultOf(const TieRepPtr& tie, const JudyBitSet& found);
Reason faultOf(const JointRepPtr& joint, const JudyBitSet& found);

/// False for an empty pointer.
inline bool isAmong(const ObjectPtr& instance, const JudyBitSet& keys) {
  return instance && keys.contains(instance->getInternalID());
}

}  // namespace KVX::DMO
