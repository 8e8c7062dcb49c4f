// The values that the object layer's interfaces speak in.
#pragma once

#include <array>
#include <cstdint>

#include "IModel.h"
#include "KVXServiceInterfaces.h"

namespace KVX::DMO {

using namespace PersistenceFW::CAEData;
using Util::Units::FloatValue;

/// How a manager came by the persistent object that it binds.
enum class ConstructOption : std::int32_t { Created = 0, Wrapped = 1, Opened = 2 };
enum class DMOObjectState : std::int32_t { UpToDate = 0, Stale = 1, Broken = 2 };
enum class DMOObjectUpdateMode : std::int32_t { Immediate = 0, Deferred = 1 };
/// Decides what an unnamed object is called.
enum class ObjectTypeGroup : std::int32_t { General = 0, Assembly = 1, Representation = 2 };

/// What a change entry says about the object that carries it.
enum class InstanceChangeType : std::int32_t {
  Moved = 0,
  Copied = 1,
  ChildRemoved = 2,
  DescendantChanged = 3,
  ChildAdded = 4,
  AncestorMoved = 5,
};

struct DMOObjectStateChanges {
  GUIDSequence objects;
  KVXSequence<DMOObjectState> states;
};

/// An object has one colour and transparency, and a visibility and render style for each view.
struct DisplayAttributes {
  std::uint32_t color = 0;
  std::uint8_t transparency = 0;
  std::uint8_t visibility = 0;
  std::uint8_t renderStyle = 0;
  bool colorSet = false;
  bool transparencySet = false;
  bool visibilitySet = false;
  bool renderStyleSet = false;

  friend bool operator==(const DisplayAttributes&, const DisplayAttributes&) = default;
};

struct ProjectSpecification {
  UnicodeString name;
};

struct ModelSpecification {
  UnicodeString name;
};

class KVXIInt32SetInterface : public Extends<KVXIServiceInterface, "KVX.KVXIInt32Set"> {};

class IDMOChangeEntryInterface;
class IDMOInstanceInterface;
class IDMOModelInterface;
class IDMOObjectFactoryInterface;
class IDMOObjectInterface;
class IDMOObjectManagerInterface;

using ChangeEntryPtr = KVXSmartPointer<IDMOChangeEntryInterface>;
using InstancePtr = KVXSmartPointer<IDMOInstanceInterface>;
using ManagerPtr = KVXSmartPointer<IDMOObjectManagerInterface>;
using ModelPtr = KVXSmartPointer<IDMOModelInterface>;
using ObjectFactoryPtr = KVXSmartPointer<IDMOObjectFactoryInterface>;
using ObjectPtr = KVXSmartPointer<IDMOObjectInterface>;

using IDMOChangeEntrySequence = KVXSequence<ChangeEntryPtr>;
using IDMOObjectSequence = KVXSequence<ObjectPtr>;

}  // namespace KVX::DMO
