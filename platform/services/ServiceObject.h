// A counted object that implements some interfaces directly. Lookup and counting follow from the list:
//
//   class Lock final : public ServiceObject<"KVX.Host:Lock", IScopedLockInterface> { ... };
//   KVXSmartPointer<IScopedLockInterface> lock(new Lock(...));
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "KVXSmartPointer.h"

namespace KVX {

/// Starts at 0: the first smart pointer takes the first reference.
class ReferenceCount {
 public:
  void add() { count_.fetch_add(1, std::memory_order_relaxed); }

  /// Adds a reference unless the last one has gone.
  bool addIfAlive() {
    std::int32_t seen = get();
    while (seen > 0 && !count_.compare_exchange_weak(seen, seen + 1)) {
    }
    return seen > 0;
  }

  /// Answers `releaseReference` for `object`.
  void release(KVXIDisposable* object, void** finished) {
    *finished = count_.fetch_sub(1, std::memory_order_acq_rel) == 1 ? object : nullptr;
  }

  std::int32_t get() const { return count_.load(std::memory_order_relaxed); }
  std::int32_t compare(std::int32_t count) const {
    const std::int32_t own = get();
    return (own > count) - (own < count);
  }

 private:
  std::atomic<std::int32_t> count_ = 0;
};

inline std::int64_t instanceIdOf(const void* object) { return reinterpret_cast<std::intptr_t>(object); }

template <DottedName ImplementationName, class First, class... Others>
class ServiceObject : public First, public Others..., public KVXIDisposable {
 public:
  ServiceObject() = default;
  ServiceObject(const ServiceObject&) = delete;
  ServiceObject& operator=(const ServiceObject&) = delete;
  virtual ~ServiceObject() = default;

  void addReference() final { count_.add(); }
  void releaseReference(void** finished) final { count_.release(this, finished); }

  std::int32_t getInterface(const KVXUUID& id, void** out) final {
    const KVXUUID& wanted = id == KVXIServiceInterface::kId ? First::kId : id;
    const bool found = (offerInterface<First>(this, wanted, out) || ... || offerInterface<Others>(this, wanted, out));
    return found ? kInterfaceFound : kNoSuchInterface;
  }

  std::string getImplementationName() override { return std::string(ImplementationName.view()); }
  std::int64_t getInstanceID() final { return instanceIdOf(this); }
  std::int32_t getReferenceCount() final { return count_.get(); }
  bool addReferenceIfAlive() final { return count_.addIfAlive(); }
  std::int32_t compareReferenceCount(std::int32_t count) final { return count_.compare(count); }
  void dispose() override { delete this; }

 private:
  ReferenceCount count_;
};

}  // namespace KVX
