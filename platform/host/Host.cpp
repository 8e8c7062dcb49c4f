/*
 * Starts a component against an object factory and a publisher held in this process, and takes all
 * three down in a fixed order. The neighbour managers are registered and the factory is offered as
 * a service before the component starts; its own managers then join the same factory. Later calls
 * go to the factory or to the component's service.
 */
#include "Host.h"

#include <string>

#include "ModelObject.h"
#include "ObjectFactory.h"
#include "Publisher.h"

namespace KVX::DMO {
namespace {

ObjectFactory& own(const ObjectFactoryPtr& factory) { return static_cast<ObjectFactory&>(*factory); }
Publisher& own(const PublisherPtr& publisher) { return static_cast<Publisher&>(*publisher); }

void addNeighbours(const ObjectFactoryPtr& factory) {
  using namespace Neighbours;
  for (const auto& classes : {partClasses(), connectionClasses(), eventClasses(), std::vector{modelClass()}})
    for (const NeighbourClass& each : classes) own(factory).addManager(createManager(factory, each));
}

}  // namespace

Host::Host(const std::filesystem::path& componentLibrary) : objectFactory_(new ObjectFactory) {
  try {
    start(componentLibrary);
  } catch (...) {
    // A constructor that throws runs no destructor, so whatever was already started is taken down
    // here.
    stop();
    throw;
  }
}

Host::~Host() { stop(); }

void Host::start(const std::filesystem::path& componentLibrary) {
  addNeighbours(objectFactory_);
  publisher_ = PublisherPtr(new Publisher(componentLibrary));
  own(publisher_).provide(kObjectFactoryService, objectFactory_);

  service_ = own(publisher_).startComponent();
  for (const UnicodeString& className : service_->getAdaptedTypes())
    own(objectFactory_).addManager(service_->getManager(className));
  service_->setFallbackFactory(objectFactory_);
}

void Host::stop() noexcept {
  // Models close first, while the component is still there to serve their objects; its factories
  // are orphaned last. After a failed start the publisher may be null.
  own(objectFactory_).shutDown();
  if (const auto cleanup = optionalCast<KVXIObjectCleanupInterface>(service_)) ignore(cleanup->cleanup());
  if (publisher_) own(publisher_).shutDown();
}

ModelPtr Host::createModel(const UnicodeString& name) { return own(objectFactory_).createModel(name); }
void Host::closeModel(const ModelPtr& model) {
  own(objectFactory_).closeModel(PersistentModel(model->getCoreObject()));
}

ManagerPtr Host::managerWithInterface(std::string_view interfaceName) const {
  // Searches in the order of the adapted types, and the first match wins.
  for (const UnicodeString& className : service_->getAdaptedTypes()) {
    ManagerPtr candidate = service_->getManager(className);
    if (candidate->getManagerInterfaceName() == fromUtf8(interfaceName)) return candidate;
  }
  raiseUserException("The component has no manager with the interface " + std::string(interfaceName) + ".");
}

}  // namespace KVX::DMO
