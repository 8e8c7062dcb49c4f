/*
 * Exports one C function, `somethingElse`, that just returns 0.
 */
#include "KernelExport.h"

extern "C" KVX_EXPORT int somethingElse() { return 0; }
