#pragma once
// Typed maps keyed by text, by name: read as a fresh string-keyed map of their entries and
// written from one, as typed lists read as fresh arrays.
#include <map>
#include <memory>
#include <string>

#include "runtime/Reflect.h"

namespace rt {

template <class V>
struct Convert<std::map<std::string, V>> {
    static Dynamic to(const std::map<std::string, V>& map) {
        auto out = std::make_shared<StringMap>();
        for (auto& [key, value] : map) out->set(key, Convert<V>::to(value));
        return Dynamic(out);
    }
    static std::map<std::string, V> from(const Dynamic& v) {
        std::map<std::string, V> out;
        if (auto map = v.stringMap())
            for (auto& [key, value] : map->entries()) out[key] = Convert<V>::from(value);
        return out;
    }
};

}  // namespace rt
