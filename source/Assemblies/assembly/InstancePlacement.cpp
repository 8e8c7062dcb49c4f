// An instance's coordinate system and transformations.
#include <cstdint>
#include <limits>
#include <vector>

#include "assembly/Instance.h"
#include "assembly/Transformation.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

constexpr std::int32_t kNoCoordSystem = std::numeric_limits<std::int32_t>::max();

namespace {

/// What the instance's coordinate system holds; the identity if it has none. The placements are read with the calls
/// that a parent's and a coordinate system's wrappers make, and fail as they do.
TransformationMatrix placementOf(IInstanceInterface& instance) {
  const PersistentCoordSystem coordSystem = read(instance, &IInstanceInterface::getCoordSystem);
  if (!coordSystem) return kIdentity;
  const Matrix3 rotation = readAsWrapper(*coordSystem, &ICoordSystemInterface::getMatrix);
  const Point3 origin = readAsWrapper(*coordSystem, &ICoordSystemInterface::getOrigin);
  return transformationOf(rotation, origin);
}

}  // namespace

void Instance::setCoordSystem(const CoordSystemPtr& coordSystem) {
  if (!coordSystem) throwUserException(u"Coordinate system passed to Instance::setCoordSystem method cannot be NULL");
  check(persistent().setCoordSystem(coreOf<ICoordSystemInterface>(coordSystem)));
}

CoordSystemPtr Instance::getCoordSystem() {
  return wrapAnyObject<IDMOCoordSystemInterface>(read(persistent(), &IInstanceInterface::getCoordSystem));
}

bool Instance::hasCoordSystem() { return bool(getSpec().coordSystem); }

TransformationMatrix Instance::local() { return placementOf(persistent()); }

/// Visits the local transformations of the display instances above this one, nearest first. It reads them from the
/// persistent objects, as each parent's `getLocalTransformation` would, without wrapping a parent on the way. An
/// instance proper stands directly under its assembly, and so has none.
template <class Visit>
void Instance::forEachParentPlacement(Visit visit) {
  PersistentObject holder;
  for (IInstanceInterface* parent = parentInstanceOf(persistent(), holder); parent;
       parent = parentInstanceOf(*parent, holder))
    visit(placementOf(*parent));
}

TransformationMatrix Instance::global() {
  TransformationMatrix product = local();
  forEachParentPlacement(
      [&](const TransformationMatrix& parent) { product = multiplyTransformations(parent, product); });
  return product;
}

TransformationMatrix Instance::relativeTo(const InstancePtr& other) {
  if (!other) throwUserException(u"Cannot get transformation of a NULL Instance.");
  const TransformationMatrix own = global();
  TransformationMatrix frame;
  other->getGlobalTransformation(frame);
  return multiplyTransformations(invertTransformation(frame), own);
}

void Instance::setLocalTransformation(const TransformationMatrix& matrix) {
  const CoordSystemPtr coordSystem = getCoordSystem();
  if (!coordSystem) throwDMOExceptionFromResult(KVXResult_24_8(kNoCoordSystem));
  coordSystem->setMatrix(rotationOf(matrix));
  coordSystem->setOrigin(translationOf(matrix));
}

void Instance::setGlobalTransformation(const TransformationMatrix& matrix) {
  std::vector<TransformationMatrix> parents;
  forEachParentPlacement([&](const TransformationMatrix& parent) { parents.push_back(parent); });
  // As for the local one, the bottom row is that of every placement, whatever the matrix holds there.
  TransformationMatrix placement = transformationOf(rotationOf(matrix), translationOf(matrix));
  for (auto parent = parents.rbegin(); parent != parents.rend(); ++parent)
    placement = multiplyTransformations(invertTransformation(*parent), placement);
  setLocalTransformation(placement);
}

bool Instance::isRotatedLocally() { return rotates(local()); }
bool Instance::isRotated() { return rotates(global()); }
bool Instance::isRotatedRelativeTo(const InstancePtr& other) { return rotates(relativeTo(other)); }
bool Instance::isTranslatedLocally() { return translates(local()); }
bool Instance::isTranslated() { return translates(global()); }
bool Instance::isTranslatedRelativeTo(const InstancePtr& other) { return translates(relativeTo(other)); }
bool Instance::isMovedLocally() { return moves(local()); }
bool Instance::isMoved() { return moves(global()); }
bool Instance::isMovedRelativeTo(const InstancePtr& other) { return moves(relativeTo(other)); }

}  // namespace KVX::DMO
