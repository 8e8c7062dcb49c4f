#pragma once

#include <unicode/unistr.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "KernelExport.h"

namespace KVX {

using icu::UnicodeString;

class KVX_KERNEL_API StringUtility {
 public:
  static const StringUtility& baseStringUtilityInstance_24_8();

  /// The text as UTF-8, or else as ASCII with a question mark for each code unit outside it.
  std::string stringFromUString(const UnicodeString& text, bool utf8) const;
};

inline std::string toUtf8(const UnicodeString& text) {
  return StringUtility::baseStringUtilityInstance_24_8().stringFromUString(text, true);
}

KVX_KERNEL_API UnicodeString fromUtf8(std::string_view text);

/// Hashes the UTF-16 code units as the standard library hashes its own strings, in fewer instructions than
/// `UnicodeString::hashCode` takes.
struct UnicodeStringHash {
  std::size_t operator()(const UnicodeString& text) const {
    return std::hash<std::u16string_view>{}({text.getBuffer(), static_cast<std::size_t>(text.length())});
  }
};

}  // namespace KVX
