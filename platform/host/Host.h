// The embedded host: loads the component and holds models in memory.
//
//   Host host(pathOfLibrary);
//   const ModelPtr model = host.createModel(u"Bridge");
//   const AssemblyPtr deck = host.manager<IDMOAssemblyManagerInterface>()->create(u"Deck", model);
//
// A host, with its models and their objects, belongs to one thread at a time.
#pragma once

#include <filesystem>
#include <string_view>

#include "IDMOModel.h"
#include "IDMOObjectFactory.h"

namespace KVX::DMO {

using ObjectServicePtr = KVXSmartPointer<IDMOObjectServiceInterface>;

class Host {
 public:
  /// Raises a `KVXSystemException_24` with one of the codes of `Library.h` if the component cannot be started.
  explicit Host(const std::filesystem::path& componentLibrary);
  /// Closes all models and frees everything. An object that a client still holds stays safe to call and to release,
  /// as a deleted one is, and an exception stays safe to read on any thread. The library is unloaded once its last
  /// host and object have gone, unless one of its exceptions outlived them or was dropped on a thread other than this
  /// one, which may still be returning into its code: then it stays loaded until the process ends, loaded once however
  /// many hosts follow.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  ModelPtr createModel(const UnicodeString& name);
  /// Deletes the model's objects and files. Refuses a model of another host; closing a model again does nothing.
  void closeModel(const ModelPtr& model);

  /// The component's object service.
  const ObjectServicePtr& service() const { return service_; }
  const ObjectFactoryPtr& objectFactory() const { return objectFactory_; }

  template <class ManagerInterface>
  KVXSmartPointer<ManagerInterface> manager() const {
    return requiredCast<ManagerInterface>(managerWithInterface(ManagerInterface::kName));
  }

 private:
  void start(const std::filesystem::path& componentLibrary);
  void stop() noexcept;
  ManagerPtr managerWithInterface(std::string_view interfaceName) const;

  ObjectFactoryPtr objectFactory_;
  PublisherPtr publisher_;
  ObjectServicePtr service_;
};

}  // namespace KVX::DMO
