// A persistent model that lives in memory. A model belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "IModel.h"

namespace KVX::PersistenceFW::Memory {

using namespace CAEData;

/// Told that `object`, which `referrer` depends on, goes away or comes back. A failure stops the deletion.
using ReferenceObserver = std::function<KVXResult_24_8(const PersistentObject& referrer, const PersistentObject& object,
                                                       std::uint64_t kind, bool restored)>;

/// Told that the object whose wrapper is `proxy` and whose GUID is `guid` is deleted, while every other object is still
/// there. It may make no call of a model's, which could fail.
using ErasureObserver = std::function<void(KVXIServiceInterface& proxy, const GUIDDATA& guid)>;

/// A model with an empty root assembly, made for `host`. It and its objects stay until it is closed.
PersistentModel createModel(const UnicodeString& name, const void* host, ReferenceObserver referenceObserver,
                            ErasureObserver erasureObserver);

/// Deletes all the model's objects and files, without telling any referrer. Closing it again does nothing.
void closeModel(const PersistentModel& model);
/// False once the model is closed.
bool isOpen(const PersistentModel& model);
/// The wrapper of the model's living object that has the GUID, if it has one, without a call that could fail.
KVXIServiceInterface* proxyOf(const PersistentModel& model, const GUIDDATA& guid);

/// A place that the host keeps for each kind of object (a type with a class) of a model that was made for it, empty
/// until the host fills it, so that the host can tell an object's kind without reading its names. Null for an object
/// that is not of a living model made for `host`.
void** hostSlotOf(KVXIServiceInterface& object, const void* host);
/// Empties every place that `hostSlotOf` gives for the model's objects.
void clearHostSlots(const PersistentModel& model);

/// For tests: makes the model's `n`-th call from now fail with `code` and do nothing; 0 calls that off.
/// Returns how many calls the previous request still had to wait, which is 0 if it has struck.
std::uint64_t failCall(const PersistentModel& model, std::uint64_t n, std::int32_t code);
/// For tests: how many objects the model has room for in its table of objects, living or deleted.
std::uint64_t placesKept(const PersistentModel& model);

}  // namespace KVX::PersistenceFW::Memory
