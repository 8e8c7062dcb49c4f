// A source unit registers the exception classes that it uses, from load to unload, with one static object:
//
//   const RaisingUnit registrations;
#pragma once

#include <string>

#include "TelvorExceptions.h"

namespace KVX::DMO {

template <class Exception>
struct Registered {
  Registered() { KVXException_24::registerCreator(std::string(Exception::kRegistryName), &Exception::create); }
  ~Registered() { KVXException_24::unregisterCreator(std::string(Exception::kRegistryName), &Exception::create); }
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;
};

/// Registers in this order, and unregisters in the reverse.
template <class... Exceptions>
struct Registrations : Registered<Exceptions>... {};

/// For a unit that raises no `DMOException`, for one that does, and for one that also uses the type registry.
using PlainUnit = Registrations<DependencyManagerException, Util::SystemUtils::FileNoAccessException,
                                Util::SystemUtils::IncompatiblePathsException>;
using RaisingUnit = Registrations<DependencyManagerException, DMOException, Util::SystemUtils::FileNoAccessException,
                                  Util::SystemUtils::IncompatiblePathsException>;
struct TypeRegistryUnit : RaisingUnit, Registered<Services::TypeRegistry::TypeRegistryException> {};

}  // namespace KVX::DMO
