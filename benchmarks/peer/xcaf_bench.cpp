// Times Open CASCADE XCAF on assembly-tree work. Usage: xcaf_bench N
// Prints "name count value": nanoseconds per item, or bytes for "memory".
//
// How to build it is in the README beside it.
#include <BRepPrimAPI_MakeBox.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFPrs_DocumentExplorer.hxx>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gp_Ax1.hxx>
#include <string>
#include <vector>

using Tool = XCAFDoc_ShapeTool;

// Exits with status 1 at the first failed check, so no later figure follows a wrong result;
// figures printed before it stay in the output.
static void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(1);
}

// Runs the work once and divides the whole time by count, so count must not be zero: main refuses
// N below 1 and deep passes a constant.
template <class F>
static void timed(const char* name, int count, F work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  std::printf("%s %d %.1f\n", name, count, spent.count() / count);
}

static double residentBytes() {
  std::ifstream in("/proc/self/smaps_rollup");  // exact, unlike statm
  std::string word;
  // The figure wanted follows its label. If the file or the label is missing, the stream has
  // failed by the end of the loop and the next check stops the run.
  while (in >> word && word != "Anonymous:") {
  }  // leaves out paged-in library code
  double kib = 0;
  require(bool(in >> kib), "read resident memory");
  return kib * 1024;
}

static gp_Trsf placement(int i) {
  gp_Trsf t;
  // The rotation goes first because SetRotation also overwrites the translation. For i = 8 the
  // axis is (1, 2, 4), the angle 0.18 and the translation (9, 5, 5).
  t.SetRotation(gp_Ax1(gp_Pnt(), gp_Dir(1, 2, 3 + i % 7)), 0.1 + 0.01 * i);
  t.SetTranslationPart(gp_Vec(1 + i, 2 + i % 5, 3 + i % 3));
  return t;
}

// A document holding one part; undo is off (the default).
struct Model {
  Handle(TDocStd_Document) doc;
  Handle(Tool) tool;
  TDF_Label part;

  Model() {
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
    tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    part = tool->AddShape(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), false);
  }

  TDF_Label add(const TDF_Label& owner, const TDF_Label& master, const gp_Trsf& t, const std::string& name) {
    const TDF_Label component = tool->AddComponent(owner, master, TopLoc_Location(t));
    TDataStd_Name::Set(component, name.c_str());
    return component;
  }
};

static void flat(int n) {
  std::vector<gp_Trsf> placements(n);  // inputs are made outside the measurements
  std::vector<std::string> names(n);
  std::vector<TDF_Label> components(n);
  for (int i = 0; i < n; ++i) {
    placements[i] = placement(i);
    names[i] = "c" + std::to_string(i);
  }
  Model m;
  const TDF_Label root = m.tool->NewShape();

  // Taken once the inputs, the part and the root exist, so the difference is growth during the
  // additions.
  const double before = residentBytes();
  timed("create", n, [&] {
    for (int i = 0; i < n; ++i) components[i] = m.add(root, m.part, placements[i], names[i]);
  });
  std::printf("memory %d %.1f\n", n, (residentBytes() - before) / n);
  require(Tool::NbComponents(root) == n, "all components added");

  timed("update_assemblies", n, [&] { m.tool->UpdateAssemblies(); });
  timed("remove", n, [&] {
    // Goes through the saved labels, not the root's children, which shrink as it runs.
    for (const TDF_Label& c : components) m.tool->RemoveComponent(c);
  });
  require(Tool::NbComponents(root) == 0, "all components removed");
}

// Counts leaves and reads every entry of their matrices (the last row is 0 0 0 1).
struct Tally {
  int leaves = 0;
  double sum = 0;
  // Summing uses each entry, so the reads cannot be optimised away, and gives deep a value to
  // compare.
  void take(const gp_Trsf& t) {
    ++leaves;
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 4; ++c) sum += t.Value(r, c);
  }
};

static void walk(const TDF_Label& master, const gp_Trsf& global, Tally& tally) {
  if (!Tool::IsAssembly(master)) return tally.take(global);
  for (TDF_ChildIterator it(master); it.More(); it.Next()) {
    TDF_Label child;
    // A component's own placement is applied before that of its owners, hence global on the left.
    // Children that refer to no shape are skipped.
    if (Tool::GetReferredShape(it.Value(), child))
      walk(child, global * Tool::GetLocation(it.Value()).Transformation(), tally);
  }
}

static void deep() {
  constexpr int depth = 5, fanOut = 10, leaves = 100000;
  Model m;
  TDF_Label top = m.part;
  // Builds from the part upwards, each owner holding the level below ten times. Five assemblies
  // with 50 components thus stand for 10^5 = 100000 leaves, the count that both walks must reach.
  for (int level = 0; level < depth; ++level) {
    const TDF_Label owner = m.tool->NewShape();
    for (int i = 0; i < fanOut; ++i) m.add(owner, top, placement(level * fanOut + i), "c" + std::to_string(i));
    top = owner;
  }

  Tally explored, composed;
  timed("global", leaves, [&] {
    const auto flags = XCAFPrs_DocumentExplorerFlags_OnlyLeafNodes | XCAFPrs_DocumentExplorerFlags_NoStyle;
    for (XCAFPrs_DocumentExplorer it(m.doc, flags); it.More(); it.Next())
      explored.take(it.Current().Location.Transformation());
  });
  timed("global_by_hand", leaves, [&] { walk(top, gp_Trsf(), composed); });
  require(explored.leaves == leaves && composed.leaves == leaves, "leaf count");
  require(std::abs(explored.sum - composed.sum) < 1e-9 * std::abs(composed.sum), "the two walks agree");
}

int main(int argc, char** argv) {
  // atoi gives 0 for text that is no number, so one check refuses that, a missing argument and
  // values below 1.
  const int n = argc == 2 ? std::atoi(argv[1]) : 0;
  require(n > 0, "usage: xcaf_bench N");
  Tool::SetAutoNaming(false);
  flat(n);
  deep();
}
