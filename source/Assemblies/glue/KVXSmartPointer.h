// Counted interface pointers, and the casts between them.
//
//   ObjectPtr master = instance->getMaster();
//   auto assembly = requiredCast<IDMOAssemblyInterface>(master);    // raises if it is not an assembly
//   if (auto part = optionalCast<IDMOPartInterface>(master)) ...    // empty if it is not a part
//
// Both casts give an empty pointer for an empty one. A pointer converts to one of a base interface without a cast.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "CastErrors.h"
#include "KVXInterface.h"
#include "KVXTypeCode.h"

namespace KVX {

template <class Interface>
const KVXInterfaceInfo* getInterfaceInfo() {
  static const KVXInterfaceInfo* const info = internInterfaceInfo(Interface::kName);
  return info;
}

/// The code of the type with this identifier, fetched once and held until the library is unloaded.
template <std::uint64_t Low, std::uint64_t High>
KVXTypeCode_24_8 cachedTypeCode() {
  static const KVXTypeCode_24_8 holder = [] {
    KVXTypeCode_24_8 code;
    getCachedTypeCodeInit_24_8(Low, High, code);
    return code;
  }();
  return holder;
}

template <class Interface>
KVXTypeCode_24_8 typeCodeOf() {
  return cachedTypeCode<Interface::kId.low, Interface::kId.high>();
}

/// Drops one reference to `service`, and finishes what the release hands back, once. Does nothing for null.
inline void releaseService(KVXIServiceInterface* service) noexcept {
  if (!service) return;
  void* finished = nullptr;
  service->releaseReference(&finished);
  if (finished) static_cast<KVXIDisposable*>(finished)->dispose();
}

/// A counted pointer to any interface, with the record of the interface that it is typed as.
/// The record never changes: assignments cast to it, also when they are made through a `KVXIService&`.
class KVXIService {
 public:
  KVXIService() : info_(getInterfaceInfo<KVXIServiceInterface>()) {}
  /// Adds a reference to `pointer`, which must be of the interface that `info` names.
  explicit KVXIService(KVXIServiceInterface* pointer,
                       const KVXInterfaceInfo* info = getInterfaceInfo<KVXIServiceInterface>())
      : pointer_(pointer), info_(info) {
    if (pointer_) pointer_->addReference();
  }
  KVXIService(const KVXIService& other) : KVXIService(other.pointer_) {}
  KVXIService(KVXIService&& other) noexcept : KVXIService(std::move(other), getInterfaceInfo<KVXIServiceInterface>()) {}

  /// A required cast. A failure leaves this pointer empty.
  KVXIService& operator=(const KVXIService& other) {
    setFromService(other.pointer_, true);
    return *this;
  }

  /// An optional cast.
  KVXIService& noThrowAssign(const KVXIService& other) {
    setFromService(other.pointer_, false);
    return *this;
  }

  ~KVXIService() {
    release(pointer_);
    if (info_->owned) [[unlikely]]
      delete info_;
  }

  void reset() { release(std::exchange(pointer_, nullptr)); }

  explicit operator bool() const { return pointer_ != nullptr; }
  KVXIServiceInterface* get() const { return pointer_; }
  /// Raises if the pointer is empty.
  KVXIServiceInterface* operator->() const {
    if (!pointer_) throwEmptyPointer(info_->name);
    return pointer_;
  }
  const KVXInterfaceInfo* getInfo() const { return info_; }

  /// Whether both point at the same interface of the same object.
  friend bool operator==(const KVXIService& left, const KVXIService& right) { return left.pointer_ == right.pointer_; }

 protected:
  KVXIService(KVXIService&& other, const KVXInterfaceInfo* info) noexcept
      : pointer_(std::exchange(other.pointer_, nullptr)), info_(info) {}

  /// Takes the new reference before it drops the old one, which may be all that keeps `pointer` alive.
  void share(KVXIServiceInterface* pointer) {
    if (pointer == pointer_) return;
    if (pointer) pointer->addReference();
    release(std::exchange(pointer_, pointer));
  }

  void take(KVXIService& other) noexcept { release(std::exchange(pointer_, std::exchange(other.pointer_, nullptr))); }

  void setFromService(KVXIServiceInterface* source, bool throwOnFailure) {
    void* found = nullptr;
    const std::int32_t answer = source ? source->getInterface(info_->id, &found) : kInterfaceFound;
    share(answer == kInterfaceFound ? static_cast<KVXIServiceInterface*>(found) : nullptr);
    if (answer != kInterfaceFound && throwOnFailure) throwCastFailure(info_->name, answer);
  }

 private:
  static void release(KVXIServiceInterface* pointer) noexcept { releaseService(pointer); }

