#pragma once
#include <string>

#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::system::debug::watch {

// Which variables of a class's objects a tracker window shows, and the profile's extensions.
class TrackerProfile : public rt::Object {
    RT_CLASS(TrackerProfile)
public:
    const rt::ClassInfo* objectClass = nullptr;
    rt::List<std::string> variables;
    rt::Ref<rt::Array> extensions;

    void construct(const rt::ClassInfo* forClass, rt::List<std::string> withVariables = nullptr,
                   rt::Ref<rt::Array> withExtensions = nullptr) {
        objectClass = forClass;
        variables = std::move(withVariables);
        extensions = std::move(withExtensions);
    }
    // "(variables: … | extensions: …)".
    std::string toString() override;
};

}  // namespace zazovu::system::debug::watch
