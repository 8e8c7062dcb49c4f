// The framework's interfaces for publishing, finding and describing services.
#pragma once

#include <cstdint>
#include <string>

#include "KVXResult.h"
#include "KVXSequence.h"
#include "KVXSmartPointer.h"

namespace KVX {

/// Asks a tie's `getInterface` for the implementation object itself.
inline constexpr KVXUUID kImplementationId = uuidOf("KVX.KVXImplementation");

/// The codes of results that the service layer gives.
inline constexpr std::int32_t kNoSuchService = 101;
inline constexpr std::int32_t kServiceInUse = 102;
inline constexpr std::int32_t kNoSuchExtension = 103;

class KVXIServiceFactoryInterface : public Extends<KVXIServiceInterface, "KVX.KVXIServiceFactory"> {
 public:
  /// A new instance of the service.
  virtual KVXIService getServiceInstance() = 0;
  /// Withdraws the factory from its publisher. It lives on while any of its objects does.
  virtual void orphanFactory() = 0;
  /// Fails with `kServiceInUse` while an instance of the service is alive.
  virtual KVXResult_24_8 checkServiceUnpublish() = 0;
};

class KVXIServiceProviderInterface : public Extends<KVXIServiceInterface, "KVX.KVXIServiceProvider"> {
 public:
  /// Empty if the provider has no service of that name.
  virtual KVXIService getService(const std::string& name, const std::string& option) = 0;
};

/// What a factory says about its service.
struct ServiceDescription {
  std::string name;
  /// Whether everyone who asks for the service gets the same instance.
  bool shared = false;
  std::string majorVersion;
  std::string minorVersion;
  std::string signature;
};

/// A publisher is also the provider of the services published with it.
class KVXIServicePublisherInterface : public Extends<KVXIServiceProviderInterface, "KVX.KVXIServicePublisher"> {
 public:
  /// Holds the factory until it is withdrawn. Keeps no reference if it raises.
  virtual void publish(const ServiceDescription& description, KVXIServiceFactoryInterface& factory) = 0;
  virtual void withdraw(KVXIServiceFactoryInterface& factory) = 0;
};

class KVXIWeakReferenceInterface : public Extends<KVXIServiceInterface, "KVX.KVXIWeakReference"> {
 public:
  /// The object, or an empty pointer once it is gone.
  virtual KVXIService lock() = 0;
};

class KVXIWeakReferenceSupportInterface : public Extends<KVXIServiceInterface, "KVX.KVXIWeakReferenceSupport"> {
 public:
  virtual KVXSmartPointer<KVXIWeakReferenceInterface> getWeakReference() = 0;
};

class KVXIObjectCleanupInterface : public Extends<KVXIServiceInterface, "KVX.Framework.KVXIObjectCleanup"> {
 public:
  /// Lets go of the objects that this one holds.
  virtual KVXResult_24_8 cleanup() = 0;
};

class KVXITypeProviderInterface : public Extends<KVXIServiceInterface, "KVX.Framework.Scripting.KVXITypeProvider"> {
 public:
  /// Replaces `types` with the types that scripts meet in this object's component.
  virtual void getTypes(KVXSequence<KVXTypeCode_24_8>& types) = 0;
};

class KVXIServiceInfoInterface : public Extends<KVXIServiceInterface, "KVX.KVXIServiceInfo"> {
 public:
  /// An unknown key succeeds with an empty value. The key "?" lists keys.
  virtual KVXResult_24_8 getBuildInfo(const std::string& key, std::string& value) = 0;
  virtual KVXResult_24_8 getMajorVersion(std::string& value) = 0;
  virtual KVXResult_24_8 getMinorVersion(std::string& value) = 0;
  virtual KVXResult_24_8 getBuildNumber(std::string& value) = 0;
  virtual KVXResult_24_8 getKernelMajorVersion(std::string& value) = 0;
  virtual KVXResult_24_8 getKernelMinorVersion(std::string& value) = 0;
  virtual KVXResult_24_8 getBuildDate(std::string& value) = 0;
  virtual KVXResult_24_8 getBuildTime(std::string& value) = 0;
  virtual KVXResult_24_8 getPlatform(std::string& value) = 0;
  virtual KVXResult_24_8 getComponentName(std::string& value) = 0;
};

using PublisherPtr = KVXSmartPointer<KVXIServicePublisherInterface>;
using ProviderPtr = KVXSmartPointer<KVXIServiceProviderInterface>;
using ServiceFactoryPtr = KVXSmartPointer<KVXIServiceFactoryInterface>;

}  // namespace KVX
