#pragma once
// Where to load something from: a plain path, or a "file://" address.
#include <string>

#include "runtime/Reflect.h"

namespace platform::net {

class URLRequest : public rt::Object {
    RT_CLASS(URLRequest)
public:
    std::string url;

    void construct(const std::string& url = {});
};

}  // namespace platform::net