  KVXIServiceInterface* pointer_ = nullptr;
  const KVXInterfaceInfo* info_;
};

template <class Interface>
class KVXSmartPointer : public KVXIService {
 public:
  KVXSmartPointer() : KVXSmartPointer(nullptr) {}
  KVXSmartPointer(std::nullptr_t) : KVXIService(nullptr, getInterfaceInfo<Interface>()) {}
  /// Adds a reference.
  explicit KVXSmartPointer(Interface* pointer) : KVXIService(pointer, getInterfaceInfo<Interface>()) {}
  /// A required cast.
  explicit KVXSmartPointer(const KVXIService& source) : KVXSmartPointer() { setFromService(source.get(), true); }

  /// Counting a reference cannot fail, and the record of the interface exists once a pointer of its type does.
  KVXSmartPointer(const KVXSmartPointer& other) noexcept : KVXSmartPointer(other.get()) {}
  KVXSmartPointer(KVXSmartPointer&& other) noexcept : KVXIService(std::move(other), getInterfaceInfo<Interface>()) {}

  template <std::derived_from<Interface> Derived>
  KVXSmartPointer(const KVXSmartPointer<Derived>& other) : KVXSmartPointer(other.get()) {}
  template <std::derived_from<Interface> Derived>
  KVXSmartPointer(KVXSmartPointer<Derived>&& other) noexcept
      : KVXIService(std::move(other), getInterfaceInfo<Interface>()) {}

  ~KVXSmartPointer() = default;

  KVXSmartPointer& operator=(const KVXSmartPointer& other) {
    share(other.get());
    return *this;
  }
  KVXSmartPointer& operator=(KVXSmartPointer&& other) noexcept {
    take(other);
    return *this;
  }
  /// A required cast, unless `other` is of a derived interface.
  template <std::derived_from<KVXIService> Other>
  KVXSmartPointer& operator=(const Other& other) {
    if constexpr (std::convertible_to<decltype(other.get()), Interface*>) {
      share(other.get());
    } else {
      KVXIService::operator=(other);
    }
    return *this;
  }

  Interface* get() const { return static_cast<Interface*>(KVXIService::get()); }
  /// Both raise if the pointer is empty.
  Interface* operator->() const { return static_cast<Interface*>(KVXIService::operator->()); }
  Interface& operator*() const { return *operator->(); }
};

/// A counted pointer that keeps no record of its interface, and so takes the room of one pointer, as suits what every
/// object of a kind holds. It gives a smart pointer where one is asked for.
template <class Interface>
class CountedPointer {
 public:
  CountedPointer() = default;
  explicit CountedPointer(Interface* pointer) { reset(pointer); }
  CountedPointer(CountedPointer&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  CountedPointer& operator=(CountedPointer&& other) noexcept {
    releaseService(std::exchange(pointer_, std::exchange(other.pointer_, nullptr)));
    return *this;
  }
  ~CountedPointer() { reset(); }

  Interface* get() const { return pointer_; }
  /// Raises if the pointer is empty.
  Interface* operator->() const {
    if (!pointer_) throwEmptyPointer(getInterfaceInfo<Interface>()->name);
    return pointer_;
  }
  explicit operator bool() const { return pointer_ != nullptr; }
  operator KVXSmartPointer<Interface>() const { return KVXSmartPointer<Interface>(pointer_); }

  /// Takes the new reference before it drops the old.
  void reset(Interface* pointer = nullptr) {
    if (pointer) pointer->addReference();
    releaseService(std::exchange(pointer_, pointer));
  }

 private:
  Interface* pointer_ = nullptr;
};

template <class Interface>
KVXSmartPointer<Interface> requiredCast(const KVXIService& source) {
  return KVXSmartPointer<Interface>(source);
}

template <class Interface>
KVXSmartPointer<Interface> optionalCast(const KVXIService& source) {
  KVXSmartPointer<Interface> result;
  result.noThrowAssign(source);
  return result;
}

/// A required cast that counts nothing: the answer is good while `source` is.
template <class Interface>
Interface& borrow(KVXIServiceInterface& source) {
  void* found = nullptr;
  const std::int32_t answer = source.getInterface(Interface::kId, &found);
  if (answer != kInterfaceFound) throwCastFailure(Interface::kName, answer);
  return static_cast<Interface&>(*static_cast<KVXIServiceInterface*>(found));
}

/// Raises if `source` is empty.
template <class Interface>
Interface& borrow(const KVXIService& source) {
  return borrow<Interface>(*source.operator->());
}

/// An optional cast that counts nothing: null for an empty pointer or a failed cast, else good while `source` is.
template <class Interface>
Interface* tryBorrow(const KVXIService& source) {
  void* found = nullptr;
  if (!source || source->getInterface(Interface::kId, &found) != kInterfaceFound) return nullptr;
  return static_cast<Interface*>(static_cast<KVXIServiceInterface*>(found));
}

/// False for an empty pointer.
template <class Interface>
bool implements(const KVXIService& source) {
  void* found = nullptr;
  return source && source->getInterface(Interface::kId, &found) == kInterfaceFound;
}

}  // namespace KVX
