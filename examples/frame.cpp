// Takes a small model from its parts to what a solver needs: a frame with a bolted bracket at each end, and a cover
// that is glued on but that nobody has meshed yet.
#include <iomanip>
#include <iostream>
#include <string>

#include "Host.h"
#include "Neighbours.h"
#include "TelvorInterfaces.h"

using namespace KVX;
using namespace KVX::DMO;
using namespace KVX::DMO::Neighbours;

namespace {

// Prints an instance, then its children two spaces deeper. Indent and name are joined before
// setw(16) pads them, so the positions line up at every depth as long as the two fit in 16
// characters.
void printTree(const InstancePtr& instance, const std::string& indent) {
  TransformationMatrix place;
  instance->getGlobalTransformation(place);
  std::cout << std::left << std::setw(16) << indent + toUtf8(instance->getName()) << " at (" << place[3] << ", "
            << place[7] << ", " << place[11] << ")\n";
  for (const InstancePtr& child : instance->getChildInstances()) printTree(child, indent + "  ");
}

// The two range lists run in step: index i is the same part in both, so the size of the node list
// bounds the loop for the elements as well.
void printRanges(const char* title, const AssemblyRepPtr& rep) {
  IdRanges nodes;
  IdRanges elements;
  rep->getPartIdRanges(nodes, elements);
  std::cout << '\n' << title << (rep->hasPartIdConflicts(true) ? " (they clash)\n" : " (no clashes)\n");
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::cout << "  " << std::setw(6) << toUtf8(nodes[i].partName) << "nodes " << nodes[i].minId << '-'
              << nodes[i].maxId << ", elements " << elements[i].minId << '-' << elements[i].maxId << '\n';
  }
}

void run() {
  // Declared first, so that it is destroyed last, after the pointers to its objects below.
  Host host(TELVOR_LIBRARY);
  const ModelPtr model = host.createModel(u"Demo");
  const auto assemblies = host.manager<IDMOAssemblyManagerInterface>();
  const auto representations = host.manager<IDMOAssemblyRepManagerInterface>();

  // Each part is meshed on its own, so each numbers its nodes and elements from 1.
  const MeshedPart beam = addMeshedPart(model, u"Beam", {idRange(1, 500), idRange(1, 320)});
  // Its nodes 1-150 and elements 1-90 lie inside the beam's 1-500 and 1-320, the kind of overlap
  // that is resolved further down.
  const MeshedPart plate = addMeshedPart(model, u"Plate", {idRange(1, 150), idRange(1, 90)});
  const MeshedPart bolt = addMeshedPart(model, u"Bolt", {idRange(1, 100), idRange(1, 40)});
  const PartPtr cover = addPart(model, u"Cover");

  // Places a master in the representation's assembly, and enters what stands for it.
  const auto place = [&](const AssemblyRepPtr& rep, const char16_t* name, const ObjectPtr& master,
                         const ObjectPtr& representation, const Point3& origin, const Matrix3& rotation = kNoRotation) {
    // The assembly is taken from the representation, so the instance and its entry cannot end up
    // in different assemblies.
    const AssemblyPtr assembly(rep->getParent());
    InstancePtr instance = assembly->createInstanceNamed(name, master, addCoordSystem(model, origin, rotation)).at(0);
    rep->addEntry(instance, representation);
    return instance;
  };

  const AssemblyPtr frame = assemblies->create(u"Frame", model);
  const AssemblyPtr bracket = assemblies->create(u"Bracket", model);
  const AssemblyRepPtr frameRep = representations->create(u"Static", frame);
  const AssemblyRepPtr bracketRep = representations->create(u"Solid", bracket);
  place(bracketRep, u"Plate", plate.part, plate.rep, {0, 0, 0});
  place(bracketRep, u"Bolt", bolt.part, bolt.rep, {20, 15, 5});

  const InstancePtr beamInstance = place(frameRep, u"Beam", beam.part, beam.rep, {0, 0, 0});
  const InstancePtr coverInstance = place(frameRep, u"Cover", cover, addFEPartRep(cover), {400, 0, 60});
  place(frameRep, u"Left", bracket, bracketRep, {50, 0, 40});
  // The rotation is a half turn about z. The bolt at (20, 15, 5) in the bracket therefore lands at
  // (930, -15, 45) here, and at (70, 15, 45) in the left one.
  place(frameRep, u"Right", bracket, bracketRep, {950, 0, 40}, {-1, 0, 0, 0, -1, 0, 0, 0, 1});

  const InteractionPtr glue = addInteraction(model, u"Glue");
  // Each side pairs a placed instance with a region on its master, which is why these two
  // instances were kept.
  const GlueSide onBeam{{beamInstance}, {addRegion(beam.part, {.content = {1, 2}})}};
  const GlueSide onCover{{coverInstance}, {addRegion(cover, {.content = {1}})}};
  place(frameRep, u"Glue", glue, addGlue(glue, u"Cover to beam", {{onBeam, onCover}}), {400, 0, 50});

  std::cout << "The instance tree\n";
  printTree(frame->getAllInstances().at(0), "  ");

  std::cout << "\nPruning\n";
  // Runs before the ranges are read, so the printed ranges, the resolving and the solver's entries
  // concern what is left.
  frameRep->removeBadEntries(true);

  printRanges("IDs before resolving", frameRep);
  IdRanges movedNodes;
  IdRanges movedElements;
  frameRep->resolveAllIdConflicts(movedNodes, movedElements);
  printRanges("IDs after resolving", frameRep);

  const ComputationalRepPtr solver =
      host.manager<IDMOComputationalAssemblyRepManagerInterface>()->create(u"Run", frame);
  solver->setFullAssemblyRep(frameRep);
  solver->setPartName(u"Frame");
  solver->setReduceNumModes(12);
  for (const AssemblyRepEntry& entry : frameRep->getEntries()) solver->addEntryPartNames(entry.instance->getName());

  const ComputationalDataPtr record =
      host.manager<IDMOComputationalAssemblyDataManagerInterface>()->create(u"Record", frame);
  // Reaches the representation through frameRep, not solver, so it relies on setFullAssemblyRep
  // having joined the two. The settings come first so that the copy can include them.
  record->cloneFrom(frameRep->getComputationalAssemblyRep());
  std::cout << "\nThe solver's record\n  " << toUtf8(record->getPartName()) << ", " << record->getReduceNumModes()
            << " modes, entries:";
  for (const UnicodeString& name : record->getEntryPartNames()) std::cout << ' ' << toUtf8(name);
  std::cout << '\n';
}

}  // namespace

int main() {
  try {
    run();
  } catch (const KVXException_24& error) {
    // Unwinding has destroyed the host by now, so the text must outlive it, as the destructor of
    // Host promises.
    std::cerr << error.what() << '\n';
    return 1;
  }
}
