// The speech bubbles' own behaviour: the weighted text choice, the delayed opening on the real clock, and the
// tutorial bubble that goes with its target.
#include "cfg/rows/ActorTextBubbleInfo.h"
#include "cfg/rows/ActorTextRandomWeight.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "game/messages/ActorTextBubble.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"

#include <gtest/gtest.h>

namespace {

using namespace AppLogic;
using Nerith::LightWeightUI::WorldUIId;
using Info = cfg::Hearthold::ActorTextBubbleInfo;
using Weight = cfg::Hearthold::ActorTextRandomWeight;

// The image name is made from the text id, so an entry is fully described by its id and weight.
std::shared_ptr<Weight> Entry(const std::string &idt, int weight) {
    auto w = std::make_shared<Weight>();
    w->Idt = idt;
    w->Image = "Bubble_" + idt;
    w->Weight = weight;
    return w;
}

// The manager needs a page source, but these tests open world elements only, so each request for a
// page is answered with nothing.
struct NoPages final : Nerith::LightWeightUI::IUIPreloadTool {
    bool TryGetPage(Nerith::LightWeightUI::UIPageId, Nerith::LightWeightUI::UIPage *&page) override {
        page = nullptr;
        return false;
    }
    Nerith::LightWeightUI::UIPage *HandlePreloadNotFinish(Nerith::LightWeightUI::UIPageId) override { return nullptr; }
};

// Replaces both steps by which a world element is normally made: the lookup returns one of two
// named placeholder objects, and the instantiator builds the matching bubble in code. The bubbles
// and their manager are the real ones.
class ActorWorldElements : public ::testing::Test {
protected:
    ActorWorldElements() {
        uiConfig.LayerSetting = {{"Normal", 100, true}};
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&uiConfig);
        auto *root = engine::world().createUiObject("UIRoot")->addComponent<engine::Canvas>();
        auto *world = engine::world().createUiObject("WorldUIRoot")->addComponent<engine::Canvas>();
        ui = std::make_unique<Nerith::LightWeightUI::UIManager>();
        ui->Init(root, world, nullptr, &pages);
        for (auto *t : {&actorBubble, &textBubble}) {
            // The names are the addresses under which the lookup below finds the placeholders, so
            // they have to be set before the first element is opened.
            t->name = t == &actorBubble ? "WorldUI_ActorTextBubble" : "WorldUI_TextBubble";
        }
        Nerith::LightWeightUI::UITemplateInstantiator() = [this](engine::Object &t, engine::Transform *parent) {
            auto *go = engine::world().createUiObject(t.name, parent);
            // The two templates are told apart by address, not by name; a template other than
            // actorBubble becomes a TextBubble.
            if (&t == &actorBubble) {
                auto *inner = engine::world().createUiObject("Offset", &go->transform());
                // The object is inactive while the component is added and its OffsetRect
                // connected, so the reference is already there when the object becomes active.
                go->setActive(false);
                auto *b = go->addComponent<ActorTextBubble>();
                b->OffsetRect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform *>(&inner->transform()));
                go->setActive(true);
            } else {
                go->addComponent<TextBubble>();
            }
            return go;
        };
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = [this](const std::string &a) {
            if (a == actorBubble.name)
                return engine::Ref<engine::Object>(&actorBubble);
            if (a == textBubble.name)
                return engine::Ref<engine::Object>(&textBubble);
            // An unknown address gives an empty reference.
            return engine::Ref<engine::Object>();
        };
    }
    ~ActorWorldElements() override {
        // The time scale is global, so a test that pauses the game must not leave later ones
        // paused.
        engine::time().timeScale = 1;
        Nerith::LightWeightUI::UITemplateInstantiator() = nullptr;
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = nullptr;
        // The manager goes while the config it was set up with is still the current instance; the
        // hooks that captured this fixture are already cleared by then.
        ui.reset();
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
    }
    template <class T> T *Open(WorldUIId id, engine::Transform *over) {
        return dynamic_cast<T *>(ui->OpenWorldUI(id, over, true, true, {}));
    }
    int OpenCount(WorldUIId id) { return ui->OpenWorldUICounts()[id]; }

    // First member, so the engine exists before the other members and is destroyed after them.
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    Nerith::LightWeightUI::UIConfig uiConfig;
    NoPages pages;
    std::unique_ptr<Nerith::LightWeightUI::UIManager> ui;
    engine::Object actorBubble, textBubble;
};

