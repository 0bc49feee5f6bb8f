// Permanent UI hints: one central state per id that every enabled component follows, hidden during guides.
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameUIHintManager.h"
#include "game/messages/GuideEvents.h"
#include "game/messages/UIHintComponents.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace messagetest {

using namespace AppLogic;

class GameUIHint : public testing::Test {
public:
    GameUIHint() { hints.Init(); }

    // A page object holding a permanent hint of that id over a mark, enabled unless told otherwise.
    UIHintPermanent *Component(int hintId, bool enabled = true) {
        auto *page = engine::world().createObject("Page");
        // The page is switched off before the component is added, so enabling happens only once
        // the id and the mark are set. Otherwise the component could start with an unset id and no
        // mark to control.
        page->setActive(false);
        auto *mark = engine::world().createObject("Mark", &page->transform());
        auto *hint = page->addComponent<UIHintPermanent>();
        hint->HintId = hintId;
        hint->ObjControlled = engine::Ref<engine::GameObject>(mark);
        page->setActive(enabled);
        return hint;
    }
    // This reads the mark's own flag, not whether it is visible in the scene, so it also works
    // while the page above it is inactive.
    static bool Shown(UIHintPermanent *hint) { return hint->ObjControlled->activeSelf(); }
    // Guides reach the manager only as events on the global bus, so start and end are published
    // there with the same guide id.
    void Guide(bool start) {
        if (start) {
            GuideStartEvent e;
            e.GuideId = "建造房间";
            Nerith::Framework::EventBus::Global().Publish(e);
        } else {
            GuideEndEvent e;
            e.GuideId = "建造房间";
            Nerith::Framework::EventBus::Global().Publish(e);
        }
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // hint manager and outlives it.
    engine::Harness h;
    GameUIHintManager hints;
};

TEST_F(GameUIHint, AHintSetWhileNoComponentExistsShowsWhenOneIsEnabled) {
    hints.SetPermanentStateHint(700, true);
    EXPECT_TRUE(hints.GetPermanentHintState(700));
    auto *hint = Component(700, false);
    EXPECT_TRUE(Shown(hint)); // untouched while disabled
    // The mark starts active, so it is switched off by hand. Only then does finding it active
    // later prove that enabling the page applied the stored state.
    hint->ObjControlled->setActive(false);
    hint->gameObject().setActive(true);
    EXPECT_TRUE(Shown(hint));
    // No state was ever set for 900, so enabling its component hides a mark that was active until
    // then.
    EXPECT_FALSE(Shown(Component(900)));
}

TEST_F(GameUIHint, TwoComponentsOfOneIdFollowEveryChangeAndADisabledOneIsForgotten) {
    auto *a = Component(1500), *b = Component(1500), *other = Component(1600);
    EXPECT_FALSE(Shown(a));
    hints.SetPermanentStateHint(1500, true);
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(other));
    b->gameObject().setActive(false);
    hints.SetPermanentStateHint(1500, false);
    EXPECT_FALSE(Shown(a));
    // The mark of b keeps its last state because its page was disabled before the change. Had the
    // manager kept b registered, it would be hidden like a.
    EXPECT_TRUE(Shown(b));
}

TEST_F(GameUIHint, AGuideHidesEveryHintAndChangesMadeMeanwhileShowAtItsEnd) {
    auto *a = Component(1500), *b = Component(900);
    hints.SetPermanentStateHint(1500, true);
    Guide(true);
    EXPECT_FALSE(Shown(a));
    // During a guide the query answers false although the state was set to true, so it reports
    // what is shown and not what is stored.
    EXPECT_FALSE(hints.GetPermanentHintState(1500));
    // Going off and on again during the guide ends at true, and 900 is set for the first time.
    // Both must be remembered without touching a mark until the guide ends.
    hints.SetPermanentStateHint(1500, false);
    hints.SetPermanentStateHint(1500, true);
    hints.SetPermanentStateHint(900, true);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Shown(Component(901))); // enabled during the guide: starts hidden
    Guide(false);
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(b));
    Guide(false); // an end without a start re-applies the states
    EXPECT_TRUE(Shown(a));
}

TEST_F(GameUIHint, SettingAnUnchangedStateOrAnUnknownIdTouchesNoComponent) {
    auto *hint = Component(700);
    hints.SetPermanentStateHint(700, true);
    // Moving the mark against its state makes any write visible: if the repeated true were applied
    // again, the mark would come back on.
    hint->ObjControlled->setActive(false); // moved by hand
    hints.SetPermanentStateHint(700, true);
    EXPECT_FALSE(Shown(hint));
    hints.SetPermanentStateHint(2, true); // a one-time hint
    hints.SetPermanentStateHint(12345, true);
    // Setting these ids stores nothing: one belongs to another kind of hint and the other is
    // unknown, so both still answer false.
    EXPECT_FALSE(hints.GetPermanentHintState(2));
    EXPECT_FALSE(hints.GetPermanentHintState(12345));
}

TEST_F(GameUIHint, AComponentOfTheWrongKindOrWithoutARowIsAnAuthoringError) {
    Component(2);   // a one-time row
    Component(999); // no row
    // The helper enables each component at once, so one error per component appears without any
    // state being set.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 2);
}

} // namespace messagetest
