#pragma once

#include "KVXInterface.h"

namespace KVX {

/// Implements each operation of `Interface` and its bases as a call of the same name on `Tie::implementation()`.
/// The build generates one specialisation for each interface from its header (`tools/generate_forwarders.py`).
template <class Interface, class Tie, class Published = Interface>
class Forwarder;

/// The end of the chain. The tie itself answers the root operations.
template <class Tie, class Published>
class Forwarder<KVXIServiceInterface, Tie, Published> : public Published {
 protected:
  /// Where an operation goes. An implementation that may refuse operations, as a deleted object does, has
  /// `admitOperation`, which every operation asks here first.
  auto& target() {
    auto& implementation = static_cast<Tie&>(*this).implementation();
    if constexpr (requires { implementation.admitOperation(); }) implementation.admitOperation();
    return implementation;
  }
  /// Where the few operations go that an object answers in any state.
  auto& targetInAnyState() { return static_cast<Tie&>(*this).implementation(); }
};

}  // namespace KVX
