// Promised answers of worker threads: a fixed-step loop waits for them before it drains, so a
// worker's answer runs on the same frame however long the worker takes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/app/MainQueue.h"

using platform::app::MainQueue;

TEST(MainQueuePromise, WaitingReturnsOnlyOnceTheSlowWorkerHasPostedItsAnswer) {
    // The queue is shared by the whole process, so leftovers are run first and the counts below
    // start from zero.
    MainQueue::drain();
    std::atomic<bool> go{false};
    std::string order;
    MainQueue::Promise answer;
    // The promise counts from its construction, before the worker exists, so the wait cannot slip
    // past a thread that has not started yet.
    EXPECT_EQ(MainQueue::promised(), 1);
    std::thread worker([&go, answer = std::move(answer), &order]() mutable {
        while (!go) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        answer.post([&order] { order += "answer"; });
    });
    go = true;
    MainQueue::waitForPromised();
    EXPECT_EQ(MainQueue::promised(), 0);
    EXPECT_EQ(MainQueue::pending(), 1) << "the answer is queued when the wait ends";
    EXPECT_EQ(MainQueue::drain(), 1);
    // The answer ran inside the drain on this thread, so the text can be read before the worker is
    // joined.
    EXPECT_EQ(order, "answer");
    worker.join();
}

TEST(MainQueuePromise, APromiseThatEndsUnansweredOrIsMovedIsKeptOnce) {
    MainQueue::drain();
    {
        MainQueue::Promise first;
        MainQueue::Promise moved(std::move(first));
        EXPECT_EQ(MainQueue::promised(), 1) << "moving hands the one promise on";
        MainQueue::Promise second;
        second.post(nullptr);
        EXPECT_EQ(MainQueue::promised(), 1) << "an empty answer still keeps the promise";
        second.post([] {});
        EXPECT_EQ(MainQueue::promised(), 1) << "a second answer keeps nothing more";
    }
    // The block's end destroyed the unanswered promise and so released it; the object it was moved
    // from released nothing.
    EXPECT_EQ(MainQueue::promised(), 0) << "a worker that ends without answering does not hold the loop";
    MainQueue::waitForPromised();
    // The empty answer queued nothing. The one entry is the second answer, which still runs
    // although its promise was already kept.
    EXPECT_EQ(MainQueue::drain(), 1);
}
