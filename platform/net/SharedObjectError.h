#pragma once
// The failure value of shared objects: a refused name, or a save that could not reach the disk.
#include <string>

#include "runtime/Failure.h"

namespace platform::net {

class SharedObjectError : public rt::TextFailure {
public:
    explicit SharedObjectError(const std::string& text) : rt::TextFailure(text) {}
};

}  // namespace platform::net
