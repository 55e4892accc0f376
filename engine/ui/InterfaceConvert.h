#pragma once
// The toolkit's interfaces by name: an object of the registry that implements the interface
// reads and writes as itself; anything else becomes null.
#include <memory>

#include "runtime/Reflect.h"

namespace zazovu::ui {

template <class Interface>
struct InterfaceConvert {
    static rt::Dynamic to(const rt::Ref<Interface>& v) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(v)); }
    static rt::Ref<Interface> from(const rt::Dynamic& v) { return std::dynamic_pointer_cast<Interface>(v.object()); }
};

}  // namespace zazovu::ui

#define ZAZOVU_UI_INTERFACE_CONVERT(Interface) \
    template <>                                \
    struct rt::Convert<rt::Ref<Interface>> : ::zazovu::ui::InterfaceConvert<Interface> {};
