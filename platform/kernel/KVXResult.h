#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KernelExport.h"

namespace KVX {

/// The outcome of a call: a code, 0 for success, and for a failure the parameters that explain it.
/// A bare code allocates nothing; copies share their parameters.
class [[nodiscard]] KVX_KERNEL_API KVXResult_24_8 {
 public:
  KVXResult_24_8() = default;
  explicit KVXResult_24_8(std::int32_t code) : code_(code) {}
  KVXResult_24_8(std::int32_t code, std::string parameter);
  /// A failure that also says which part of the application reports it, and under which message number.
  KVXResult_24_8(std::int32_t code, std::int32_t source, std::int32_t message);

  KVXResult_24_8(const KVXResult_24_8& other) noexcept : code_(other.code_), data_(other.data_) {
    if (data_) addDataReference();
  }
  KVXResult_24_8& operator=(KVXResult_24_8 other) noexcept {
    code_ = other.code_;
    std::swap(data_, other.data_);
    return *this;
  }
  ~KVXResult_24_8() {
    if (data_) releaseDataReference();
  }

  std::int32_t getCode() const { return code_; }
  bool failed() const { return code_ != 0; }

  void addParameter(std::string parameter);
  std::vector<std::string> getParameters() const;

  /// For example "Error 108 (source 10, message 108): first; second", after `indent` blanks.
  /// With `detail` 0 the text ends after the code.
  std::string toString(std::int32_t indent, std::int32_t detail) const;

 private:
  struct Data;

  void addDataReference() noexcept;
  void releaseDataReference() noexcept;

  std::int32_t code_ = 0;
  Data* data_ = nullptr;
};

/// Says that a result is deliberately not examined.
inline void ignore(const KVXResult_24_8& /*result*/) {}

}  // namespace KVX
