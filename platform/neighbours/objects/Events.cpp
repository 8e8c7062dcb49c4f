#include "IDMOEventsForwarders.h"
#include "Neighbour.h"
#include "Neighbours.h"

namespace KVX::DMO::Neighbours {
namespace {

const UnicodeString kCommunicatorClass = u"CompPart::Communicator";

template <class Interface>
KVXSmartPointer<Interface> addEventOn(const ObjectPtr& target, const UnicodeString& className,
                                      const UnicodeString& name) {
  KVXSmartPointer<Interface> event = add<Interface>(target->getModel(), className, name);
  check(target->getCoreObject()->addReferrer(event->getCoreObject(), 0));
  return event;
}

template <class Interface>
NeighbourClass plainClass(const UnicodeString& className) {
  return NeighbourClass::of<DynamicNeighbour, Interface>(className, PersistentType::kGenericContainer);
}

}  // namespace

std::vector<NeighbourClass> eventClasses() {
  return {
      plainClass<IDMOApplyAssemblyLoadInterface>(ClassName::kApplyAssemblyLoad),
      plainClass<IDMOModelLoadEventInterface>(ClassName::kModelLoadEvent),
      plainClass<IDMOModelConstraintEventInterface>(ClassName::kModelConstraintEvent),
      plainClass<IDMOValidationContainerInterface>(ClassName::kValidationContainer),
      plainClass<IDMOCommunicatorInterface>(kCommunicatorClass),
  };
}

LoadEventPtr addAssemblyLoad(const ObjectPtr& owner, const UnicodeString& name) {
  return add<IDMOLoadEventInterface>(owner, ClassName::kApplyAssemblyLoad, name);
}

LoadEventPtr addLoad(const ObjectPtr& target, const UnicodeString& name) {
  return addEventOn<IDMOLoadEventInterface>(target, ClassName::kModelLoadEvent, name);
}

BoundaryEventPtr addConstraint(const ObjectPtr& target, const UnicodeString& name) {
  return addEventOn<IDMOBoundaryEventInterface>(target, ClassName::kModelConstraintEvent, name);
}

CommunicatorPtr addCommunicator(const ModelPtr& model, const UnicodeString& name) {
  return add<IDMOCommunicatorInterface>(model, kCommunicatorClass, name);
}

void addToWorkingSet(const ObjectPtr& object) {
  check(object->getCoreObject()->setFlag(PersistentFlag::WorkingSet, true));
}

}  // namespace KVX::DMO::Neighbours
