// The twelve ties: each has a name, an implementation class and the interfaces that it publishes.
#pragma once

#include "IDMOAssemblyForwarders.h"
#include "IDMOAssemblyRepForwarders.h"
#include "IDMOComputationalAssemblyDataForwarders.h"
#include "IDMOComputationalAssemblyRepForwarders.h"
#include "IDMOInstanceForwarders.h"
#include "IDMOManagersForwarders.h"
#include "IDMOObjectForwarders.h"
#include "IDMOObjectManagerForwarders.h"
#include "InstanceChangeEntry.h"
#include "KVXServiceInterfacesForwarders.h"
#include "assembly/Assembly.h"
#include "assembly/AssemblyManager.h"
#include "assembly/Instance.h"
#include "assembly/InstanceManager.h"
#include "assemblyrep/AssemblyRep.h"
#include "assemblyrep/AssemblyRepManager.h"
#include "computational/ComputationalAssemblyData.h"
#include "computational/ComputationalAssemblyDataManager.h"
#include "computational/ComputationalAssemblyRep.h"
#include "computational/ComputationalAssemblyRepManager.h"
#include "frame/Telvor.h"
#include "generated/Tie.h"

namespace KVX::DMO::generated {

using AssemblyTie = Tie<"Assembly", Assembly, IDMOAssemblyInterface>;
using AssemblyRepTie = Tie<"AssemblyRep", AssemblyRep, IDMOAssemblyRepInterface>;
using InstanceTie = Tie<"Instance", Instance, IDMOInstanceInterface>;
using ComputationalAssemblyDataTie =
    Tie<"ComputationalAssemblyData", ComputationalAssemblyData, IDMOComputationalAssemblyDataInterface>;
using ComputationalAssemblyRepTie = Tie<"ComputationalAssemblyRep", ComputationalAssemblyRep,
                                        IDMOComputationalAssemblyRepInterface, IDMOObjectOperationInterface>;

using AssemblyManagerTie = Tie<"AssemblyManager", AssemblyManager, IDMOAssemblyManagerInterface>;
using AssemblyRepManagerTie = Tie<"AssemblyRepManager", AssemblyRepManager, IDMOAssemblyRepManagerInterface>;
using InstanceManagerTie = Tie<"InstanceManager", InstanceManager, IDMOInstanceManagerInterface>;
using ComputationalAssemblyDataManagerTie = Tie<"ComputationalAssemblyDataManager", ComputationalAssemblyDataManager,
                                                IDMOComputationalAssemblyDataManagerInterface>;
using ComputationalAssemblyRepManagerTie = Tie<"ComputationalAssemblyRepManager", ComputationalAssemblyRepManager,
                                               IDMOComputationalAssemblyRepManagerInterface>;

using InstanceChangeEntryTie = Tie<"InstanceChangeEntry", InstanceChangeEntry, IDMOInstanceChangeEntryInterface>;

class TelvorTie final : public Tie<"Telvor", Telvor, IDMOObjectServiceInterface, KVXIObjectCleanupInterface> {
 public:
  explicit TelvorTie(KVXIFactoryAccess* factoryAccess) : Tie(factoryAccess, true) { ignore(trackObject()); }
};

}  // namespace KVX::DMO::generated
