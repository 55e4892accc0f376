/*
 * Sends one HTTP/1.1 request over TLS on a fresh socket and reads the reply into memory. The
 * address is parsed first, then TLS is set up, the socket is connected, and the handshake, the
 * write and the reads run in that order. mbedTLS does its socket work through two callbacks, which
 * share one connection object holding the deadline, so a stalled peer ends as a timeout. Reply
 * bytes collect in one buffer that is parsed again as it grows. Failures travel back as text in
 * the reply, and the asynchronous forms run the same blocking call on a detached thread.
 */
#include "platform/net/Https.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/app/MainQueue.h"
#include "runtime/Text.h"

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;

std::string tlsError(int code) {
    char text[200];
    mbedtls_strerror(code, text, sizeof text);
    return text;
}

// The bytes are compared as unsigned, so UTF-8 bytes from 0x80 up pass; as signed characters they
// would be negative and count as controls.
bool hasBadCharacter(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

// A socket with a deadline: every wait on it ends when the request's time is up.
struct Connection {
    int fd = -1;
    Clock::time_point deadline;
    bool timedOut = false;

    // Closes the socket on every way out of a request, early failures included.
    ~Connection() {
        if (fd >= 0) ::close(fd);
    }
    int remainingMs() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Clamped at zero because poll takes a negative timeout as "wait for ever". Less than a
        // whole millisecond left also gives 0, which `wait` treats as time up.
        return left > 0 ? static_cast<int>(left) : 0;
    }
    // Waits for the socket to be ready for `events`; false when the deadline came first.
    bool wait(short events) {
        for (;;) {
            // Worked out anew on each turn, so a poll interrupted by a signal resumes with what is
            // left and not with the full time.
            int left = remainingMs();
            if (left <= 0) break;
            pollfd entry{fd, events, 0};
            int ready = ::poll(&entry, 1, left);
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return true;  // the read or write that follows reports it
        }
        // Stays set once the deadline has passed, so that callers can tell a timeout from other
        // failures even after mbedTLS has returned its own code.
        timedOut = true;
        return false;
    }
};

// The send callback for mbedTLS. It may send fewer bytes than asked and returns how many went out;
// a full socket buffer leads to a wait within the deadline.
int sendSome(void* context, const unsigned char* bytes, size_t length) {
    auto& connection = *static_cast<Connection*>(context);
    for (;;) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        ssize_t sent = ::send(connection.fd, bytes, length, MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<int>(sent);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return MBEDTLS_ERR_NET_SEND_FAILED;
        if (!connection.wait(POLLOUT)) return MBEDTLS_ERR_SSL_TIMEOUT;
    }
}

// The receive callback for mbedTLS. The timeout it is handed is ignored, since the connection's
// deadline sets the limit. A result of 0 means the peer closed its side.
int receiveSome(void* context, unsigned char* bytes, size_t length, uint32_t) {
    auto& connection = *static_cast<Connection*>(context);
    for (;;) {
        ssize_t got = ::recv(connection.fd, bytes, length, 0);
        if (got >= 0) return static_cast<int>(got);
        if (errno == EINTR) continue;
        // Kept apart from other failures because `httpsSend` accepts a reset as the end of the
        // stream once the head has been read.
        if (errno == ECONNRESET) return MBEDTLS_ERR_NET_CONN_RESET;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return MBEDTLS_ERR_NET_RECV_FAILED;
        if (!connection.wait(POLLIN)) return MBEDTLS_ERR_SSL_TIMEOUT;
    }
}

