#include "KVXAny.h"

#include <array>

namespace KVX {

KVXTypeCode_24_8 typeCodeOfValue(const KVXAny_24_8& value) {
  static constexpr std::array<const char*, std::variant_size_v<KVXAny_24_8>> kNames{nullptr,
                                                                                    "KVX.KVXBool",
                                                                                    "KVX.KVXInt32",
                                                                                    "KVX.KVXInt64",
                                                                                    "KVX.KVXUInt64",
                                                                                    "KVX.KVXReal64",
                                                                                    "KVX.KVXUString",
                                                                                    "KVX.Util.Units.FloatValue",
                                                                                    "KVX.KVXInt32Sequence",
                                                                                    "KVX.KVXInt64Sequence",
                                                                                    "KVX.KVXUInt64Sequence",
                                                                                    "KVX.KVXReal64Sequence"};
  const char* name = kNames.at(value.index());
  return name ? getCachedTypeCode_24_8(name, false) : KVXTypeCode_24_8();
}

}  // namespace KVX
