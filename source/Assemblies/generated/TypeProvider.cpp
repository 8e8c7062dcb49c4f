#include "generated/TypeProvider.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "IDMOManagers.h"

namespace KVX::DMO::generated {
namespace {

/// A type that the component knows only by its identifier.
template <DottedName Name>
KVXTypeCode_24_8 scriptType() {
  constexpr KVXUUID kId = uuidOf(Name.view());
  return cachedTypeCode<kId.low, kId.high>();
}

struct Run {
  KVXTypeCode_24_8 (*typeCode)();
  std::size_t length = 1;
};

const Run kTypeList[]{
    // What the component publishes.
    {typeCodeOf<IDMOAssemblyInterface>},
    {typeCodeOf<IDMOAssemblyManagerInterface>},
    {typeCodeOf<IDMOAssemblyRepInterface>},
    {typeCodeOf<IDMOAssemblyRepManagerInterface>},
    {typeCodeOf<IDMOComputationalAssemblyDataInterface>},
    {typeCodeOf<IDMOComputationalAssemblyDataManagerInterface>},
    {typeCodeOf<IDMOComputationalAssemblyRepInterface>},
    {typeCodeOf<IDMOComputationalAssemblyRepManagerInterface>},
    {typeCodeOf<IDMOInstanceInterface>},
    {typeCodeOf<IDMOInstanceChangeEntryInterface>},
    {typeCodeOf<IDMOInstanceManagerInterface>},
    {typeCodeOf<IDMOObjectOperationInterface>},
    {typeCodeOf<IDMOObjectServiceInterface>},
    {typeCodeOf<KVXIObjectCleanupInterface>},
    {typeCodeOf<KVXITypeProviderInterface>},
    {getTC_KVX_KVXIService_24_8},
    {scriptType<"ScriptType01">},
    // What its operations take and return.
    {typeCodeOf<IDMOAssemblyInterface>, 3},
    {typeCodeOf<IDMOAssemblyRepInterface>, 3},
    {typeCodeOf<IDMOBoundaryEventInterface>},
    {scriptType<"ScriptType02">, 2},
    {typeCodeOf<IDMOCommunicatorInterface>, 2},
    {scriptType<"ScriptType03">, 4},
    {typeCodeOf<IDMOComputationalAssemblyDataInterface>, 3},
    {typeCodeOf<IDMOComputationalAssemblyRepInterface>, 5},
    {typeCodeOf<IDMOConnectionContainerInterface>},
    {scriptType<"ScriptType04">},
    {typeCodeOf<IDMOCoordSystemInterface>, 4},
    {scriptType<"ScriptType05">, 2},
    {typeCodeOf<IDMOGeometryInterface>, 2},
    {scriptType<"ScriptType06">, 2},
    {typeCodeOf<IDMOGlueRepInterface>},
    {scriptType<"ScriptType07">, 2},
    {typeCodeOf<IDMOInstanceInterface>, 11},
    {scriptType<"ScriptType08">, 10},
    {typeCodeOf<IDMOLoadEventInterface>},
    {scriptType<"ScriptType09">, 2},
    {typeCodeOf<IDMOMeshPartInterface>},
    {scriptType<"ScriptType10">},
    {scriptType<"ScriptType11">},
    {typeCodeOf<IDMONonStructuralMassContainerInterface>},
    {typeCodeOf<IDMOObjectInterface>, 14},
    {scriptType<"ScriptType12">, 5},
    {scriptType<"ScriptType13">},
    {typeCodeOf<IDMOPlaneInterface>},
    {scriptType<"ScriptType14">},
    {typeCodeOf<IDMOSensorInterface>, 2},
    {scriptType<"ScriptType15">},
    {typeCodeOf<IDMOValidationContainerInterface>},
    {scriptType<"ScriptType16">, 2},
    {scriptType<"ScriptType17">},
    {scriptType<"ScriptType18">, 4},
    {scriptType<"ScriptType19">, 2},
    {scriptType<"ScriptType20">},
    {scriptType<"ScriptType21">},
    {scriptType<"ScriptType22">, 26},
    {scriptType<"ScriptType23">, 47},
    {typeCodeOf<IBlobInterface>, 2},
    {typeCodeOf<IPersistentObjectInterface>},
    {getTC_KVX_KVXIService_24_8, 16},
    {getTC_KVX_KVXUInt64Sequence_24_8, 4},
    {getTC_KVX_KVXUStringSequence_24_8, 13},
    {scriptType<"ScriptType24">, 8},
};

}  // namespace

void TypeProvider::getTypes(KVXSequence<KVXTypeCode_24_8>& types) {
  std::vector<KVXTypeCode_24_8> list;
  for (const Run& run : kTypeList) list.insert(list.end(), run.length, run.typeCode());
  types = KVXSequence(std::move(list));
}

}  // namespace KVX::DMO::generated
