// A running host with one model, and the few words in which the tests tell their stories.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Host.h"
#include "MemoryModel.h"
#include "Neighbours.h"
#include "PersistenceCalls.h"
#include "TelvorInterfaces.h"

U_NAMESPACE_BEGIN
void PrintTo(const UnicodeString& text, std::ostream* out);
U_NAMESPACE_END

namespace KVX::DMO {

using namespace Neighbours;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Lines = std::vector<std::string>;

/// The text of the framework exception that `action` raises, or "(no error)".
std::string errorOf(const std::function<void()>& action);
/// The code of the `DMOException` or `KVXSystemException_24` that `action` raises, or 0.
std::int32_t codeOf(const std::function<void()>& action);
/// What `action` writes to standard output.
Lines outputOf(const std::function<void()>& action);
Lines prefixed(const std::string& prefix, Lines lines);

inline constexpr std::int32_t kCastFailed = 2010000001;

/// A call of the persistence layer that failed, with its code.
struct Unreadable {
  std::int32_t code;
};

inline void raiseUnreadable(const KVXResult_24_8& result) {
  if (result.failed()) throw Unreadable{result.getCode()};
}

/// Reads from a persistent object as `read` does in the component, but raises `Unreadable`:
///   const PersistentObject master = readStored(instance, &IInstanceInterface::getDirectMaster);
inline constexpr PersistenceFW::CAEData::Reader<raiseUnreadable> readStored;

template <class Objects>
Lines namesOf(const Objects& objects) {
  Lines names;
  for (const auto& object : objects) names.push_back(toUtf8(object->getName()));
  return names;
}

Lines instanceNamesOf(const AssemblyRepEntries& entries);
/// The display tree below an object, such as "Frame.1(Bolt.1 Bracket.1(Plate.1))".
std::string treeOf(const ObjectPtr& top);
TransformationMatrix globalOf(const InstancePtr& instance);

/// A file that is deleted with this object.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& content);
  ~TemporaryFile() { std::filesystem::remove(path_); }
  UnicodeString name() const { return fromUtf8(path_.string()); }

 private:
  std::filesystem::path path_;
};

struct Workbench {
  AssemblyPtr assembly(const UnicodeString& name) const;
  PartPtr part(const UnicodeString& name) const { return addPart(model, name); }
  AssemblyRepPtr repOf(const AssemblyPtr& owner, const UnicodeString& name = u"Rep") const;
  ComputationalDataPtr dataIn(const ObjectPtr& parent, const UnicodeString& name = u"Data") const;
  ComputationalRepPtr computationalRepIn(const ObjectPtr& parent, const UnicodeString& name = u"Solver") const;

  /// The first place where the assembly is shown; for a new one, that is directly in the root.
  static InstancePtr top(const AssemblyPtr& shown) { return shown->getAllInstances().at(0); }
  /// Places `master` in `owner`, and returns its display instance under `top(owner)`.
  static InstancePtr place(const AssemblyPtr& owner, const ObjectPtr& master, const UnicodeString& name = {},
                           const ObjectPtr& coordSystem = {});
  /// Moves a new assembly's only instance into `owner`, so that it is shown only there.
  static InstancePtr nest(const AssemblyPtr& owner, const AssemblyPtr& inner);
  /// Places `master` in the representation's assembly and enters it.
  static InstancePtr enter(const AssemblyRepPtr& rep, const ObjectPtr& master, const ObjectPtr& representation,
                           const UnicodeString& name = {});
  static InstancePtr enter(const AssemblyRepPtr& rep, const MeshedPart& meshed) {
    return enter(rep, meshed.part, meshed.rep);
  }

  void erase(ObjectPtr object) const { model->deleteAnyObject(object, false); }
  /// Makes the `n`-th persistence call from now fail; see `Memory::failCall`.
  std::uint64_t failCall(std::uint64_t n) const;

  static constexpr std::int32_t kInjectedCode = 4711;

  Host host{TELVOR_LIBRARY};
  ModelPtr model = host.createModel(u"Model");
  AssemblyPtr root{model->getRootAssembly()};
};

struct OnHost : testing::Test, Workbench {};

}  // namespace KVX::DMO
