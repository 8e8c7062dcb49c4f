/*
 * Exports component entry points whose initialisation returns 7 and whose version table stays as
 * passed.
 */
#include <string>

#include "KVXServiceInterfaces.h"

extern "C" {
KVX_EXPORT int KVX_Comp_Init(const KVX::PublisherPtr& /*publisher*/) { return 7; }
KVX_EXPORT std::string KVX_Comp_Info(std::string key) { return key; }
KVX_EXPORT void KVX_Get_ServiceVersionTable(KVX::KVXSequence<std::string>& /*table*/) {}
}
