// The https client against a TLS server on 127.0.0.1 in this process, with a certificate
// authority and a server certificate for "localhost" made afresh for the run.
#include <gtest/gtest.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/ecp.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/app/MainQueue.h"
#include "platform/net/Https.h"

namespace fs = std::filesystem;
using platform::app::MainQueue;
using platform::net::HttpsAddress;
using platform::net::HttpsOptions;
using platform::net::httpsGet;
using platform::net::HttpsReply;

namespace {

struct Random {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    Random() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, nullptr, 0);
    }
    ~Random() {
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }
};

std::string keyPem(mbedtls_pk_context& key, Random& random) {
    mbedtls_pk_setup(&key, mbedtls_pk_info_from_type(MBEDTLS_PK_ECKEY));
    mbedtls_ecp_gen_key(MBEDTLS_ECP_DP_SECP256R1, mbedtls_pk_ec(key), mbedtls_ctr_drbg_random, &random.drbg);
    unsigned char text[2048];
    mbedtls_pk_write_key_pem(&key, text, sizeof text);
    return reinterpret_cast<char*>(text);
}

std::string certificatePem(mbedtls_pk_context& subject, mbedtls_pk_context& issuer, const char* subjectName, const char* issuerName,
                           bool authority, int serialNumber, Random& random) {
    mbedtls_x509write_cert writer;
    mbedtls_x509write_crt_init(&writer);
    mbedtls_x509write_crt_set_version(&writer, MBEDTLS_X509_CRT_VERSION_3);
    mbedtls_x509write_crt_set_md_alg(&writer, MBEDTLS_MD_SHA256);
    mbedtls_x509write_crt_set_subject_key(&writer, &subject);
    mbedtls_x509write_crt_set_issuer_key(&writer, &issuer);
    mbedtls_x509write_crt_set_subject_name(&writer, subjectName);
    mbedtls_x509write_crt_set_issuer_name(&writer, issuerName);
    mbedtls_mpi serial;
    mbedtls_mpi_init(&serial);
    mbedtls_mpi_lset(&serial, serialNumber);
    mbedtls_x509write_crt_set_serial(&writer, &serial);
    mbedtls_x509write_crt_set_validity(&writer, "20200101000000", "20491231235959");
    mbedtls_x509write_crt_set_basic_constraints(&writer, authority ? 1 : 0, -1);
    unsigned char text[4096];
    int code = mbedtls_x509write_crt_pem(&writer, text, sizeof text, mbedtls_ctr_drbg_random, &random.drbg);
    mbedtls_mpi_free(&serial);
    mbedtls_x509write_crt_free(&writer);
    return code == 0 ? reinterpret_cast<char*>(text) : std::string();
}

// A certificate authority, a server certificate it signed, and an unrelated authority.
struct Credentials {
    std::string authorityPem, serverPem, serverKeyPem, strangerPem;
    Credentials() {
        Random random;
        mbedtls_pk_context authority, server, stranger;
        mbedtls_pk_init(&authority);
        mbedtls_pk_init(&server);
        mbedtls_pk_init(&stranger);
        keyPem(authority, random);
        serverKeyPem = keyPem(server, random);
        keyPem(stranger, random);
        authorityPem = certificatePem(authority, authority, "CN=Test Authority,O=Tunevale", "CN=Test Authority,O=Tunevale", true, 1, random);
        serverPem = certificatePem(server, authority, "CN=localhost,O=Tunevale", "CN=Test Authority,O=Tunevale", false, 2, random);
        strangerPem = certificatePem(stranger, stranger, "CN=Other Authority", "CN=Other Authority", true, 3, random);
        mbedtls_pk_free(&authority);
        mbedtls_pk_free(&server);
        mbedtls_pk_free(&stranger);
    }
    static const Credentials& shared() {
        static Credentials credentials;
        return credentials;
    }
};

