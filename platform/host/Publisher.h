#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KVXServiceInterfaces.h"
#include "Library.h"
#include "ServiceObject.h"

namespace KVX::DMO {

/// Holds one component's library and the services that it may ask for. Every object of the component holds its
/// factory, and the factory holds the publisher, so the library stays loaded for as long as any of them lives, and
/// as long as an exception of the component's lives (`Library.h`).
class Publisher final : public ServiceObject<"KVX.Host:Publisher", KVXIServicePublisherInterface> {
 public:
  explicit Publisher(const std::filesystem::path& componentLibrary) : library_(componentLibrary) {}

  /// Offers one of the host's own services.
  void provide(const std::string& name, const KVXIService& service) { services_[name] = service; }
  /// Initialises the component and returns its service.
  KVXIService startComponent();
  /// Lets go of all services and factories.
  void shutDown();

  KVXIService getService(const std::string& name, const std::string& option) override;
  void publish(const ServiceDescription& description, KVXIServiceFactoryInterface& factory) override;
  void withdraw(KVXIServiceFactoryInterface& factory) override;

 private:
  struct Published {
    ServiceDescription description;
    ServiceFactoryPtr factory;
  };

  Library library_;
  std::vector<Published> factories_;
  std::map<std::string, KVXIService> services_;
};

}  // namespace KVX::DMO
