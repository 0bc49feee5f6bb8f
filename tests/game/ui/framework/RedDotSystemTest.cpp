/*
 * Checks the red dot tree, in which leaves are given counts and inner nodes carry the sum of what
 * lies below them. A Set on a leaf path notifies that leaf and then passes the change up through
 * the ancestors whose totals moved. The tests read totals by path, follow callbacks through a list
 * kept in call order, and look for refusals in the captured log.
 */
#include "game/ui/framework/RedDotSystem.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using Hearthold::RedDotNode;
using Hearthold::RedDotSystem;

namespace {

// Each test gets its own initialised tree and log capture, so counts and callbacks do not carry
// over.
struct RedDots : ::testing::Test {
    RedDotSystem dots;
    engine::LogCapture log;
    std::vector<std::string> notified;   // "name=count" per callback, in order
    void SetUp() override { dots.Init(); }
    void watch(const std::string& path) {
        // The key pairs the fixture with the path. It identifies the callback when it is removed,
        // so another delegate with an equal key will do.
        dots.AddRedDotNodeCallBack(path, RedDotNode::Callback(engine::DelegateKey{this, path}, [this](RedDotNode& n) {
                                       notified.push_back(n.RdName + "=" + std::to_string(n.RdCount));
                                   }));
    }
};

TEST_F(RedDots, LeafChangeNotifiesLeafThenChangedAncestorsUpToRoot) {
    for (auto p : {"Root.Main.PigBankEntry", "Root.Main"}) watch(p);
    // The root's callback is added on the node itself, because "Root" is not a path that the
    // lookup accepts.
    auto* root = dots.RootNode();
    root->AddOnCountChange(RedDotNode::Callback(engine::DelegateKey{this, "root"}, [this](RedDotNode& n) {
        notified.push_back(n.RdName + "=" + std::to_string(n.RdCount));
    }));
    dots.Set("Root.Main.PigBankEntry", 2);
    EXPECT_EQ(notified, (std::vector<std::string>{"PigBankEntry=2", "Main=2", "Root=2"}));
    notified.clear();
    dots.Set("Root.Main.PigBankEntry", 2);   // unchanged: only the leaf hears it
    EXPECT_EQ(notified, (std::vector<std::string>{"PigBankEntry=2"}));
}

TEST_F(RedDots, InnerNodesSumTheirLeaves) {
    dots.Set("Root.Main.GameManagerEntry.Build.Level1.Room", 1);
    dots.Set("Root.Main.GameManagerEntry.Tenant.Level3", 2);
    dots.Set("Root.TurntableEntry", 4);
    EXPECT_EQ(dots.GetRedDotCount("Root.Main.GameManagerEntry"), 3);
    EXPECT_EQ(dots.GetRedDotCount("Root.Main.GameManagerEntry.Build"), 1);
    // The leaves hold 1, 2 and 4. GameManagerEntry covers the first two and gives 3, and the root
    // covers all three and gives 7.
    EXPECT_EQ(dots.RootNode()->RdCount, 7);
    dots.Set("Root.Main.GameManagerEntry.Tenant.Level3", -5);   // negatives are stored as 0
    EXPECT_EQ(dots.GetRedDotCount("Root.Main.GameManagerEntry.Tenant.Level3"), 0);
    EXPECT_EQ(dots.GetRedDotCount("Root.Main.GameManagerEntry"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(RedDots, WrongPathsAndInnerNodesAreRefused) {
    dots.Set("Root.Main.PigBankEntry", 1);
    // An inner total comes only from its leaves, so setting one directly logs an error and leaves
    // Main at the 1 from PigBankEntry.
    dots.Set("Root.Main", 9);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "不可直接设定根节点的红点数"));
    EXPECT_EQ(dots.GetRedDotCount("Root.Main"), 1);
    EXPECT_EQ(dots.GetRedDotCount("Root"), 0);   // "Root" itself is not a registered path
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Get Wrong Node! nodePath is Root"));
    EXPECT_EQ(dots.RootNode()->RdCount, 1);
    dots.Set("Root.Nowhere", 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Get Wrong Node! nodePath is Root.Nowhere"));
    // The number of known paths is fixed here, so a change to the path list has to change this
    // number too.
    EXPECT_EQ(RedDotSystem::RedDotTreeList().size(), 41u);
}

TEST_F(RedDots, InnerCallbackFiresOncePerChangeOfItsTotal) {
    watch("Root.Main.GameManagerEntry");
    // The first call raises the total to 1 and fires. Repeating it, or setting Level2 to 0, leaves
    // the total at 1 and stays silent. Setting Level2 to 2 makes it 3 and fires again.
    dots.Set("Root.Main.GameManagerEntry.Pet.Level1", 1);
    dots.Set("Root.Main.GameManagerEntry.Pet.Level1", 1);
    dots.Set("Root.Main.GameManagerEntry.Pet.Level2", 0);
    dots.Set("Root.Main.GameManagerEntry.Pet.Level2", 2);
    EXPECT_EQ(notified, (std::vector<std::string>{"GameManagerEntry=1", "GameManagerEntry=3"}));
    // The empty lambda is never meant to run; only its key matters for finding the watcher to
    // remove.
    dots.RemoveRedDotNodeCallBack("Root.Main.GameManagerEntry",
                                  RedDotNode::Callback(engine::DelegateKey{this, "Root.Main.GameManagerEntry"}, [](RedDotNode&) {}));
    dots.Set("Root.Main.GameManagerEntry.Pet.Level2", 0);
    EXPECT_EQ(notified.size(), 2u);
}

} // namespace
