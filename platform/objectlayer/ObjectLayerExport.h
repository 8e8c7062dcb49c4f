#pragma once

#include "KernelExport.h"

#ifdef DMO_BUILDING_OBJECT_LAYER
#define DMO_BASE_API KVX_EXPORT
#else
#define DMO_BASE_API KVX_IMPORT
#endif
