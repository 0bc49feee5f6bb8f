/*
 * Runs one operation whose finish step throws beside one that succeeds, and checks that both
 * complete, that the listeners and the awaiting task still run, and that the faults end up in the
 * log.
 */
#include "engine/assets/AsyncOp.h"

#include "engine/async/Task.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Not derived from std::exception, so a handler for that type alone would let it through.
struct NotAnException {};

// Awaiting a failed operation resumes normally instead of throwing, so the task reads the outcome
// from the operation, which must outlive it.
Task<void> awaitOp(AsyncOp<int>& op, std::vector<std::string>* seen) {
    co_await op;
    seen->push_back(op.failed() ? "task: failed" : "task: done");
}

TEST(AsyncOpFaults, AFinishThatThrowsAnythingStillCompletesItsAwaitersWithAnError) {
    Harness h;
    std::vector<std::string> seen;
    auto bad = std::make_shared<AsyncOp<int>>();
    auto good = std::make_shared<AsyncOp<int>>();
    bad->start({}, [] { throw NotAnException{}; });
    // Captures a raw pointer: a shared one held by the operation's own finish step would keep the
    // operation alive through itself.
    good->start({}, [raw = good.get()] { raw->setResult(5); });
    // A listener that throws does not keep the ones after it from running.
    bad->onCompleted([](AsyncOp<int>&) { throw NotAnException{}; });
    bad->onCompleted([&](AsyncOp<int>& op) { seen.push_back("listener: " + op.error()); });
    good->onCompleted([&](AsyncOp<int>& op) { seen.push_back("good: " + std::to_string(op.result())); });
    auto task = awaitOp(*bad, &seen);
    h.stepUntil([&] { return task.isDone(); }, 5);

    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    // The order matters too: the listeners of both operations run before the awaiting task
    // resumes.
    EXPECT_EQ(seen, (std::vector<std::string>{"listener: the finish step threw a non-exception", "good: 5",
                                              "task: failed"}));
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "async operation finish threw a non-exception"));
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "async operation completion listener threw a non-exception"));
    EXPECT_EQ(asyncops::pendingCount(), 0);
}

} // namespace
