/*
 * Provides what the tests share: ways to run an action and capture its error, code or output, ways
 * to turn listings and trees into comparable text, and a workbench that builds objects. The
 * workbench creates assemblies, representations and computational data through the managers of its
 * host. Instances are created by their owning assembly below its top instance, and entering a part
 * first places it there and then adds the entry. Calls can be made to fail through the persistence
 * layer underneath, which lets tests stop an operation midway.
 */
#include "Fixture.h"

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// UnicodeString. The ICU macros open that namespace whatever its versioned name is.
U_NAMESPACE_BEGIN
void PrintTo(const UnicodeString& text, std::ostream* out) { *out << '"' << KVX::toUtf8(text) << '"'; }
U_NAMESPACE_END

namespace KVX::DMO {

// Gives the message of a KVXException_24, or "(no error)", which tests compare literally.
// Exceptions of other types pass through to the caller.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const KVXException_24& error) {
    return error.what();
  }
  return "(no error)";
}

// Returns 0 when nothing is raised, so an expected code must differ from 0. Only the two types
// that carry a code are caught.
std::int32_t codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DMOException& error) {
    return error.getCode();
  } catch (const KVXSystemException_24& error) {
    return error.getCode();
  }
  return 0;
}

Lines outputOf(const std::function<void()>& action) {
  // The destructor puts the old buffer back even if the action throws; otherwise std::cout would
  // go on writing to a stream that no longer exists.
  struct Redirection {
    ~Redirection() { std::cout.rdbuf(original); }
    std::stringstream captured;
    // Must follow captured, whose buffer it installs. rdbuf returns the former buffer, which is
    // kept for the destructor.
    std::streambuf* original = std::cout.rdbuf(captured.rdbuf());
  } redirection;

  action();
  Lines lines;
  for (std::string line; std::getline(redirection.captured, line);) lines.push_back(line);
  return lines;
}

Lines prefixed(const std::string& prefix, Lines lines) {
  for (std::string& line : lines) line.insert(0, prefix);
  return lines;
}

Lines instanceNamesOf(const AssemblyRepEntries& entries) {
  return namesOf(transformed(entries, [](const AssemblyRepEntry& entry) { return entry.instance; }));
}

// Writes instances depth first, with children in brackets: a Frame.1 holding two Bolt.1 gives
// "Frame.1(Bolt.1 Bolt.1)". Without instances the text is empty, and no brackets are written.
std::string treeOf(const ObjectPtr& top) {
  std::string tree;
  for (const ObjectPtr& child : top->getChildrenByType(ClassName::kInstance)) {
    const std::string below = treeOf(child);
    tree.append(tree.empty() ? "" : " ").append(toUtf8(child->getName()));
    if (!below.empty()) tree.append("(").append(below).append(")");
  }
  return tree;
}

TransformationMatrix globalOf(const InstancePtr& instance) {
  TransformationMatrix matrix;
  instance->getGlobalTransformation(matrix);
  return matrix;
}

TemporaryFile::TemporaryFile(const std::string& content)
    : path_(std::filesystem::temp_directory_path() /
            ("telvor-test-" + std::to_string(std::random_device()()) + ".db")) {
  // The stream is a temporary closed at the end of this statement, so the content is written out
  // before a test opens the file.
  std::ofstream(path_) << content;
}

AssemblyPtr Workbench::assembly(const UnicodeString& name) const {
  return host.manager<IDMOAssemblyManagerInterface>()->create(name, model);
}

AssemblyRepPtr Workbench::repOf(const AssemblyPtr& owner, const UnicodeString& name) const {
  return host.manager<IDMOAssemblyRepManagerInterface>()->create(name, owner);
}

ComputationalDataPtr Workbench::dataIn(const ObjectPtr& parent, const UnicodeString& name) const {
  return host.manager<IDMOComputationalAssemblyDataManagerInterface>()->create(name, parent);
}

ComputationalRepPtr Workbench::computationalRepIn(const ObjectPtr& parent, const UnicodeString& name) const {
  return host.manager<IDMOComputationalAssemblyRepManagerInterface>()->create(name, parent);
}

InstancePtr Workbench::place(const AssemblyPtr& owner, const ObjectPtr& master, const UnicodeString& name,
                             const ObjectPtr& coordSystem) {
  return owner->createInstance(name, master, coordSystem, top(owner));
}

// Moves the top instance of inner below that of owner; it is not copied. The instance returned is
// that same one in its new place.
InstancePtr Workbench::nest(const AssemblyPtr& owner, const AssemblyPtr& inner) {
  InstancePtr display = top(inner);
  display->moveTo(top(owner));
  return display;
}

// The parent of rep must be an assembly, as it becomes the owner of the new instance.
InstancePtr Workbench::enter(const AssemblyRepPtr& rep, const ObjectPtr& master, const ObjectPtr& representation,
                             const UnicodeString& name) {
  InstancePtr instance = place(AssemblyPtr(rep->getParent()), master, name);
  rep->addEntry(instance, representation);
  return instance;
}

// Counts n from the next call on and fails that one with kInjectedCode; 0 switches the failure
// off.
std::uint64_t Workbench::failCall(std::uint64_t n) const {
  return PersistenceFW::Memory::failCall(PersistentModel(model->getCoreObject()), n, kInjectedCode);
}

}  // namespace KVX::DMO
