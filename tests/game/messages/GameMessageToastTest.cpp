// The two toast queues: one toast at a time per view, the hint duplicate rule, toasts waiting for their view.
#include "MessagesFixture.h"

namespace messagetest {

using namespace AppLogic;

TEST_F(GameMessage, TwoHintToastsWithoutAnIdWhileAThirdShowsTheFirstWaitsTheSecondIsDropped) {
    GameMessageManager::SetHintToast(&hint);
    // The view is free, so this toast goes on screen at once and does not count as waiting.
    GameMessageManager::AddHintToast(Hint("on screen"));
    GameMessageManager::AddHintToast(Hint("first"));
    GameMessageManager::AddHintToast(Hint("second"));
    // Only "first" waits. "second" was dropped because a toast without an id was already in the
    // queue.
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u);

    hint.Leave();
    // Leaving frees the view, but the next waiting toast is shown only by the tick. That empties
    // the queue, so "third" is accepted again.
    GameMessageManager::Tick();
    GameMessageManager::AddHintToast(Hint("third")); // none waits now
    hint.Leave();
    GameMessageManager::Tick();
    EXPECT_EQ(hint.shown, (std::vector<std::string>{"on screen", "first", "third"}));
}

TEST_F(GameMessage, AHintToastOfAKindOnScreenOrLeavingIsDroppedAndQueuedOnceItHasLeft) {
    GameMessageManager::SetHintToast(&hint);
    GameMessageManager::AddHintToast(Hint("five", 5));
    GameMessageManager::AddHintToast(Hint("five on screen", 5));
    // Not entered but still animating means on its way out. The kind still counts as present then,
    // so "five leaving" is dropped.
    hint.entered = false;
    hint.anim = true; // the exit animation plays
    GameMessageManager::AddHintToast(Hint("five leaving", 5));
    GameMessageManager::AddHintToast(Hint("six", 6)); // another kind waits
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u);
    // A waiting toast blocks its own kind as well, so the count stays 1.
    GameMessageManager::AddHintToast(Hint("six again", 6));
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u);

    hint.Leave();
    GameMessageManager::Tick();
    hint.Leave();
    // The view is free and nothing waits, so the toast shows within the call, without another
    // tick. With the earlier one gone, kind 5 is accepted again.
    GameMessageManager::AddHintToast(Hint("five after", 5));
    EXPECT_EQ(hint.shown, (std::vector<std::string>{"five", "six", "five after"}));
}

TEST_F(GameMessage, AccomplishedToastsAreNeverDroppedAndKeepTheirOrder) {
    GameMessageManager::SetAccomplishedToast(&accomplished);
    // The repeated "a" must survive: these toasts have no duplicate rule, so one is shown, three
    // wait, and all four appear.
    for (const char *title : {"a", "a", "b", "c"})
        GameMessageManager::AddAccomplishedToast(Done(title));
    EXPECT_EQ(GameMessageManager::WaitingAccomplishedToasts(), 3u);
    // Three toasts wait but five ticks run, so the last two also check that ticking an empty queue
    // does nothing.
    for (int i = 0; i < 5; ++i) {
        accomplished.entered = false;
        GameMessageManager::Tick();
    }
    EXPECT_EQ(accomplished.shown, (std::vector<std::string>{"a", "a", "b", "c"}));
}

TEST_F(GameMessage, AToastQueuedBeforeItsViewExistsShowsOnTheFirstTickAfter) {
    GameMessageManager::AddAccomplishedToast(Done("early"));
    GameMessageManager::AddHintToast(Hint("early hint", 1));
    // A tick without views must leave both queues intact, or the early toasts would be lost.
    GameMessageManager::Tick();
    GameMessageManager::SetAccomplishedToast(&accomplished);
    GameMessageManager::SetHintToast(&hint);
    // Attaching a view does not show anything by itself; the following tick does, and one tick
    // serves both queues.
    EXPECT_TRUE(accomplished.shown.empty());
    GameMessageManager::Tick();
    EXPECT_EQ(accomplished.shown, (std::vector<std::string>{"early"}));
    EXPECT_EQ(hint.shown, (std::vector<std::string>{"early hint"}));
}

TEST_F(GameMessage, LeavingALevelDropsWaitingAccomplishedToastsOnly) {
    // No view is attached, so both toasts stay queued and the counts below show what clearing
    // removes.
    GameMessageManager::AddAccomplishedToast(Done("gone"));
    GameMessageManager::AddHintToast(Hint("kept"));
    GameMessageManager::ClearMessagesQueue();
    EXPECT_EQ(GameMessageManager::WaitingAccomplishedToasts(), 0u);
    EXPECT_EQ(GameMessageManager::WaitingHintToasts(), 1u);
}

} // namespace messagetest
