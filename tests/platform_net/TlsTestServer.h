#pragma once
// A TLS server on 127.0.0.1 in the test's process, with a certificate authority and a server
// certificate for "localhost" made afresh for the run, and an unrelated authority: what the
// https client's tests and the game's version-check tests serve from.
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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/Https.h"

namespace tlstest {

namespace fs = std::filesystem;
using platform::net::HttpsOptions;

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

inline std::string keyPem(mbedtls_pk_context& key, Random& random) {
    mbedtls_pk_setup(&key, mbedtls_pk_info_from_type(MBEDTLS_PK_ECKEY));
    mbedtls_ecp_gen_key(MBEDTLS_ECP_DP_SECP256R1, mbedtls_pk_ec(key), mbedtls_ctr_drbg_random, &random.drbg);
    unsigned char text[2048];
    mbedtls_pk_write_key_pem(&key, text, sizeof text);
    return reinterpret_cast<char*>(text);
}

inline std::string certificatePem(mbedtls_pk_context& subject, mbedtls_pk_context& issuer, const char* subjectName, const char* issuerName,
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
        authorityPem =
            certificatePem(authority, authority, "CN=Test Authority,O=Tunevale", "CN=Test Authority,O=Tunevale", true, 1, random);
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

inline std::string writeFile(const std::string& name, const std::string& text) {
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
                while (!stopping_ && ::recv(fd, &byte, 1, 0) > 0) {}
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
            while ((code = mbedtls_ssl_handshake(&tls)) == MBEDTLS_ERR_SSL_WANT_READ || code == MBEDTLS_ERR_SSL_WANT_WRITE) {}
            if (code == 0) {
                std::string request;
                unsigned char buffer[4096];
                // The head, then as much body as it announces.
                auto whole = [&] {
                    size_t end = request.find("\r\n\r\n");
                    if (end == std::string::npos) return false;
                    size_t length = request.find("Content-Length: ");
                    if (length == std::string::npos || length > end) return true;
                    return request.size() >= end + 4 + std::stoul(request.substr(length + 16));
                };
                while (!whole()) {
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

inline std::string answer(const std::string& status, const std::string& headers, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\n" + headers + "\r\n" + body;
}

inline HttpsOptions trusting(const std::string& pem, int totalMs = 10000) {
    HttpsOptions options;
    options.trustFile = writeFile(std::to_string(std::hash<std::string>{}(pem)) + ".pem", pem);
    options.totalTimeoutMs = totalMs;
    return options;
}

inline std::string localUrl(int port, const std::string& path = "/version.txt", const std::string& host = "localhost") {
    return "https://" + host + ":" + std::to_string(port) + path;
}

}  // namespace tlstest
