#include "KVXResult.h"

#include <atomic>
#include <memory>

namespace KVX {

struct KVXResult_24_8::Data {
  std::string origin;
  std::vector<std::string> parameters;
  std::atomic<std::int32_t> count = 1;
};

KVXResult_24_8::KVXResult_24_8(std::int32_t code, std::string parameter)
    : code_(code), data_(new Data{{}, {std::move(parameter)}}) {}

KVXResult_24_8::KVXResult_24_8(std::int32_t code, std::int32_t source, std::int32_t message)
    : code_(code),
      data_(new Data{" (source " + std::to_string(source) + ", message " + std::to_string(message) + ")", {}}) {}

void KVXResult_24_8::addParameter(std::string parameter) {
  std::unique_ptr<Data> extended(new Data{data_ ? data_->origin : "", getParameters()});
  extended->parameters.push_back(std::move(parameter));
  if (data_) releaseDataReference();
  data_ = extended.release();
}

std::vector<std::string> KVXResult_24_8::getParameters() const {
  return data_ ? data_->parameters : std::vector<std::string>{};
}

std::string KVXResult_24_8::toString(std::int32_t indent, std::int32_t detail) const {
  std::string text(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
  text += failed() ? "Error " + std::to_string(code_) : "Success";
  if (detail == 0 || !data_) return text;

  text += data_->origin;
  const char* separator = ": ";
  for (const std::string& parameter : data_->parameters) text.append(std::exchange(separator, "; ")).append(parameter);
  return text;
}

void KVXResult_24_8::addDataReference() noexcept { ++data_->count; }

void KVXResult_24_8::releaseDataReference() noexcept {
  if (--data_->count == 0) delete data_;
}

}  // namespace KVX
