// A readable description of all that a model holds, by which two models built by the same calls can be compared:
//
//   EXPECT_EQ(snapshotOf(disturbed.model), snapshotOf(undisturbed.model));
//
// One line per object of the model's tree, indented below its parent, in the order of the children. Objects are named
// by their path of names, so the description holds no GUID, key, revision or directory of the model, and a
// difference shows where it lies.
#pragma once

#include <string>

#include "TelvorInterfaces.h"

namespace KVX::DMO {

/// Each object's type, class, name and flags, and what it holds: an instance its master, a coordinate system its
/// placement, an assembly representation its entries, a mesh its IDs, a dynamic object its attributes and
/// references, a blob its description, and any object its referrers and, once wrapped, its state and the objects
/// downstream of it. Then the model's global IDs.
std::string snapshotOf(const ModelPtr& model);

}  // namespace KVX::DMO
