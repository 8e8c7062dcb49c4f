// How the object layer and the host's objects call the persistence layer.
#pragma once

#include "KVXException.h"
#include "PersistenceCalls.h"

namespace KVX::DMO::platform {

inline void check(const KVXResult_24_8& result) {
  if (result.failed()) raiseSystemException(result.getCode(), result.toString(0, 1));
}

inline constexpr PersistenceFW::CAEData::Reader<check> read;

}  // namespace KVX::DMO::platform