std::string writeFile(const std::string& name, const std::string& text) {
    fs::path path = fs::temp_directory_path() / ("tunevale-https-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

// A TLS server on a free port of 127.0.0.1 that answers each connection with `respond`.
class TestServer {
public:
    enum class Mode { Answer, Silent, PlainTcp };

    explicit TestServer(std::function<std::string(const std::string& request)> respond, Mode mode = Mode::Answer)
        : respond_(std::move(respond)), mode_(mode) {
        // The library's own send may write to a client that already hung up.
        std::signal(SIGPIPE, SIG_IGN);
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TestServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    int port() const { return port_; }
    std::string lastRequest() {
        std::lock_guard<std::mutex> hold(lock_);
        return request_;
    }

private:
    void serve() {
        const auto& credentials = Credentials::shared();
        Random random;
        mbedtls_x509_crt certificate;
        mbedtls_pk_context key;
        mbedtls_ssl_config config;
        mbedtls_x509_crt_init(&certificate);
        mbedtls_pk_init(&key);
        mbedtls_ssl_config_init(&config);
        mbedtls_x509_crt_parse(&certificate, reinterpret_cast<const unsigned char*>(credentials.serverPem.c_str()),
                               credentials.serverPem.size() + 1);
        mbedtls_pk_parse_key(&key, reinterpret_cast<const unsigned char*>(credentials.serverKeyPem.c_str()),
                             credentials.serverKeyPem.size() + 1, nullptr, 0);
        mbedtls_ssl_config_defaults(&config, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM, MBEDTLS_SSL_PRESET_DEFAULT);
        mbedtls_ssl_conf_rng(&config, mbedtls_ctr_drbg_random, &random.drbg);
        mbedtls_ssl_conf_own_cert(&config, &certificate, &key);
        while (!stopping_) {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) break;
            if (mode_ == Mode::Silent) {
                // Holds the connection without a word until the client gives up.
                char byte;
                while (!stopping_ && ::recv(fd, &byte, 1, 0) > 0) {
                }
                ::close(fd);
                continue;
            }
            if (mode_ == Mode::PlainTcp) {
                char buffer[4096];
                ::recv(fd, buffer, sizeof buffer, 0);
                std::string text = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi";
                ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
                ::close(fd);
                continue;
            }
            mbedtls_net_context client;
            client.fd = fd;
            mbedtls_ssl_context tls;
            mbedtls_ssl_init(&tls);
            mbedtls_ssl_setup(&tls, &config);
            mbedtls_ssl_set_bio(&tls, &client, mbedtls_net_send, mbedtls_net_recv, nullptr);
            int code;
            while ((code = mbedtls_ssl_handshake(&tls)) == MBEDTLS_ERR_SSL_WANT_READ || code == MBEDTLS_ERR_SSL_WANT_WRITE) {
            }
            if (code == 0) {
                std::string request;
                unsigned char buffer[4096];
                while (request.find("\r\n\r\n") == std::string::npos) {
                    int got = mbedtls_ssl_read(&tls, buffer, sizeof buffer);
                    if (got <= 0) break;
                    request.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(got));
                }
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    request_ = request;
                }
                std::string reply = respond_(request);
                for (size_t sent = 0; sent < reply.size();) {
                    int wrote = mbedtls_ssl_write(&tls, reinterpret_cast<const unsigned char*>(reply.data()) + sent, reply.size() - sent);
                    if (wrote <= 0) break;
                    sent += static_cast<size_t>(wrote);
                }
                mbedtls_ssl_close_notify(&tls);
            }
            mbedtls_ssl_free(&tls);
            ::close(fd);
        }
        mbedtls_ssl_config_free(&config);
        mbedtls_pk_free(&key);
        mbedtls_x509_crt_free(&certificate);
    }

    std::function<std::string(const std::string&)> respond_;
    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex lock_;
    std::string request_;
    std::thread thread_;
};

std::string answer(const std::string& status, const std::string& headers, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\n" + headers + "\r\n" + body;
}

HttpsOptions trusting(const std::string& pem, int totalMs = 10000) {
    HttpsOptions options;
    options.trustFile = writeFile(std::to_string(std::hash<std::string>{}(pem)) + ".pem", pem);
    options.totalTimeoutMs = totalMs;
    return options;
}

