#pragma once
// The field list of a destroy: a destroyed object stays valid with its fields cleared, so the
// late calls it may still get find nothing to reach and it keeps nothing alive.
#include <vector>

#include "runtime/Ref.h"

namespace rt {

namespace detail {
template <class T>
void releaseField(Ref<T>& field) {
    field = nullptr;
}
template <class T>
void releaseField(std::vector<T>& field) {
    field.clear();
}
}  // namespace detail

// Each ref becomes null and each list empty, in the order given.
template <class... Fields>
void releaseFields(Fields&... fields) {
    (detail::releaseField(fields), ...);
}

}  // namespace rt
