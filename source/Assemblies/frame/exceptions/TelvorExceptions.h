// The exception classes that the component defines. It raises only `DMOException` itself; it registers the others so
// that the framework can recreate them from their names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "KVXException.h"
#include "KVXUUID.h"
#include "StringUtility.h"

namespace KVX {

/// A user exception that carries one more value, laid out after its base. It keeps the library that made it loaded for
/// as long as it lives; the hold is the kernel's, and lies in this library's code.
template <class Exception, DottedName RegistryName, class Data>
class UserExceptionWith : public KVXUserException_24 {
 public:
  static constexpr std::string_view kRegistryName = RegistryName.view();

  explicit UserExceptionWith(bool onHeap) : KVXUserException_24(onHeap) { KVXLibraryHold::take(&kRegistryName); }
  UserExceptionWith(const UserExceptionWith& other) : KVXUserException_24(other), data_(other.data_) {
    KVXLibraryHold::take(&kRegistryName);
  }
  UserExceptionWith& operator=(const UserExceptionWith&) = delete;
  ~UserExceptionWith() override { KVXLibraryHold::letGo(&kRegistryName); }

  /// The creator for the framework's registry.
  static KVXException_24* create() { return new Exception(true); }

  const Data& getData() const { return data_; }
  void setData(Data data) { data_ = std::move(data); }

  KVXTypeCode_24_8 getTypeCode() const override { return getCachedTypeCode_24_8(std::string(kRegistryName), false); }
  [[noreturn]] void throwit(const std::string& context) override {
    throwCopyOf(static_cast<Exception&>(*this), context);
  }
  KVXException_24* clone() const override { return cloneOf(static_cast<const Exception&>(*this)); }

 protected:
  void copyData(const KVXException_24& source) override {
    KVXUserException_24::copyData(source);
    data_ = static_cast<const UserExceptionWith&>(source).data_;
  }

 private:
  Data data_{};
};

}  // namespace KVX

namespace KVX::DMO {

/// A call to the persistence layer failed. The text is that of its result.
class DMOException final : public UserExceptionWith<DMOException, "KVX.DMO.DMOException", std::int32_t> {
 public:
  using UserExceptionWith::UserExceptionWith;

  /// The code of the failed result.
  std::int32_t getCode() const { return getData(); }
};

class DependencyManagerException final
    : public UserExceptionWith<DependencyManagerException, "KVX.DMO.DependencyManagerException", std::int32_t> {
 public:
  using UserExceptionWith::UserExceptionWith;
};

}  // namespace KVX::DMO

namespace KVX::Util::SystemUtils {

class FileNoAccessException final
    : public UserExceptionWith<FileNoAccessException, "KVX.Util.SystemUtils.FileNoAccessException", UnicodeString> {
 public:
  using UserExceptionWith::UserExceptionWith;
};

class IncompatiblePathsException final
    : public UserExceptionWith<IncompatiblePathsException, "KVX.Util.SystemUtils.IncompatiblePathsException",
                               UnicodeString> {
 public:
  using UserExceptionWith::UserExceptionWith;
};

}  // namespace KVX::Util::SystemUtils

namespace KVX::Services::TypeRegistry {

class TypeRegistryException final
    : public UserExceptionWith<TypeRegistryException, "KVX.Services.TypeRegistry.TypeRegistryException",
                               KVXResult_24_8> {
 public:
  using UserExceptionWith::UserExceptionWith;
};

}  // namespace KVX::Services::TypeRegistry
