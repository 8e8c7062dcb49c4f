/*
 * Turns failed results and message pieces into exceptions, and an exception met during an upgrade
 * into a result.
 */
#include "frame/Errors.h"

#include "TelvorExceptions.h"

namespace KVX::DMO {

void throwDMOExceptionFromResult(const KVXResult_24_8& result) {
  DMOException exception(false);
  exception.setData(result.getCode());
  exception.setText(result.toString(0, 1));
  // This call must not return: the function is declared `[[noreturn]]`, and running off its end
  // would be undefined behaviour.
  exception.throwit(kExceptionContext);
}

void throwUserException(const UnicodeString& piece1, const UnicodeString& piece2, const UnicodeString& piece3,
                        const UnicodeString& piece4, const UnicodeString& piece5) {
  UnicodeString text = piece1;
  // Skipping empty pieces avoids doubled blanks: "a", "", "b" gives "a b".
  for (const UnicodeString* piece : {&piece2, &piece3, &piece4, &piece5})
    if (!piece->isEmpty()) text.append(u' ').append(*piece);
  // The pieces are joined first, so the conversion to UTF-8 happens once.
  raiseUserException(toUtf8(text));
}

KVXResult_24_8 upgradeFailure(DMOObject& object, const char* operation, const KVXException_24& error) {
  constexpr std::int32_t kUpgradeFailed = 108;
  const auto core = requiredCast<IDMOCoreAccessorInterface>(object.getObjectFactory());
  KVXResult_24_8 result(kUpgradeFailed, core->getResultSource(), kUpgradeFailed);
  result.addParameter(operation);
  result.addParameter(error.getText());
  return result;
}

}  // namespace KVX::DMO
