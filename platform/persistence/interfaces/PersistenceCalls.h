// Turns a call with a result and an out-argument into an expression:
//
//   const GUIDDATA guid = read(object, &IPersistentObjectInterface::getGUID);
//
// Each layer says with `Check` how it raises a failed result.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "KVXResult.h"
#include "KVXSmartPointer.h"

namespace KVX::PersistenceFW::CAEData {

template <void (*Check)(const KVXResult_24_8&)>
struct Reader {
  /// Calls `query` on `object` with `arguments` and one more, which it returns. `object` is a reference to an
  /// interface, or a smart pointer; one of an unrelated interface undergoes a required cast.
  template <class Object, class Interface, class... Parameters, class... Arguments>
  auto operator()(Object&& object, KVXResult_24_8 (Interface::*query)(Parameters...), Arguments&&... arguments) const {
    std::remove_reference_t<std::tuple_element_t<sizeof...(Arguments), std::tuple<Parameters...>>> value{};
    Check((as<Interface>(object).*query)(std::forward<Arguments>(arguments)..., value));
    return value;
  }

 private:
  template <class Interface, class Object>
  static Interface& as(Object& object) {
    if constexpr (std::is_convertible_v<Object&, Interface&>) {
      return object;
    } else if constexpr (std::is_convertible_v<decltype(object.get()), Interface*>) {
      return *object;
    } else {
      return borrow<Interface>(object);
    }
  }
};

}  // namespace KVX::PersistenceFW::CAEData
