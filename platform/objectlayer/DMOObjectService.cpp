#include "DMOObjectService.h"

#include "IDMOModel.h"

namespace KVX::DMO {

DMOObjectService::DMOObjectService(KVXIServiceAccess* access) : access_(access) {}
DMOObjectService::~DMOObjectService() = default;

void DMOObjectService::addManager(const ManagerPtr& manager) { managers_.push_back(manager); }
void DMOObjectService::setFallbackFactory(const ObjectFactoryPtr& factory) { fallbackFactory_ = factory; }

KVXUStringSequence DMOObjectService::getAdaptedTypes() {
  return transformed(managers_, [](const ManagerPtr& manager) { return manager->getTypeIdentifier(); });
}

ManagerPtr DMOObjectService::getManager(const UnicodeString& typeName) {
  for (const ManagerPtr& manager : managers_)
    if (manager->getTypeIdentifier() == manager->getObjectFactory()->resolveTypeName(typeName)) return manager;
  if (fallbackFactory_)
    if (ManagerPtr manager = fallbackFactory_->findManager(fallbackFactory_->resolveTypeName(typeName))) return manager;
  raiseUserException("There is no manager for the type " + toUtf8(typeName) + ".");
}

void DMOObjectService::setDebug(std::int64_t level) {
  debugLevel_ = level;
  for (const ManagerPtr& manager : managers_) manager->setDebug(level);
}

std::int64_t DMOObjectService::getDebug(std::int64_t /*channel*/) { return debugLevel_; }

KVXResult_24_8 DMOObjectService::cleanup() {
  for (const ManagerPtr& manager : managers_) manager->setModelCache({});
  managers_.clear();
  fallbackFactory_.reset();
  return {};
}

}  // namespace KVX::DMO
