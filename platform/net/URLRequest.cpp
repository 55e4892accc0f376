/*
 * Stores the address given at construction and registers that field for reflection.
 */
#include "platform/net/URLRequest.h"

namespace platform::net {

void URLRequest::construct(const std::string& url_) { url = url_; }

}  // namespace platform::net

RT_REGISTER(platform::net::URLRequest, "platform.net.URLRequest", rt::Object) { RT_FIELD(c, url); }