// Opens a non-blocking TCP connection to the first address of the host that answers in time.
bool connectTo(const HttpsAddress& address, int connectTimeoutMs, Connection& connection, std::string& reason) {
    addrinfo hints{};
    // Both IPv4 and IPv6 addresses are asked for, and they are tried in the order the lookup gives
    // them.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int lookup = ::getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found);
    if (lookup != 0) {
        reason = std::string("cannot find the host: ") + ::gai_strerror(lookup);
        return false;
    }
    reason = "no address of the host answered";
    // Opening the connection has its own limit, within the request's.
    auto requestDeadline = connection.deadline;
    // The connect limit counts from the end of the lookup and is shared by all addresses. With
    // limits of 10 s and 20 s, a lookup of 12 s leaves 8 s for connecting, not 10, because the
    // request's deadline comes first.
    connection.deadline = std::min(requestDeadline, Clock::now() + std::chrono::milliseconds(connectTimeoutMs));
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        int fd = ::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, entry->ai_protocol);
        if (fd < 0) continue;
        connection.fd = fd;
        // A non-blocking connect normally reports EINPROGRESS, and the socket becomes writable
        // when the attempt ends, whether it succeeded or not. SO_ERROR below tells which.
        if (::connect(fd, entry->ai_addr, entry->ai_addrlen) == 0 || (errno == EINPROGRESS && connection.wait(POLLOUT))) {
            int failure = 0;
            socklen_t size = sizeof failure;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0) {
                // An empty reason is the mark of success that the return value is taken from.
                reason.clear();
                break;
            }
            reason = std::string("cannot connect: ") + std::strerror(failure);
        } else if (connection.timedOut) {
            reason = "the connection timed out";
        } else {
            reason = std::string("cannot connect: ") + std::strerror(errno);
        }
        ::close(fd);
        // Forgets the closed descriptor, so that the destructor does not close the same number
        // again.
        connection.fd = -1;
        // The limit is shared, so once it has passed the remaining addresses would have no time
        // either.
        if (connection.timedOut) break;
    }
    // The handshake and the transfer that follow get the request's full deadline back.
    connection.deadline = requestDeadline;
    ::freeaddrinfo(found);
    return reason.empty();
}

// What of the reply has been read: the head once it is whole, and the body as it comes.
struct ReplyReader {
    std::string raw;
    // Stays npos until the blank line that ends the head has arrived.
    size_t bodyStart = std::string::npos;
    int status = 0;
    std::string reason;
    bool chunked = false;
    // -1 means that no length was given, which differs from a stated length of 0.
    long long contentLength = -1;

    // Returns false only while the head is incomplete. A broken head returns true with `failure`
    // set, so the caller has to look at `failure` before using the fields.
    bool parseHead(std::string& failure) {
        size_t end = raw.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        bodyStart = end + 4;
        size_t lineEnd = raw.find("\r\n");
        std::string statusLine = raw.substr(0, lineEnd);
        // The fixed positions fit a line such as "HTTP/1.1 200 OK": the space at index 8, the
        // status at 9 to 11 and the reason text from 13. The length check keeps those reads within
        // the line.
        if (statusLine.compare(0, 5, "HTTP/") != 0 || statusLine.size() < 12 || statusLine[8] != ' ') {
            failure = "the reply is not HTTP";
            return true;
        }
        status = std::atoi(statusLine.substr(9, 3).c_str());
        if (status < 100 || status > 999) failure = "the reply has no status";
        reason = statusLine.size() > 13 ? statusLine.substr(13) : std::string();
        // `end` is the line break of the last header, so each search in the loop finds one. With
        // no headers at all, `at` starts beyond `end` and the loop is skipped.
        for (size_t at = lineEnd + 2; at < end;) {
            size_t next = raw.find("\r\n", at);
            std::string line = raw.substr(at, next - at);
            at = next + 2;
            size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon), value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            if (rt::text::equalsIgnoringCase(name, "transfer-encoding") && value.find("chunked") != std::string::npos) chunked = true;
            if (rt::text::equalsIgnoringCase(name, "content-length")) {
                char* stop = nullptr;
                long long length = std::strtoll(value.c_str(), &stop, 10);
                // The whole value has to be a number: an empty value, "12x" and "-1" are all
                // refused.
                if (stop == value.c_str() || *stop != '\0' || length < 0) failure = "the reply has a bad length";
                contentLength = length;
            }
        }
        return true;
    }

    // Decodes a chunked body; false while it is incomplete, or (with `failure`) when broken.
    bool decodeChunks(std::string& body, std::string& failure) const {
        body.clear();
        size_t at = bodyStart;
        for (;;) {
            size_t lineEnd = raw.find("\r\n", at);
            if (lineEnd == std::string::npos) return false;
            char* stop = nullptr;
            std::string sizeText = raw.substr(at, lineEnd - at);
            unsigned long long size = std::strtoull(sizeText.c_str(), &stop, 16);
            // The size is hexadecimal and may be followed by an extension after ";" or a space,
            // which is ignored.
            if (stop == sizeText.c_str() || (*stop != '\0' && *stop != ';' && *stop != ' ')) {
                failure = "the reply has a broken chunk";
                return false;
            }
            at = lineEnd + 2;
            // The zero chunk ends the body, but the reply counts as whole only once another line
            // ending has arrived after it.
            if (size == 0) return raw.find("\r\n", at) != std::string::npos;
            // Comparing with the buffer's size first keeps `size + 2` from wrapping around for a
            // huge size. The 2 is the line break after the chunk's data.
            if (size > raw.size() || raw.size() - at < size + 2) return false;
            body.append(raw, at, size);
            at += size + 2;
        }
    }
};

}  // namespace