std::string localUrl(int port, const std::string& path = "/version.txt", const std::string& host = "localhost") {
    return "https://" + host + ":" + std::to_string(port) + path;
}

}  // namespace

TEST(HttpsAddress, SplitsHostPortAndTargetAndRefusesWhatCouldChangeTheRequest) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
        const char* target;
    } cases[] = {
        {"https://example.org", true, "example.org", 443, "/"},
        {"HTTPS://example.org:8443/a/b.txt?x=1#top", true, "example.org", 8443, "/a/b.txt?x=1"},
        {"https://example.org?q", true, "example.org", 443, "/?q"},
        {"https://[::1]:9/v", true, "::1", 9, "/v"},
        {"http://example.org/", false, "", 0, ""},
        {"ftp://example.org/", false, "", 0, ""},
        {"https://", false, "", 0, ""},
        {"https://user:pass@example.org/", false, "", 0, ""},
        {"https://example.org:0/", false, "", 0, ""},
        {"https://example.org:70000/", false, "", 0, ""},
        {"https://example.org:/", false, "", 0, ""},
        {"https://example.org/a b", false, "", 0, ""},
        {"https://example.org/a\r\nX-Injected: 1", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        HttpsAddress address;
        std::string reason;
        bool ok = platform::net::parseHttpsAddress(c.url, address, reason);
        EXPECT_EQ(ok, c.ok) << c.url << ": " << reason;
        if (!ok || !c.ok) {
            EXPECT_FALSE(ok ? true : reason.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(address.host, c.host) << c.url;
        EXPECT_EQ(address.port, c.port) << c.url;
        EXPECT_EQ(address.target, c.target) << c.url;
    }
}

TEST(Https, ReadsTheBodyFromATrustedServerAndSendsAPlainGet) {
    const auto& credentials = Credentials::shared();
    ASSERT_FALSE(credentials.serverPem.empty());
    struct Case {
        const char* name;
        std::string reply;
        std::string body;
    } cases[] = {
        {"measured", answer("200 OK", "Content-Length: 6\r\n", "0.2.8\n"), "0.2.8\n"},
        {"empty", answer("200 OK", "Content-Length: 0\r\n", ""), ""},
        {"to the close", answer("200 OK", "", "until closed"), "until closed"},
        {"chunked", answer("200 OK", "Transfer-Encoding: chunked\r\n", "4\r\n0.2.\r\n1;ext\r\n9\r\n0\r\n\r\n"), "0.2.9"},
    };
    for (const auto& c : cases) {
        TestServer server([&](const std::string&) { return c.reply; });
        HttpsReply reply = httpsGet(localUrl(server.port()), trusting(credentials.authorityPem));
        EXPECT_TRUE(reply.ok) << c.name << ": " << reply.error;
        EXPECT_EQ(reply.status, 200) << c.name;
        EXPECT_EQ(reply.body, c.body) << c.name;
        std::string request = server.lastRequest();
        EXPECT_EQ(request.rfind("GET /version.txt HTTP/1.1\r\n", 0), 0u) << request;
        EXPECT_NE(request.find("\r\nHost: localhost:" + std::to_string(server.port()) + "\r\n"), std::string::npos) << request;
    }
}

TEST(Https, RefusesAServerItCannotTrustOrThatAnswersBadly) {
    const auto& credentials = Credentials::shared();
    auto ok = [](const std::string&) { return answer("200 OK", "Content-Length: 2\r\n", "hi"); };
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> respond;
        TestServer::Mode mode;
        std::string trust;
        const char* host;
        const char* expected;
        int status;
    } cases[] = {
        {"without the test anchor", ok, TestServer::Mode::Answer, credentials.strangerPem, "localhost", "certificate is refused", 0},
        {"with another host name", ok, TestServer::Mode::Answer, credentials.authorityPem, "127.0.0.1", "certificate is refused", 0},
        {"an error status", [](const std::string&) { return answer("404 Not Found", "Content-Length: 0\r\n", ""); },
         TestServer::Mode::Answer, credentials.authorityPem, "localhost", "the server answered 404 Not Found", 404},
        {"a cut body", [](const std::string&) { return answer("200 OK", "Content-Length: 10\r\n", "short"); },
         TestServer::Mode::Answer, credentials.authorityPem, "localhost", "closed before the reply was whole", 0},
        {"not http", [](const std::string&) { return std::string("hello\r\n\r\n"); }, TestServer::Mode::Answer, credentials.authorityPem,
         "localhost", "not HTTP", 0},
        {"no TLS at all", ok, TestServer::Mode::PlainTcp, credentials.authorityPem, "localhost", "secure connection failed", 0},
    };
    for (const auto& c : cases) {
        TestServer server(c.respond, c.mode);
        std::string url = localUrl(server.port(), "/version.txt", c.host);
        HttpsReply reply = httpsGet(url, trusting(c.trust));
        EXPECT_FALSE(reply.ok) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.error.rfind("cannot fetch \"" + url + "\": ", 0), 0u) << c.name << ": " << reply.error;
        EXPECT_NE(reply.error.find(c.expected), std::string::npos) << c.name << ": " << reply.error;
    }
}

