#pragma once
// A GET of an https address, read whole. The certificate chain is checked against the trust
// anchors and the host name against the certificate; nothing else is ever fetched.
#include <cstddef>
#include <functional>
#include <string>

namespace platform::net {

struct HttpsOptions {
    // The trust anchors, a bundle of PEM certificates: the system's by default.
    std::string trustFile = "/etc/ssl/certs/ca-certificates.crt";
    // For opening the connection, and for the whole request counted from the call.
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 20000;
    std::size_t maxBodyBytes = std::size_t{8} << 20;
};

struct HttpsReply {
    // True for a reply with a 2xx status read whole.
    bool ok = false;
    // The reply's status; 0 when no reply arrived.
    int status = 0;
    std::string body;
    // What failed, when not ok: `cannot fetch "<url>": <reason>`.
    std::string error;
};

// What is sent: a GET, or a POST of a body of the given type.
struct HttpsRequest {
    bool post = false;
    std::string body;
    std::string contentType = "application/json";
};

// Blocks the calling thread until the reply is read, the request fails or the deadline passes.
HttpsReply httpsGet(const std::string& url, const HttpsOptions& options = {});
HttpsReply httpsSend(const std::string& url, const HttpsRequest& request, const HttpsOptions& options = {});

// The same requests on a thread of their own: they return at once, and exactly one of the
// handlers runs later on the main thread (MainQueue::drain, between frames), with the body or
// the failure message.
void httpsGetAsync(const std::string& url, const HttpsOptions& options, std::function<void(const std::string& body)> onData,
                   std::function<void(const std::string& error)> onError);
void httpsSendAsync(const std::string& url, const HttpsRequest& request, const HttpsOptions& options,
                    std::function<void(const std::string& body)> onData, std::function<void(const std::string& error)> onError);

// The parts of an https address; `parseHttpsAddress` answers false (with the reason) for any
// other scheme, a missing host, a bad port, credentials, or characters that could change the
// request line (controls, spaces).
struct HttpsAddress {
    std::string host;
    int port = 443;
    std::string target = "/";
};
bool parseHttpsAddress(const std::string& url, HttpsAddress& address, std::string& reason);

}  // namespace platform::net
