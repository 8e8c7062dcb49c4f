// How deep a chain of assemblies can be before placing its top runs out of stack.
//
//   chain_depth 2000
//
// builds Level 1, holding Level 2, holding Level 3, and so on down to Level 2000, each shown only inside the one above,
// and then places Level 1 in the root assembly once more, which builds a tree of display instances as deep as the
// chain. It prints "placed 2000 levels" if that worked; a chain too deep for the stack ends the program with a stack
// overflow instead. Built against an installed copy by the CMakeLists.txt beside it; measure.sh finds the deepest
// chain that each stack size allows.
#include <cstdio>
#include <cstdlib>

#include "Host.h"
#include "TelvorInterfaces.h"

using namespace KVX;
using namespace KVX::DMO;

int main(int argc, char** argv) {
  const long levels = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  if (levels < 1) {
    std::fprintf(stderr, "Usage: chain_depth LEVELS\n");
    return 2;
  }
  Host host(TELVOR_LIBRARY);
  const auto assemblies = host.manager<IDMOAssemblyManagerInterface>();
  const ModelPtr model = host.createModel(u"Chain");
  // Built from the bottom up: each new level takes the one below out of the root assembly, where it was placed when
  // it was made, so that each level is shown once.
  AssemblyPtr top = assemblies->create(u"Level", model);
  for (long level = 1; level < levels; ++level) {
    const AssemblyPtr above = assemblies->create(u"Level", model);
    top->getAllInstances().at(0)->moveTo(above->getAllInstances().at(0));
    top = above;
  }
  AssemblyPtr(model->getRootAssembly())->createInstanceNamed(u"Again", top, {});
  std::printf("placed %ld levels\n", levels);
}
