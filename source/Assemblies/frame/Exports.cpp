// The library's three exported functions. `exports.map` keeps every other symbol local.
#include <string>

#include "frame/ComponentInfo.h"
#include "frame/TelvorFactory.h"

#define TELVOR_API extern "C" KVX_EXPORT

/// Publishes the component's factory, which from then on is the framework's.
TELVOR_API int KVX_Comp_Init(const KVX::PublisherPtr& publisher) {
  new KVX::DMO::generated::TelvorFactory(publisher);
  return 0;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the key by value.
TELVOR_API std::string KVX_Comp_Info(std::string key) { return KVX::DMO::getComponentInfo(key); }

/// The component has no service versions to report.
TELVOR_API void KVX_Get_ServiceVersionTable(KVX::KVXSequence<std::string>& table) { table.clear(); }
