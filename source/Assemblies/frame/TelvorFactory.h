#pragma once

#include <string>

#include "KVXFactory.h"

namespace KVX::DMO::generated {

class TelvorFactory final : public KVXFactory_24_8 {
 public:
  explicit TelvorFactory(const PublisherPtr& publisher);

  std::string getImplementationName() override;
  /// Each call makes a new object service with managers of its own.
  KVXIServiceInterface* createServiceInstance(KVXIFactoryAccess* factoryAccess) override;
  std::string getVersionInfo(const std::string& key) override;
};

}  // namespace KVX::DMO::generated
