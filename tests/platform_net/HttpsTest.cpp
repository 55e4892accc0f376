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
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/app/MainQueue.h"
#include "platform/net/Https.h"
#include "tests/platform_net/TlsTestServer.h"

namespace fs = std::filesystem;
using platform::app::MainQueue;
using platform::net::HttpsAddress;
using platform::net::httpsGet;
using platform::net::HttpsOptions;
using platform::net::HttpsReply;

using namespace tlstest;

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
        {"a cut body", [](const std::string&) { return answer("200 OK", "Content-Length: 10\r\n", "short"); }, TestServer::Mode::Answer,
         credentials.authorityPem, "localhost", "closed before the reply was whole", 0},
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

TEST(Https, TheAsynchronousRequestIsPromisedSoAFixedStepLoopCanWaitForItsAnswer) {
    const auto& credentials = Credentials::shared();
    TestServer server([](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // slower than a frame
        return answer("200 OK", "Content-Length: 3\r\n", "1.0");
    });
    MainQueue::drain();
    std::string body;
    platform::net::httpsGetAsync(
        localUrl(server.port()), trusting(credentials.authorityPem), [&](const std::string& text) { body = text; },
        [&](const std::string& text) { body = "error: " + text; });
    EXPECT_EQ(MainQueue::promised(), 1);
    MainQueue::waitForPromised();
    EXPECT_EQ(MainQueue::drain(), 1) << "the answer is there once the wait ends";
    EXPECT_EQ(body, "1.0");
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
