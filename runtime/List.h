#pragma once
// Typed lists shared by reference, as the engine's lists are: a group's members, a camera
// list handed to many objects, a signal's handlers. Null is a missing list. By name a list
// reads as a fresh loose array of its elements and is written from one.
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/Reflect.h"

namespace rt {

template <class T>
using List = Ref<std::vector<T>>;

template <class T>
List<T> newList(std::initializer_list<T> items = {}) {
    return std::make_shared<std::vector<T>>(items);
}

template <class T>
struct Convert<Ref<std::vector<T>>, std::enable_if_t<!std::is_same_v<T, Dynamic>>> {
    static Dynamic to(const Ref<std::vector<T>>& v) {
        if (!v) return {};
        auto a = std::make_shared<Array>();
        a->reserve(v->size());
        for (auto& x : *v) a->push_back(Convert<T>::to(x));
        return Dynamic(a);
    }
    static Ref<std::vector<T>> from(const Dynamic& v) {
        auto a = v.arr();
        if (!a) return nullptr;
        auto out = std::make_shared<std::vector<T>>();
        out->reserve(a->size());
        for (auto& x : *a) out->push_back(Convert<T>::from(x));
        return out;
    }
};

}  // namespace rt
