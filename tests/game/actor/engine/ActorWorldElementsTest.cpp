// The emoji and the impression number over an actor, opened through the page manager from templates made
// in code: how they time out on the interaction time, close with their actor and replay their tweens.
#include "tests/game/actor/engine/ActorFixture.h"

#include "cfg/rows/ActorEmojiInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/actor/engine/ActorWorldElements.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"

#include <gtest/gtest.h>

namespace actortest {
namespace {

// A preload tool that has no page for any id, so that pages have to be made from the templates.
// The out pointer is set to null too, leaving the caller no stale page to use.
struct NoPages final : Nerith::LightWeightUI::IUIPreloadTool {
    bool TryGetPage(Nerith::LightWeightUI::UIPageId, Nerith::LightWeightUI::UIPage *&page) override {
        page = nullptr;
        return false;
    }
    Nerith::LightWeightUI::UIPage *HandlePreloadNotFinish(Nerith::LightWeightUI::UIPageId) override { return nullptr; }
};

// Sets up a UI manager with a screen root and a world root, and replaces asset loading and
// instantiation with hooks that build the two elements in code. Tests open elements through it and
// count how many instances were really made.
class ActorWorldElements : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        uiConfig.LayerSetting = {{"Normal", 100, true}};
        // The configuration is in place before the UI manager is set up, and is taken away only
        // after that manager has gone.
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&uiConfig);
        auto *root = engine::world().createUiObject("UIRoot")->addComponent<engine::Canvas>();
        auto *world = engine::world().createUiObject("WorldUIRoot")->addComponent<engine::Canvas>();
        ui = std::make_unique<Nerith::LightWeightUI::UIManager>();
        ui->Init(root, world, nullptr, &pages);
        emojiTemplate.name = "WorldUI_ActorEmoji";
        impressTemplate.name = "WorldUI_ActorAddImpressEffect";
        Nerith::LightWeightUI::UITemplateInstantiator() = [this](engine::Object &t, engine::Transform *parent) {
            // Counts real instances per template name. A reused one does not pass through here, so
            // a count that stays at 1 shows the pool at work.
            ++made[t.name];
            auto *go = engine::world().createUiObject(t.name, parent);
            // The templates are bare named objects without components, so the address alone
            // decides which element is built.
            if (&t == &emojiTemplate) {
                auto *child = engine::world().createUiObject("Child", &go->transform());
                auto *e = go->addComponent<ActorEmoji>();
                e->child = engine::Ref<engine::Transform>(&child->transform());
            } else {
                auto *text = engine::world().createUiObject("Text", &go->transform())->addComponent<engine::Text>();
                go->addComponent<AddImpressEffect>()->Text = engine::Ref<engine::Text>(text);
            }
            return go;
        };
        // Finds a template by its name; other addresses get an empty reference.
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = [this](const std::string &a) {
            if (a == emojiTemplate.name)
                return engine::Ref<engine::Object>(&emojiTemplate);
            if (a == impressTemplate.name)
                return engine::Ref<engine::Object>(&impressTemplate);
            return engine::Ref<engine::Object>();
        };
    }
    void TearDown() override {
        // Both hooks are global and capture this fixture, so they are cleared before it goes. The
        // UI manager follows, then the configuration it was set up with, and the base class comes
        // last.
        Nerith::LightWeightUI::UITemplateInstantiator() = nullptr;
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = nullptr;
        ui.reset();
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
        ActorFixture::TearDown();
    }
    int OpenCount(Nerith::LightWeightUI::WorldUIId id) { return ui->OpenWorldUICounts()[id]; }

    Nerith::LightWeightUI::UIConfig uiConfig;
    NoPages pages;
    std::unique_ptr<Nerith::LightWeightUI::UIManager> ui;
    engine::Object emojiTemplate, impressTemplate;
    std::map<std::string, int> made;
    cfg::Hearthold::ActorEmojiInfo smile;
};

