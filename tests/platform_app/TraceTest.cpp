// Trace lines from several threads: a sink sees one line at a time, and once a sink is
// replaced no thread runs it again, so a test's sink may keep its lines in a plain list that
// dies with the test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Trace.h"

using platform::log::setTraceSink;
using platform::log::trace;

TEST(TraceSink, LinesFromManyThreadsReachAPlainSinkOneAtATime) {
    constexpr int THREADS = 4, LINES = 20000;
    std::vector<std::string> lines;  // no lock of its own, as the test fixtures' sinks
    auto previous = setTraceSink([&lines](const std::string& line) { lines.push_back(line); });
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) trace("line " + std::to_string(t));
        });
    for (auto& worker : workers) worker.join();
    setTraceSink(previous);
    ASSERT_EQ(lines.size(), size_t(THREADS * LINES)) << "lines were lost on the way into the sink";
    std::vector<int> counts(THREADS);
    for (auto& line : lines) {
        ASSERT_EQ(line.rfind("line ", 0), 0u) << "a damaged line: " << line;
        ++counts.at(std::stoi(line.substr(5)));
    }
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(counts[t], LINES) << "thread " << t;
}

TEST(TraceSink, AReplacedSinkIsNeverCalledAgain) {
    // A worker traces all the time. Each round the sink is replaced while the worker is inside
    // it; the sink takes a while and then notes whether its replacement has already returned.
    std::atomic<bool> stop{false};
    // Between lines it rests a little: a lock is not fair, and a worker that took it again at
    // once could keep setTraceSink waiting for ever.
    std::thread worker([&stop] {
        while (!stop) {
            trace("from the worker");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    auto previous = setTraceSink([](const std::string&) {});
    int lateCalls = 0;
    for (int round = 0; round < 40; ++round) {
        auto inside = std::make_shared<std::atomic<bool>>(false);
        auto retired = std::make_shared<std::atomic<bool>>(false);
        auto late = std::make_shared<std::atomic<bool>>(false);
        auto left = std::make_shared<std::atomic<bool>>(false);
        setTraceSink([inside, retired, late, left](const std::string&) {
            *inside = true;
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
            if (*retired) *late = true;
            *left = true;
        });
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!*inside && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        EXPECT_TRUE(*inside) << "the worker traces";
        setTraceSink([](const std::string&) {});
        *retired = true;
        while (!*left && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        lateCalls += late->load();
    }
    stop = true;
    worker.join();
    setTraceSink(previous);
    EXPECT_EQ(lateCalls, 0) << "a sink ran after setTraceSink had replaced it";
}

TEST(TraceSink, ASinkMayTraceAndReplaceItself) {
    std::vector<std::string> lines;
    platform::log::TraceSink previous;
    previous = setTraceSink([&](const std::string& line) {
        lines.push_back(line);
        if (line == "first") {
            trace("nested");  // goes to the same sink, on the same thread
            setTraceSink([&lines](const std::string& later) { lines.push_back("replaced: " + later); });
        }
    });
    trace("first");
    trace("second");
    setTraceSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "nested", "replaced: second"}));
}
