// The ties that an assembly may use.
#include <unordered_set>
#include <utility>
#include <vector>

#include "assembly/Assembly.h"
#include "assembly/TieSearch.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

/// The parts that are placed in an assembly or, at any depth, in its sub-assemblies.
using Scope = std::unordered_set<GUIDDATA, GUIDHash>;

// Goes down level by level from `top`: parts enter the set by GUID, so a part placed several times
// counts once, and sub-assemblies go into the next level.
Scope scopeOf(const AssemblyPtr& top, const DMOObject& context, const TieSearch& search, const Trace& trace) {
  Scope scope;
  std::vector<AssemblyPtr> nextLevel{top};
  const auto visit = [&](const PersistentInstance& instance, const PersistentObject& master,
                         const UnicodeString& typeName) {
    // What is hidden is skipped before its type is looked at, so nothing below a hidden
    // sub-assembly enters the scope by this path.
    if (!fromModel.seesPlaced(*instance) || !fromModel.seesLinked(*master)) return;
    if (typeName == PersistentType::kPart) {
      const PartPtr part = context.wrapAnyObject<IDMOPartInterface>(master);
      scope.insert(part->getGUID());
      trace("Part ", part, " is in scope");
    } else if (typeName == PersistentType::kAssembly) {
      nextLevel.push_back(context.wrapAnyObject<IDMOAssemblyInterface>(master));
      trace("Assembly ", nextLevel.back(), " added to list of subassemblies");
    }
  };

  trace("begin loop over subassemblies to create list of parts in scope");
  while (!nextLevel.empty()) {
    // `std::exchange` empties `nextLevel` before the loop body runs, so `visit` can append to it
    // without disturbing the vector being walked. The search ends when a level adds no
    // sub-assembly.
    for (const AssemblyPtr& assembly : std::exchange(nextLevel, {})) {
      trace("get instances in Assembly ", assembly);
      search.forEachMaster(search.readInstances(assembly), visit);
    }
  }
  trace("end loop over subassemblies to create list of parts in scope");
  return scope;
}

/// Whether a tie's end counts: an end in the trash bin stands for no part.
bool isSeen(const ObjectPtr& end) { return end && fromModel.seesLinked(*end->getCoreObject()); }

ObjectPtr partOfInstance(const ObjectPtr& instance) {
  // An end that is not seen gives null, not an exception.
  return isSeen(instance) ? PartPtr(InstancePtr(instance)->getMaster()) : nullptr;
}

ObjectPtr partOfGeometry(const ObjectPtr& geometry) {
  // The part is two steps up: the geometry's parent is the body, and the body's parent is the
  // part.
  const ObjectPtr body = isSeen(geometry) ? geometry->getParent() : nullptr;
  return body ? PartPtr(body->getParent()) : nullptr;
}

ObjectPtr firstPartOf(IDMOTieConnectorInterface& connector) {
  // An instance wins over a geometry if the connector has both.
  if (connector.hasFirstInstance()) return partOfInstance(connector.getFirstInstance());
  return connector.hasFirstGeometry() ? partOfGeometry(connector.getFirstGeometry()) : nullptr;
}

IDMOObjectSequence secondPartsOf(IDMOTieConnectorInterface& connector) {
  if (connector.hasSecondInstances()) return transformed(connector.getSecondInstances(), partOfInstance);
  if (connector.hasSecondGeometries()) return transformed(connector.getSecondGeometries(), partOfGeometry);
  return {};
}

bool connectsPartsIn(const Scope& scope, const TieRepPtr& tie) {
  // A tie without a connector joins nothing and is left out.
  const TieConnectorPtr connector = tie->hasConnector() ? tie->getConnector() : nullptr;
  if (!connector) return false;
  const ObjectPtr first = firstPartOf(*connector);
  return connectsTwo(first, secondPartsOf(*connector),
                     [&](const ObjectPtr& part) { return scope.contains(part->getGUID()); });
}

}  // namespace

IDMOGeomTieConnectorRepSequence Assembly::getAvailableTies() {
  const Trace trace("Assembly::getAvailableTies, ", *this);
  TieSearch search(*this, trace, true);
  trace("start");
  const AssemblyPtr self(getServiceAccess()->getKVXIService());
  const Scope scope = scopeOf(self, *this, search, trace);

  // Ties found in the assembly itself are taken without a test, while those found above must
  // connect parts in scope.
  search.searchIn(self, [](const TieRepPtr&) { return true; });

  trace("begin walk up the display instance tree");
  // `getAllInstances` leaves out the trash bin, so `places[0]` is not a trashed place. Only this
  // first one is followed upwards. An assembly shown nowhere, such as the root, gets just the ties
  // found in itself.
  if (const IDMOInstanceSequence places = getAllInstances(); places.empty()) {
    trace("no instances of ", self, " found");
  } else {
    search.searchAbove(places[0], [&](const TieRepPtr& tie) { return connectsPartsIn(scope, tie); });
  }
  trace("end walk up the display instance tree");
  trace("stop");
  return search.found();
}

}  // namespace KVX::DMO
