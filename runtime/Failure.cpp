/*
 * Builds a failure; value_ is set first because message_ reads it.
 */
#include "runtime/Failure.h"

namespace rt {
Failure::Failure(Dynamic value) : value_(std::move(value)), message_(value_.toString()) {}
}  // namespace rt