TEST_F(ActorWorldElements, AnEmojiTimesOutOnInteractionTimeAndTellsItsActor) {
    ActorHandle a = Spawn();
    // Lasts 2 units of interaction time, the second argument of Frame, whatever the real time in
    // the first.
    a.ShowEmoji(smile, 2.0f);
    ActorEmoji *emoji = a.GetRef()._emoji.get();
    ASSERT_NE(emoji, nullptr);
    // Real frames without interaction time (the game paused) do not count.
    for (int i = 0; i < 30; ++i)
        Frame(0.1f, 0);
    EXPECT_EQ(a.GetRef()._emoji.get(), emoji);
    // 19 frames of 0.1 hand out 1.9 in all, still short of 2. With the element one frame behind,
    // it takes 21 frames rather than 20 until it has counted the full 2.
    for (int i = 0; i < 19; ++i)
        Frame(0.05f, 0.1f);
    EXPECT_FALSE(emoji->IsClose());
    Frame(0.05f, 0.1f);
    Frame(0.05f, 0.1f); // the element counts the frame's time the sim handed out last
    EXPECT_TRUE(emoji->IsClose());
    EXPECT_EQ(a.GetRef()._emoji.get(), nullptr) << "the actor learnt of the close";
}

TEST_F(ActorWorldElements, AnEmojiClosesTheFrameAfterItsActorGoesAndPopsOnEachOpening) {
    ActorHandle a = Spawn();
    a.ShowEmoji(smile);
    ActorEmoji *emoji = a.GetRef()._emoji.get();
    ASSERT_NE(emoji, nullptr);
    // Long enough for the pop to finish, so that the scale has settled.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(emoji->child->localScale().x, 0.6f, 1e-3) << "popped to 0.6";
    actors.Despawn(a);
    Frame();
    Frame();
    EXPECT_TRUE(emoji->IsClose());
    // Gives the closing time to finish; only then is the element no longer counted as open.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(OpenCount(Nerith::LightWeightUI::WorldUIId::ActorEmoji), 0);

    // The pooled instance pops again from 0 for its next actor.
    ActorHandle b = Spawn();
    b.ShowEmoji(smile);
    // The same object comes back from the pool, so the pointer from the first opening can be used
    // for the checks below.
    ASSERT_EQ(b.GetRef()._emoji.get(), emoji);
    EXPECT_EQ(made["WorldUI_ActorEmoji"], 1);
    Frame();
    // It ended its first life at 0.6, so a smaller scale after one frame shows that the pop began
    // again.
    EXPECT_LT(emoji->child->localScale().x, 0.6f);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(emoji->child->localScale().x, 0.6f, 1e-3);
}

TEST_F(ActorWorldElements, AnImpressionRisesTheSameOnEveryReuse) {
    ActorHandle a = Spawn();
    // The second round gets the instance the first one used, and has to behave as if it were new.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto *effect = dynamic_cast<AddImpressEffect *>(ui->OpenWorldUI(
            Nerith::LightWeightUI::WorldUIId::ActorAddImpressEffect, a.GetRef()._hot->_sceneProxyTransform.get(), false, true, {}));
        ASSERT_NE(effect, nullptr);
        effect->Init(7, 1);
        EXPECT_EQ(effect->Text->text, "7");
        // In the second round this shows the rise was set back, since the first round left it at
        // its full height.
        EXPECT_FLOAT_EQ(effect->RiseHeight(), 0);
        // 15 frames of 0.05 make 0.75 seconds, enough for the whole rise.
        for (int i = 0; i < 15; ++i)
            Frame(0.05f);
        EXPECT_NEAR(effect->RiseHeight(), AddImpressEffect::Rise, 1e-3);
        // Another 1.5 seconds let the effect close by itself, which returns it for the next round.
        for (int i = 0; i < 30; ++i)
            Frame(0.05f);
        EXPECT_EQ(OpenCount(Nerith::LightWeightUI::WorldUIId::ActorAddImpressEffect), 0);
    }
    EXPECT_EQ(made["WorldUI_ActorAddImpressEffect"], 1);
}

} // namespace
} // namespace actortest
