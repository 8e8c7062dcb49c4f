#include "StringUtility.h"

#include <cstdint>

namespace KVX {

const StringUtility& StringUtility::baseStringUtilityInstance_24_8() {
  static constexpr StringUtility kInstance;
  return kInstance;
}

std::string StringUtility::stringFromUString(const UnicodeString& text, bool utf8) const {
  std::string narrow;
  if (utf8) return text.toUTF8String(narrow);
  for (std::int32_t i = 0; i < text.length(); ++i) narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
  return narrow;
}

UnicodeString fromUtf8(std::string_view text) {
  return UnicodeString::fromUTF8({text.data(), static_cast<std::int32_t>(text.size())});
}

}  // namespace KVX
