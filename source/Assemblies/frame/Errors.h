#pragma once

#include "DMOObject.h"
#include "KVXResult.h"
#include "StringUtility.h"

namespace KVX::DMO {

[[noreturn]] void throwDMOExceptionFromResult(const KVXResult_24_8& result);

/// Raises a `KVXUserException_24`. Each piece after the first that is not empty follows a blank.
[[noreturn]] void throwUserException(const UnicodeString& piece1, const UnicodeString& piece2 = {},
                                     const UnicodeString& piece3 = {}, const UnicodeString& piece4 = {},
                                     const UnicodeString& piece5 = {});

inline void check(const KVXResult_24_8& result) {
  if (result.failed()) throwDMOExceptionFromResult(result);
}

/// The result with which `objectUpgrade` reports an exception.
KVXResult_24_8 upgradeFailure(DMOObject& object, const char* operation, const KVXException_24& error);

}  // namespace KVX::DMO
