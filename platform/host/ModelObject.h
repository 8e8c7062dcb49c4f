#pragma once

#include "Neighbour.h"

namespace KVX::DMO::Neighbours {

/// The class of a model's wrapper, which is also the model's name manager and keeps its links.
NeighbourClass modelClass();

}  // namespace KVX::DMO::Neighbours