bool parseHttpsAddress(const std::string& url, HttpsAddress& address, std::string& reason) {
    address = HttpsAddress{};
    if (hasBadCharacter(url)) {
        reason = "the address holds spaces or control characters";
        return false;
    }
    static const char scheme[] = "https://";
    if (url.size() < 8 || !rt::text::equalsIgnoringCase(url.substr(0, 8), scheme)) {
        reason = "only https addresses are fetched";
        return false;
    }
    size_t start = 8, end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only the part before the path is searched, so an "@" in the path or query is allowed.
    if (authority.find('@') != std::string::npos) {
        reason = "credentials in the address are not sent";
        return false;
    }
    std::string port;
    // An IPv6 host is written in brackets because it holds colons itself: "[::1]:8443" gives the
    // host "::1" and the port 8443. The lookup needs it without brackets.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) {
            reason = "the address has a broken host";
            return false;
        }
        address.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                reason = "the address has a broken host";
                return false;
            }
            port = authority.substr(close + 2);
        }
    } else {
        size_t colon = authority.find(':');
        address.host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    if (address.host.empty()) {
        reason = "the address has no host";
        return false;
    }
    // "host:" with no port enters here too and is refused. Bracketed hosts are left out of the
    // second test because their own colons would trigger it.
    if (!port.empty() || (authority.find(':') != std::string::npos && authority.front() != '[')) {
        // At most five digits reach atoi, so it cannot overflow; 99999 is read and then fails the
        // range check.
        bool digits = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
        int number = digits ? std::atoi(port.c_str()) : 0;
        if (number < 1 || number > 65535) {
            reason = "the address has a bad port";
            return false;
        }
        address.port = number;
    }
    // A fragment is never sent. An address with only a host, or a host and a fragment, keeps the
    // default target "/".
    if (end != std::string::npos && url[end] != '#') {
        address.target = url.substr(end, url.find('#', end) == std::string::npos ? std::string::npos : url.find('#', end) - end);
        // A query straight after the host needs a path before it: "?q=1" becomes "/?q=1".
        if (address.target.front() == '?') address.target = "/" + address.target;
    }
    return true;
}

HttpsReply httpsGet(const std::string& url, const HttpsOptions& options) { return httpsSend(url, HttpsRequest{}, options); }

