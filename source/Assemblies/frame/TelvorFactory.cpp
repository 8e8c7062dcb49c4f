#include "frame/TelvorFactory.h"

#include "frame/ComponentInfo.h"
#include "generated/TelvorCommon.h"

namespace KVX::DMO::generated {
namespace {

/// Identifies the component to the framework. It is public and proves nothing.
constexpr const char* kSignature =
    "54656c766f722031302e303a2074686520617373656d626c792073696465206f6620612066696e69"
    "74652d656c656d656e74206d6f64656c2c20666f72206b65726e656c2032342e38202020202020;";

}  // namespace

TelvorFactory::TelvorFactory(const PublisherPtr& publisher)
    : KVXFactory_24_8(publisher, kServiceName, true, kMajorVersion, kMinorVersion, kSignature) {}

std::string TelvorFactory::getImplementationName() { return implementationNameOf("TelvorFactory"); }

KVXIServiceInterface* TelvorFactory::createServiceInstance(KVXIFactoryAccess* factoryAccess) {
  return createTelvorTie(factoryAccess);
}

std::string TelvorFactory::getVersionInfo(const std::string& key) {
  return key == "MajorVersion" || key == "MinorVersion" ? getComponentInfo(key) : "";
}

}  // namespace KVX::DMO::generated