TEST(Https, GivesUpAtTheDeadlineOnASilentServerAndFailsFastOnAClosedPort) {
    const auto& credentials = Credentials::shared();
    {
        TestServer server([](const std::string&) { return std::string(); }, TestServer::Mode::Silent);
        auto started = std::chrono::steady_clock::now();
        HttpsReply reply = httpsGet(localUrl(server.port()), trusting(credentials.authorityPem, 300));
        auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(reply.ok);
        EXPECT_NE(reply.error.find("timed out"), std::string::npos) << reply.error;
        EXPECT_GE(took, std::chrono::milliseconds(250));
        EXPECT_LT(took, std::chrono::seconds(5));
    }
    int port;
    {
        TestServer server([](const std::string&) { return std::string(); });
        port = server.port();
    }
    HttpsReply reply = httpsGet(localUrl(port), trusting(credentials.authorityPem));
    EXPECT_FALSE(reply.ok);
    EXPECT_NE(reply.error.find("cannot connect"), std::string::npos) << reply.error;

    HttpsOptions missing;
    missing.trustFile = "/nonexistent/anchors.pem";
    reply = httpsGet("https://localhost:1/", missing);
    EXPECT_NE(reply.error.find("cannot read the trust anchors \"/nonexistent/anchors.pem\""), std::string::npos) << reply.error;
}

TEST(Https, TheAsynchronousRequestAnswersOnTheThreadThatDrainsTheMainQueue) {
    const auto& credentials = Credentials::shared();
    TestServer server([](const std::string&) { return answer("200 OK", "Content-Length: 3\r\n", "1.0"); });
    MainQueue::drain();
    std::string body, error;
    std::thread::id answeredOn;
    int calls = 0;
    platform::net::httpsGetAsync(
        localUrl(server.port()), trusting(credentials.authorityPem),
        [&](const std::string& text) {
            body = text;
            answeredOn = std::this_thread::get_id();
            ++calls;
        },
        [&](const std::string& text) {
            error = text;
            ++calls;
        });
    EXPECT_EQ(calls, 0);  // nothing runs before the main thread drains the queue
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls == 0 && std::chrono::steady_clock::now() < until) {
        MainQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, "1.0") << error;
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST(MainQueue, RunsWorkInOrderAndAFailureStopsNoneOfTheRest) {
    MainQueue::drain();
    std::string order;
    MainQueue::post([&] { order += "a"; });
    MainQueue::post([&] { throw std::runtime_error("first"); });
    MainQueue::post([&] {
        order += "b";
        MainQueue::post([&] { order += "c"; });  // waits for the next drain
    });
    EXPECT_EQ(MainQueue::pending(), 3);
    EXPECT_THROW(MainQueue::drain(), std::runtime_error);
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(MainQueue::drain(), 1);
    EXPECT_EQ(order, "abc");
}
