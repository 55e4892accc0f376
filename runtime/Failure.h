#pragma once
// Failures are C++ exceptions carrying a value; the value's text is the message.
#include <exception>
#include <string>

#include "runtime/Dynamic.h"

namespace rt {

// A failure carrying any value (thrown as the system throws values).
class Failure : public std::exception {
public:
    explicit Failure(Dynamic value);
    const Dynamic& value() const { return value_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Dynamic value_;
    std::string message_;
};

// A failure whose value is a plain text; some catch sites catch only these.
class TextFailure : public Failure {
public:
    explicit TextFailure(const std::string& text) : Failure(Dynamic(text)) {}
};

[[noreturn]] inline void fail(const std::string& text) { throw TextFailure(text); }

}  // namespace rt
