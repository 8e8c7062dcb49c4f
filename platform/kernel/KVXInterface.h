// The root of all interfaces. An interface names its base and its dotted name once:
//
//   class IDMOPartInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOPart"> { ... };
//
// Interfaces have one base and no virtual destructor, so their virtual tables hold exactly the declared operations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "KVXUUID.h"
#include "KernelExport.h"

namespace KVX {

/// The answers of `getInterface` that have a name. Every answer but `kInterfaceFound` is a failure.
inline constexpr std::int32_t kInterfaceFound = 0;
inline constexpr std::int32_t kNoSuchInterface = 1;

/// What `releaseReference` hands back with the last reference: the released object itself, which the releasing side
/// finishes with `dispose`, so that no code of the object's own library is still running when that library's last
/// object goes. `dispose` comes after the object's root operations and those on its count, so that hosts find it in
/// the same place in every object.
class KVXIDisposable {
 public:
  virtual void addReference() = 0;
  virtual void releaseReference(void** finished) = 0;
  virtual std::int32_t getInterface(const KVXUUID& id, void** out) = 0;
  virtual std::string getImplementationName() = 0;
  virtual std::int64_t getInstanceID() = 0;
  /// 0 once the object has been handed back.
  virtual std::int32_t getReferenceCount() = 0;
  /// Adds a reference unless the last one has gone.
  virtual bool addReferenceIfAlive() = 0;
  /// Negative, 0 or positive as the object has fewer than, exactly or more than `count` references.
  virtual std::int32_t compareReferenceCount(std::int32_t count) = 0;
  /// Called once, by whoever was handed the object.
  virtual void dispose() = 0;

 protected:
  ~KVXIDisposable() = default;
};

class KVXIServiceInterface {
 public:
  static constexpr std::string_view kName = "KVX.KVXIService";
  static constexpr KVXUUID kId = uuidOf(kName);

  virtual void addReference() = 0;
  /// Drops one reference. Always fills `finished`: with null, or with the `KVXIDisposable` to dispose of.
  virtual void releaseReference(void** finished) = 0;
  /// Stores the `KVXIServiceInterface` of the interface `id` in `out`. Adds no reference.
  virtual std::int32_t getInterface(const KVXUUID& id, void** out) = 0;
  virtual std::string getImplementationName() = 0;
  /// Tells the object from all others that are alive.
  virtual std::int64_t getInstanceID() = 0;

 protected:
  ~KVXIServiceInterface() = default;
};

template <class Base, DottedName Name>
class Extends : public Base {
 public:
  using BaseInterface = Base;
  static constexpr std::string_view kName = Name.view();
  static constexpr KVXUUID kId = uuidOf(kName);

 protected:
  ~Extends() = default;
};

/// Answers `getInterface` with `part` if `id` names `Interface` or one of its bases below the root.
template <class Interface>
bool offerInterface(std::type_identity_t<Interface>* part, const KVXUUID& id, void** out) {
  if constexpr (std::is_same_v<Interface, KVXIServiceInterface>) {
    return false;
  } else {
    if (id != Interface::kId) return offerInterface<typename Interface::BaseInterface>(part, id, out);
    *out = static_cast<KVXIServiceInterface*>(part);
    return true;
  }
}

/// Names the interface that a pointer is typed as.
struct KVXInterfaceInfo {
  std::string name;
  KVXUUID id;
  /// The pointer that carries an owned record deletes it.
  bool owned = false;
};

/// The one record of an interface. The kernel keeps it until the process ends, so it outlives the library that asks.
KVX_KERNEL_API const KVXInterfaceInfo* internInterfaceInfo(std::string_view name);

}  // namespace KVX
