#pragma once

#include "DMOObjectService.h"

namespace KVX::DMO {

/// The component's object service. It creates the five managers and leaves the rest to its base.
class Telvor final : public DMOObjectService {
 public:
  explicit Telvor(KVXIServiceAccess* serviceAccess);
};

}  // namespace KVX::DMO
