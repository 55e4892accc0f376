#pragma once
// What a call fails with, as text, for tests that compare failure messages.
#include <functional>
#include <string>

#include "runtime/Failure.h"

namespace testsupport {

// What failureOf answers when the call returns without failing.
inline const std::string noFailure = "(no failure)";

// The message of the failure the call throws, or noFailure when it returns. Exceptions that
// are not failures pass through, so the test reports them as errors of their own.
inline std::string failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const rt::Failure& failure) {
        return failure.message();
    }
    return noFailure;
}

}  // namespace testsupport
