// Hosts and other components call the published operations by their place in the virtual table.
#include <array>
#include <bit>

#include "Fixture.h"
#include "KVXServiceAccess.h"

namespace KVX::DMO {
namespace {

/// In this platform's ABI a pointer to a virtual function holds its offset in the table, plus one.
template <class Operation>
std::size_t slotOf(Operation operation) {
  return std::bit_cast<std::array<std::size_t, 2>>(operation)[0] / sizeof(void*);
}

/// The first slot after the interface's last.
template <class Interface>
std::size_t slotCount() {
  struct Extended : Interface {
    virtual void next() = 0;
  };
  return slotOf(&Extended::next);
}

#define EXPECT_SLOTS(Interface, first, firstSlot, last, lastSlot) \
  EXPECT_EQ(slotOf(&Interface::first), firstSlot##U);             \
  EXPECT_EQ(slotOf(&Interface::last), lastSlot##U);               \
  EXPECT_EQ(slotCount<Interface>(), lastSlot##U + 1) << #Interface

TEST(Slots, OfObjects) {
  EXPECT_SLOTS(KVXIServiceInterface, addReference, 0, getInstanceID, 4);
  EXPECT_SLOTS(KVXIDisposable, addReference, 0, dispose, 8);
  EXPECT_SLOTS(IObjectRepairInterface, repairReference, 5, repairReferenceVArray, 7);
  EXPECT_SLOTS(IDMODependenciesInterface, addDownstreamNode, 8, printGraphWithNames, 38);
  EXPECT_SLOTS(IDMOObjectInterface, getName, 39, getRenderStyleSetFlag, 121);
  EXPECT_SLOTS(IDMOCoreObjectInterface, setDescription, 122, getDescription, 123);
  EXPECT_SLOTS(IDMODynamicObjectInterface, getContainer, 122, printAttributes2, 134);
  EXPECT_SLOTS(IDMOExtendedCoreObjectInterface, setDescription, 135, getDescription, 136);
  EXPECT_SLOTS(IDMOAssemblyInterface, isRootAssembly, 124, isImported, 168);
  EXPECT_SLOTS(IDMOAssemblyRepInterface, addEntry, 124, getAvailableMassContainers, 143);
  EXPECT_SLOTS(IDMOInstanceInterface, setCoordSystem, 124, bulkMoveInstancesToMe, 156);
  EXPECT_SLOTS(IDMOComputationalAssemblyDataInterface, setPartName, 135, clearValueOfDesignPartInstanceGUID, 267);
  EXPECT_SLOTS(IDMOComputationalAssemblyRepInterface, checkDescriptionIsSet, 137, getUpstreamRep, 329);
  EXPECT_SLOTS(IDMOObjectOperationInterface, updateBlobReferences, 5, updateBlobReferences, 5);
  EXPECT_SLOTS(IDMOInstanceChangeEntryInterface, getRevisionNumber, 5, getObjectType, 15);
}

TEST(Slots, OfManagersAndServices) {
  EXPECT_SLOTS(IDMOExtensionObjectManagerInterface, registerExtensionFactory, 5, getExtensionFactory, 7);
  EXPECT_SLOTS(IDMOObjectManagerInterface, getTypeIdentifier, 8, setModelCache, 19);
  EXPECT_SLOTS(IDMOAssemblyManagerInterface, create, 20, open, 22);
  EXPECT_SLOTS(IDMOAssemblyRepManagerInterface, create, 20, open, 22);
  EXPECT_SLOTS(IDMOComputationalAssemblyDataManagerInterface, create, 20, open, 22);
  EXPECT_SLOTS(IDMOComputationalAssemblyRepManagerInterface, create, 20, open, 22);
  EXPECT_SLOTS(IDMOInstanceManagerInterface, create, 20, quickwrap, 23);
  EXPECT_SLOTS(IDMOObjectServiceInterface, setFallbackFactory, 5, getDebug, 9);
  EXPECT_SLOTS(KVXIObjectCleanupInterface, cleanup, 5, cleanup, 5);
  EXPECT_SLOTS(KVXITypeProviderInterface, getTypes, 5, getTypes, 5);
  EXPECT_SLOTS(KVXIServiceInfoInterface, getBuildInfo, 5, getComponentName, 14);
  EXPECT_SLOTS(KVXIServiceAccess, getKVXIService, 8, setAggregationContext, 17);
  EXPECT_SLOTS(KVXIServiceFactoryInterface, getServiceInstance, 5, checkServiceUnpublish, 7);
}

}  // namespace
}  // namespace KVX::DMO
