// The component's five managers. A parent, or an object to wrap, is a persistent object or its wrapper. An object has
// one wrapper, which `wrap` and `open` return if it exists. The order of the operations is fixed.
#pragma once

#include "IDMOAssembly.h"
#include "IDMOAssemblyRep.h"
#include "IDMOComputationalAssemblyData.h"
#include "IDMOComputationalAssemblyRep.h"
#include "IDMOObjectManager.h"

namespace KVX::DMO {

class IDMOAssemblyManagerInterface : public Extends<IDMOObjectManagerInterface, "KVX.DMO.IDMOAssemblyManager"> {
 public:
  /// The parent must be a model. Also places and shows the assembly in the model's root assembly.
  virtual AssemblyPtr create(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual AssemblyPtr wrap(const KVXIService& object) = 0;
  virtual AssemblyPtr open(const UnicodeString& name, const KVXIService& parent) = 0;
};

class IDMOAssemblyRepManagerInterface : public Extends<IDMOObjectManagerInterface, "KVX.DMO.IDMOAssemblyRepManager"> {
 public:
  /// The parent must be an assembly.
  virtual AssemblyRepPtr create(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual AssemblyRepPtr wrap(const KVXIService& object) = 0;
  virtual AssemblyRepPtr open(const UnicodeString& name, const KVXIService& parent) = 0;
};

class IDMOComputationalAssemblyDataManagerInterface
    : public Extends<IDMOObjectManagerInterface, "KVX.DMO.IDMOComputationalAssemblyDataManager"> {
 public:
  virtual ComputationalDataPtr create(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual ComputationalDataPtr wrap(const KVXIService& object) = 0;
  virtual ComputationalDataPtr open(const UnicodeString& name, const KVXIService& parent) = 0;
};

class IDMOComputationalAssemblyRepManagerInterface
    : public Extends<IDMOObjectManagerInterface, "KVX.DMO.IDMOComputationalAssemblyRepManager"> {
 public:
  /// An assembly representation finds those whose parent is its assembly.
  virtual ComputationalRepPtr create(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual ComputationalRepPtr wrap(const KVXIService& object) = 0;
  virtual ComputationalRepPtr open(const UnicodeString& name, const KVXIService& parent) = 0;
};

class IDMOInstanceManagerInterface : public Extends<IDMOObjectManagerInterface, "KVX.DMO.IDMOInstanceManager"> {
 public:
  /// Always raises: an assembly creates its instances.
  virtual InstancePtr create(const UnicodeString& name, const KVXIService& parent) = 0;
  /// Raises for an instance proper that has no wrapper yet; the next two do not.
  virtual InstancePtr wrap(const KVXIService& object) = 0;
  virtual InstancePtr open(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual InstancePtr quickwrap(const PersistentObject& object) = 0;
};

}  // namespace KVX::DMO
