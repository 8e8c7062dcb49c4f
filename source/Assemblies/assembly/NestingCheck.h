#pragma once

#include <cstdint>
#include <unordered_set>

#include "IModel.h"

namespace KVX::DMO {

using namespace PersistenceFW::CAEData;

/// Keeps an assembly from coming to contain itself. One check may serve many masters, as long as the model does not
/// change in between; it visits each sub-assembly once.
class NestingCheck {
 public:
  explicit NestingCheck(IAssemblyInterface& target) : target_(target) {}

  /// Raises a user exception if `master` is the target or contains it.
  void requirePlaceable(const PersistentObject& master);

 private:
  IAssemblyInterface& target_;
  std::unordered_set<std::uint64_t> visited_;
};

}  // namespace KVX::DMO
