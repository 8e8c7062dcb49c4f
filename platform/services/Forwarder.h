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
  auto& target() { return static_cast<Tie&>(*this).implementation(); }
};

}  // namespace KVX
