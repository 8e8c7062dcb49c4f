/*
 * Starts the component through its exported functions and keeps the services and factories it
 * publishes. The component receives this publisher while it initialises and must have published
 * its own service by the time that call returns. Services are then handed out by name, from the
 * stored instances first and the factories second.
 */
#include "Publisher.h"

#include <utility>

namespace KVX::DMO {

KVXIService Publisher::startComponent() {
  const auto initialise = library_.function<int(const PublisherPtr&)>("KVX_Comp_Init");
  const auto information = library_.function<std::string(std::string)>("KVX_Comp_Info");
  // The result is dropped: the lookup only makes sure that the export exists. All three lookups
  // precede the first call, so a library lacking one is never initialised.
  library_.function<void(KVXSequence<std::string>&)>("KVX_Get_ServiceVersionTable");

  std::string reason;
  try {
    const std::string name = information("Name");
    if (const int answer = initialise(PublisherPtr(this)); answer != 0) {
      reason = "KVX_Comp_Init returned " + std::to_string(answer) + ".";
    } else if (KVXIService service = getService(name, {})) {
      return service;
    } else {
      reason = "It did not publish the service " + name + ".";
    }
  } catch (const KVXException_24& error) {
    reason = error.what();
  }
  raiseSystemException(kInitialisationFailed,
                       "The component " + library_.path().string() + " failed to initialise. " + reason);
}

void Publisher::shutDown() {
  services_.clear();
  // The list is emptied first, so a factory that withdraws itself while being orphaned does not
  // disturb the loop.
  for (const Published& each : std::exchange(factories_, {})) each.factory->orphanFactory();
}

KVXIService Publisher::getService(const std::string& name, const std::string& /*option*/) {
  if (const auto known = services_.find(name); known != services_.end()) return known->second;
  for (const Published& each : factories_) {
    if (each.description.name != name) continue;
    KVXIService service = each.factory->getServiceInstance();
    // A shared service is stored, so later requests get the same instance; others ask the factory
    // each time.
    if (each.description.shared) provide(name, service);
    return service;
  }
  return {};
}

void Publisher::publish(const ServiceDescription& description, KVXIServiceFactoryInterface& factory) {
  factories_.push_back({description, {}});
  factories_.back().factory = ServiceFactoryPtr(&factory);
}

void Publisher::withdraw(KVXIServiceFactoryInterface& factory) {
  std::erase_if(factories_, [&](const Published& each) { return each.factory.get() == &factory; });
}

}  // namespace KVX::DMO
