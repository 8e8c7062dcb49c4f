#pragma once

#include "KVXServiceInterfaces.h"

namespace KVX::DMO::generated {

/// The part of every tie that tells the scripting layer which types the component works with.
class TypeProvider : public KVXITypeProviderInterface {
 public:
  void getTypes(KVXSequence<KVXTypeCode_24_8>& types) final;
};

}  // namespace KVX::DMO::generated