HttpsReply httpsSend(const std::string& url, const HttpsRequest& sent, const HttpsOptions& options) {
    HttpsReply reply;
    // Fills the shared `reply` and returns a copy, so it serves both as a return value and, for a
    // refused status, just to set the error.
    auto failWith = [&](const std::string& reason) {
        reply.ok = false;
        reply.error = "cannot fetch \"" + url + "\": " + reason;
        return reply;
    };
    HttpsAddress address;
    std::string reason;
    if (!parseHttpsAddress(url, address, reason)) return failWith(reason);
    // The type is spliced into the request's head, where a line break would start a new header.
    // Spaces are refused too, so "text/plain; charset=utf-8" fails while
    // "text/plain;charset=utf-8" passes.
    if (sent.post && hasBadCharacter(sent.contentType)) return failWith("the body's type holds spaces or control characters");

    // Declared before the TLS objects so that it is destroyed after them; the TLS context holds a
    // pointer to it.
    Connection connection;
    connection.deadline = Clock::now() + std::chrono::milliseconds(options.totalTimeoutMs);

    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context random;
    mbedtls_x509_crt anchors;
    mbedtls_ssl_config config;
    mbedtls_ssl_context tls;
    // All five are initialised before `release` exists, so its destructor can free them on any
    // early return, however far the setup got.
    mbedtls_entropy_init(&entropy);
    mbedtls_ctr_drbg_init(&random);
    mbedtls_x509_crt_init(&anchors);
    mbedtls_ssl_config_init(&config);
    mbedtls_ssl_init(&tls);
    struct Release {
        mbedtls_entropy_context& entropy;
        mbedtls_ctr_drbg_context& random;
        mbedtls_x509_crt& anchors;
        mbedtls_ssl_config& config;
        mbedtls_ssl_context& tls;
        ~Release() {
            // Users are freed before what they use: the context refers to the configuration, which
            // refers to the anchors and the random generator.
            mbedtls_ssl_free(&tls);
            mbedtls_ssl_config_free(&config);
            mbedtls_x509_crt_free(&anchors);
            mbedtls_ctr_drbg_free(&random);
            mbedtls_entropy_free(&entropy);
        }
    } release{entropy, random, anchors, config, tls};

    static const char personal[] = "tunevale https";
    if (int code = mbedtls_ctr_drbg_seed(&random, mbedtls_entropy_func, &entropy, reinterpret_cast<const unsigned char*>(personal),
                                         sizeof personal - 1))
        return failWith("cannot seed the random generator: " + tlsError(code));
    // A bundle may hold certificates this library cannot read; the others still count.
    int unread = mbedtls_x509_crt_parse_file(&anchors, options.trustFile.c_str());
    // A negative result means the file could not be used, a positive one counts the certificates
    // that were skipped. An empty list is refused here because no server could then be verified.
    if (unread < 0 || anchors.raw.p == nullptr)
        return failWith("cannot read the trust anchors \"" + options.trustFile + "\"" + (unread < 0 ? ": " + tlsError(unread) : ""));
    if (int code = mbedtls_ssl_config_defaults(&config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM, MBEDTLS_SSL_PRESET_DEFAULT))
        return failWith("cannot set up TLS: " + tlsError(code));
    // Makes the handshake itself fail when the chain or the name does not verify, so no request is
    // written to such a server.
    mbedtls_ssl_conf_authmode(&config, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&config, &anchors, nullptr);
    mbedtls_ssl_conf_rng(&config, mbedtls_ctr_drbg_random, &random);
    if (int code = mbedtls_ssl_setup(&tls, &config)) return failWith("cannot set up TLS: " + tlsError(code));
    // Gives the name the certificate is checked against, and names the host to the server during
    // the handshake; it has to be set before the handshake starts.
    if (int code = mbedtls_ssl_set_hostname(&tls, address.host.c_str())) return failWith("cannot set up TLS: " + tlsError(code));

    if (!connectTo(address, options.connectTimeoutMs, connection, reason)) return failWith(reason);
    // The plain receive callback is null because the form with a timeout is given and mbedTLS
    // prefers it.
    mbedtls_ssl_set_bio(&tls, &connection, sendSome, nullptr, receiveSome);

    // Reports a timeout in the same words at whatever stage it struck, and otherwise the stage's
    // own text with the TLS error.
    auto timedOutOr = [&](const std::string& what, int code) {
        return failWith(connection.timedOut || code == MBEDTLS_ERR_SSL_TIMEOUT ? "the request timed out" : what + tlsError(code));
    };
    for (;;) {
        int code = mbedtls_ssl_handshake(&tls);
        if (code == 0) break;
        if (code == MBEDTLS_ERR_SSL_WANT_READ || code == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
        uint32_t flags = mbedtls_ssl_get_verify_result(&tls);
        if (code == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED && flags != 0) {
            char text[512];
            mbedtls_x509_crt_verify_info(text, sizeof text, "", flags);
            std::string info = text;
            while (!info.empty() && (info.back() == '\n' || info.back() == ' ')) info.pop_back();
            // mbedTLS writes one reason per line; joining them with ";" keeps the error message on
            // one line.
            for (char& c : info)
                if (c == '\n') c = ';';
            return failWith("the server's certificate is refused: " + info);
        }
        return timedOutOr("the secure connection failed: ", code);
    }

    // Puts back the brackets that parsing took off an IPv6 host, and adds the port only when it is
    // not the default, as in "host:8443".
    std::string host = address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
    if (address.port != 443) host += ":" + std::to_string(address.port);
    // "Connection: close" asks the server to close after its reply, which is what ends a body that
    // has neither a length nor chunks.
    std::string request = (sent.post ? "POST " : "GET ") + address.target + " HTTP/1.1\r\nHost: " + host +
                          "\r\nUser-Agent: Tunevale\r\nAccept: */*\r\nConnection: close\r\n";
    if (sent.post)
        request += "Content-Type: " + sent.contentType + "\r\nContent-Length: " + std::to_string(sent.body.size()) + "\r\n\r\n" + sent.body;
    else
        request += "\r\n";
    // A write may take only part of the request, so the loop goes on from the bytes accepted. On a
    // retry the arguments are unchanged, as mbedTLS requires.
    for (size_t sent = 0; sent < request.size();) {
        int code = mbedtls_ssl_write(&tls, reinterpret_cast<const unsigned char*>(request.data()) + sent, request.size() - sent);
        if (code == MBEDTLS_ERR_SSL_WANT_READ || code == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
        if (code < 0) return timedOutOr("cannot send the request: ", code);
        sent += static_cast<size_t>(code);
    }

    ReplyReader reader;
    std::string failure;
    bool headRead = false, closed = false, complete = false;
    unsigned char buffer[16384];
    while (!complete) {
        int code = mbedtls_ssl_read(&tls, buffer, sizeof buffer);
        if (code == MBEDTLS_ERR_SSL_WANT_READ || code == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
        // Either form of an orderly end only marks the stream closed; whether the reply is whole
        // is decided further down.
        if (code == 0 || code == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY) {
            closed = true;
        } else if (code < 0) {
            // A server that drops the connection once a measured body is whole has answered.
            if (code != MBEDTLS_ERR_NET_CONN_RESET || !headRead) return timedOutOr("cannot read the reply: ", code);
            closed = true;
        } else {
            reader.raw.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(code));
        }
        if (!headRead) {
            headRead = reader.parseHead(failure);
            if (!failure.empty()) return failWith(failure);
            // Bounds what a server can make the buffer hold without ever ending its head.
            if (!headRead && reader.raw.size() > 65536) return failWith("the reply's head is too long");
            if (!headRead && closed) return failWith("the connection closed before the reply");
        }
        // The extra 65536 bytes leave room for chunk size lines, which are not body. With the
        // default limit of 8388608, reading stops above 8454144 bytes; the decoded body is held to
        // the exact limit after the loop.
        if (reader.bodyStart != std::string::npos && reader.raw.size() - reader.bodyStart > options.maxBodyBytes + 65536)
            return failWith("the reply is too long");
        if (headRead) {
            // Chunks take precedence over a stated length, and only a reply with neither is ended
            // by the close.
            if (reader.chunked) {
                complete = reader.decodeChunks(reply.body, failure);
                if (!failure.empty()) return failWith(failure);
            } else if (reader.contentLength >= 0) {
                complete = static_cast<long long>(reader.raw.size() - reader.bodyStart) >= reader.contentLength;
                // Bytes beyond the stated length are dropped.
                if (complete) reply.body = reader.raw.substr(reader.bodyStart, static_cast<size_t>(reader.contentLength));
            } else if (closed) {
                reply.body = reader.raw.substr(reader.bodyStart);
                complete = true;
            }
        }
        if (closed && !complete) return failWith("the connection closed before the reply was whole");
    }
    // Says goodbye only when the peer has not already ended the stream.
    if (!closed) mbedtls_ssl_close_notify(&tls);
    if (reply.body.size() > options.maxBodyBytes) return failWith("the reply is too long");
    reply.status = reader.status;
    if (reader.status < 200 || reader.status > 299) {
        // Only the error is set here: the status and body stay in the reply, so a caller can read
        // what the server said about the failure.
        failWith("the server answered " + std::to_string(reader.status) + (reader.reason.empty() ? "" : " " + reader.reason));
        return reply;
    }
    reply.ok = true;
    return reply;
}

void httpsGetAsync(const std::string& url, const HttpsOptions& options, std::function<void(const std::string&)> onData,
                   std::function<void(const std::string&)> onError) {
    httpsSendAsync(url, HttpsRequest{}, options, std::move(onData), std::move(onError));
}

void httpsSendAsync(const std::string& url, const HttpsRequest& request, const HttpsOptions& options,
                    std::function<void(const std::string&)> onData, std::function<void(const std::string&)> onError) {
    // Promised here, on the caller's thread, so that a fixed-step loop waits for the reply.
    app::MainQueue::Promise answer;
    // The thread takes its own copies of the address, request and options, because the caller's
    // may be gone before it runs. It is detached, so nothing joins it.
    std::thread([url, request, options, answer = std::move(answer), onData = std::move(onData), onError = std::move(onError)]() mutable {
        HttpsReply reply = httpsSend(url, request, options);
        // The reply and both handlers move into the posted task, so the handlers are called there
        // and not on the worker thread.
        answer.post([reply = std::move(reply), onData = std::move(onData), onError = std::move(onError)] {
            if (reply.ok) {
                // An empty handler is skipped, since calling an empty std::function would throw.
                if (onData) onData(reply.body);
            } else if (onError) {
                onError(reply.error);
            }
        });
    }).detach();
}

}  // namespace platform::net