TEST_F(ActorWorldElements, TheTextChoiceGivesEachEntryExactlyItsWeight) {
    struct Case {
        std::vector<int> weights;
        int r;
        const char *chosen; // null: none
    };
    // The draw r is fixed in each case, which lets the table walk through the boundaries. Weights
    // 1 and 2 add up to 3 possible draws: 0 falls to a, 1 and 2 fall to b. With 0 and 2, draw 0
    // already belongs to b, since an entry without weight takes no share.
    const Case cases[] = {
        {{1, 1}, 0, "a"}, {{1, 1}, 1, "b"}, {{1, 2}, 0, "a"}, {{1, 2}, 1, "b"},
        {{1, 2}, 2, "b"}, {{3}, 2, "a"},    {{0, 2}, 0, "b"}, {{0, 0}, 0, nullptr},
        {{}, 0, nullptr},
    };
    for (const Case &c : cases) {
        std::vector<std::shared_ptr<Weight>> list;
        const char *names[] = {"a", "b", "c"};
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            list.push_back(Entry(names[i], c.weights[i]));
        // Stays -1 unless the choice asks for a draw, so it shows that lists with a total of zero
        // do not draw at all.
        int total = -1;
        const Weight *got = GetTextInfo(list, [&](int n) {
            total = n;
            return c.r;
        });
        // Names the weights and the draw in each failure message, as the checks are shared by all
        // cases.
        SCOPED_TRACE(::testing::PrintToString(c.weights) + " r=" + std::to_string(c.r));
        if (!c.chosen) {
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(total, -1) << "no draw without weight";
            continue;
        }
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::string(got->Idt), c.chosen);
    }
    // The two lists are {0, 0} and the empty one.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 2) << "each list without weight is a content error";
}

TEST_F(ActorWorldElements, ADelayedBubbleOpensOnTheRealClockAndACloseCancelsIt) {
    Info info;
    // The delay is 1.5 seconds; the steps below are chosen to stop clearly before and after it.
    info.ShowDelayTime = 1.5f;
    info.TextList = {Entry("hello", 1)};
    auto *target = engine::world().createObject("Actor");
    auto *bubble = Open<ActorTextBubble>(WorldUIId::ActorTextBubble, &target->transform());
    ASSERT_NE(bubble, nullptr);
    // With the scale at 0 scaled time stands still, so the opening can come due only if the delay
    // is measured in real time.
    engine::time().timeScale = 0; // the game paused
    bubble->Init({}, info, 1);
    // The text is chosen in Init, not when the delay ends.
    EXPECT_EQ(bubble->ShownText, "hello");
    h.step(1, 0.1);
    EXPECT_TRUE(bubble->IsOpenPending());
    EXPECT_FLOAT_EQ(bubble->BubbleScale(), 1) << "nothing bounced yet";
    // 0.1 + 1.5 = 1.6 seconds have now passed, just beyond the delay, with the game still paused.
    h.stepFor(1.5, 0.1);
    EXPECT_FALSE(bubble->IsOpenPending());
    // Normal time again, so the opening bounce can run out and the scale settle at 1.
    engine::time().timeScale = 1;
    h.stepFor(0.5, 0.05);
    EXPECT_NEAR(bubble->BubbleScale(), 1, 1e-3);

    // A second Init on the same bubble starts a new delay. Closing after 0.5 of the 1.5 seconds
    // must end the wait at once.
    bubble->Init({}, info, 1);
    h.stepFor(0.5, 0.1);
    bubble->StartCloseAnimation();
    EXPECT_FALSE(bubble->IsOpenPending());
    // Runs well past the moment at which the opening would have been due, so an opening that was
    // not cancelled would show in the alpha.
    h.stepFor(2, 0.1);
    EXPECT_NEAR(bubble->BubbleAlpha(), 0, 1e-3) << "faded out, never reopened";
}

TEST_F(ActorWorldElements, ATutorialBubbleClosesAtOnceWhenItsTargetGoes) {
    Info info;
    info.TextList = {Entry("car", 1)};
    auto *car = engine::world().createObject("Car");
    auto *bubble = Open<TextBubble>(WorldUIId::TextBubble, &car->transform());
    ASSERT_NE(bubble, nullptr);
    bubble->Init(&car->transform(), info, 30);
    // A few frames with the target alive first, so that the later close can be put down to the
    // loss of the target and not to the bubble's own start.
    h.step(5);
    EXPECT_FALSE(bubble->IsClose());
    // Nothing tells the bubble; it has to notice by itself that the target it was given is gone.
    engine::world().destroy(car);
    h.step(2);
    EXPECT_TRUE(bubble->IsClose());
    // IsClose turns true soon after the loss, but the manager's count is checked after 30 more
    // frames, leaving time for the element to be given back.
    h.step(30);
    EXPECT_EQ(OpenCount(WorldUIId::TextBubble), 0);
}

} // namespace
