// All that a client of the component needs: the published interfaces and the exceptions.
#pragma once

#include "IDMOAssembly.h"
#include "IDMOAssemblyRep.h"
#include "IDMOComputationalAssemblyData.h"
#include "IDMOComputationalAssemblyRep.h"
#include "IDMOInstance.h"
#include "IDMOManagers.h"
#include "TelvorExceptions.h"
