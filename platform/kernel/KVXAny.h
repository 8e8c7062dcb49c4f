#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "KVXTypeCode.h"
#include "StringUtility.h"

namespace KVX::Util::Units {

/// A real number with its unit.
struct FloatValue {
  std::int32_t unit = 0;
  double value = 0.0;

  friend bool operator==(const FloatValue&, const FloatValue&) = default;
};

}  // namespace KVX::Util::Units

namespace KVX {

/// A plain value of any type, or none.
using KVXAny_24_8 = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint64_t, double, UnicodeString,
                                 Util::Units::FloatValue, std::vector<std::int32_t>, std::vector<std::int64_t>,
                                 std::vector<std::uint64_t>, std::vector<double>>;

/// The code of the type that `value` holds; empty for none.
KVX_KERNEL_API KVXTypeCode_24_8 typeCodeOfValue(const KVXAny_24_8& value);

}  // namespace KVX
