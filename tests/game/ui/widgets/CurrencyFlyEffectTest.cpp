/*
 * Runs currency fly effects in a small UI scene and checks where they start and end, which sounds
 * they play and what is reported on landing. A test registers particle templates with addTemplate,
 * asks the helper for a fly, then reads the spawned effect back from the particle layer with
 * flying(). Sounds and currency changes come back through two hooks that append to vectors in the
 * fixture, so both order and count can be compared. Time moves when a test steps the harness, so
 * calls with no step between them share a frame. A test that needs the top bar's anchors must open
 * TopInfoPage first, because topBar is null until then.
 */
#include "PageFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiEffects.h"
#include "game/account/CurrencyFlyAnchors.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/framework/events/EventBus.h"

#include <vector>

using namespace engine;
using namespace AppLogic;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::Audio::AudioClipName;

namespace widgettest {
namespace {

// Plays the part of the top bar: a page that also answers the anchor interface, with bare
// transforms in place of real widgets. The slots are null until the page factory in the fixture
// fills them.
class TopBarStandIn : public UIPage, public ICurrencyFlyAnchors {
public:
    Ref<Transform> cash, diamond, frame, contract, tenantExp;
    Transform* rectCash() const override { return cash.get(); }
    Transform* rectDiamond() const override { return diamond.get(); }
    Transform* rectFrame() const override { return frame.get(); }
    Transform* rectContract() const override { return contract.get(); }
    Transform* rectTenantExpCard() const override { return tenantExp.get(); }
    bool OnMobileNativeBackEvent() override { return true; }
};

struct CurrencyFlyEffect : PageTest {
    CurrencyGainEffectHelper* helper = nullptr;
    TopBarStandIn* topBar = nullptr;
    GameObject* defaultEnd = nullptr;
    // Hides PageTest::source, the page factory source, so inside this fixture and its tests the
    // plain name means the object a fly starts from. The base member has to be written out in
    // full.
    GameObject* source = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::pair<int, AudioClipName>> soundFrames;
    std::vector<GameCurrencyType> published;
    std::vector<GameObject*> templates;

    CurrencyFlyEffect() {
        // The factory runs when a test opens the page, not here. It stores the new page in topBar,
        // so a test may read the anchors once OpenPage has returned.
        PageTest::source.factories[UIPageId::TopInfoPage] = [this](Transform* parent) {
            topBar = makePage<TopBarStandIn>(parent, "TopInfoPage");
            topBar->LayerName = "Top";
            GameObject* g = &topBar->gameObject();
            // The anchors get x = -400, -200, 0, 200 and 400 at the same height, in the order of
            // the list below. Since no two share a position, and none matches DefaultEnd or
            // Source, comparing positions is enough to tell which target a fly chose.
            float x = -400;
            for (auto* slot : {&topBar->cash, &topBar->diamond, &topBar->frame, &topBar->contract, &topBar->tenantExp}) {
                GameObject* a = world().createUiObject("anchor", &g->transform());
                a->rectTransform()->anchoredPosition = {x, 800};
                x += 200;
                *slot = &a->transform();
            }
            return topBar;
        };
        auto* app = world().createObject("App");
        helper = app->addComponent<CurrencyGainEffectHelper>();
        defaultEnd = world().createUiObject("DefaultEnd", &root->transform());
        defaultEnd->rectTransform()->anchoredPosition = {0, -300};
        helper->defaultEndTarget = &defaultEnd->transform();
        source = world().createUiObject("Source", &root->transform());
        source->rectTransform()->anchoredPosition = {300, 0};
        // One call fills both vectors, so sounds[i] and soundFrames[i] describe the same sound:
        // one holds its name, the other its frame and clip. Tests use the frame to measure delays
        // from a landing.
        helper->PlayFlySound = [this](AudioClipName c) {
            sounds.emplace_back(Nerith::Framework::Audio::AudioClipNameToString(c));
            soundFrames.emplace_back(time().frameCount, c);
        };
        helper->PublishCurrencyChanged = [this](GameCurrencyType t) { published.push_back(t); };
        helper->Init();
    }

    // A particle template: a burst of three, the first landing after 0.5 s.
    void addTemplate(FlyEffectsType kind) {
        // With three particles, a lifetime of 0.5 s and a stagger of 0.1 s, the landings fall at
        // about 0.5, 0.6 and 0.7 s. The waits in the tests are chosen around these times, so
        // changing a value here means checking them again.
        GameObject* t = world().createUiObject("Fly_" + std::string(EnumName(kind)));
        t->setActive(false);
        auto* emitter = t->addComponent<UiParticleEmitter>();
        emitter->count = 3;
        emitter->lifetime = 0.5f;
        emitter->stagger = 0.1f;
        GameObject* attractor = world().createUiObject("Attractor", &t->transform());
        emitter->attractor = &attractor->transform();
        auto* effect = t->addComponent<UIParticleGainEffect>();
        effect->MainParticle = emitter;
        effect->EndTarget = &attractor->transform();
        helper->AddTemplate(kind, *t);
        templates.push_back(t);
    }
    Transform* layer() { return ui->GetLayerTransform("UI粒子特效"); }
    // Returns the i-th active effect in child order, counting from 0. Finished effects stay in the
    // layer as inactive children and are skipped without being counted. The result is null when
    // fewer than i + 1 are active, which some tests use to show that nothing has spawned.
    UIParticleGainEffect* flying(int i = 0) {
        int seen = 0;
        for (int c = 0; c < layer()->childCount(); ++c) {
            GameObject& g = layer()->child(c)->gameObject();
            if (!g.activeSelf()) continue;
            if (seen++ == i) return g.getComponent<UIParticleGainEffect>();
        }
        return nullptr;
    }
    static bool near(vec3 a, vec3 b) { return glm::length(a - b) < 0.01f; }
};

TEST_F(CurrencyFlyEffect, PlayerLevelFliesAFrameToItsAnchorAndReportsNineFramesAfterTheLanding) {
    addTemplate(FlyEffectsType::Frame);
    ui->OpenPage(UIPageId::TopInfoPage, false);
    // Starting at -1 makes a missing event visible: the difference taken from doneFrame further
    // down would then be negative and could not equal 9.
    int doneFrame = -1, finished = 0;
    auto sub = Nerith::Framework::EventBus::Global().Subscribe<GlobalPlayerLevelEffectFlyDone>(
        [&doneFrame](GlobalPlayerLevelEffectFlyDone&) { doneFrame = time().frameCount; });
    helper->FlyItem(GameCurrencyType::GlobalPlayerLevel, &source->transform(), nullptr, [&finished] { ++finished; }, false);
    UIParticleGainEffect* fx = flying();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(near(fx->transform().position(), source->transform().position()));
    EXPECT_TRUE(near(fx->EndTarget->position(), topBar->frame->position()));
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ui_effect_playerlevel_start"}));
    h().stepFor(2);
    ASSERT_EQ(soundFrames.size(), 2u) << "one landing sound for the three particles";
    EXPECT_EQ(soundFrames[1].second, AudioClipName::sfx_ui_effect_playerlevel_end);
    EXPECT_EQ(doneFrame - soundFrames[1].first, 9);
    EXPECT_EQ(finished, 1);
    // The pointer taken before the two seconds is still read here, which works because a finished
    // effect is switched off and kept, not destroyed.
    EXPECT_FALSE(fx->gameObject().activeSelf()) << "back in the pool";
    EXPECT_TRUE(published.empty());
    // The bus is global and the handler holds a reference to the local doneFrame. The subscription
    // must end before the test returns, or a later event would write to a variable that is gone.
    sub.Dispose();
}

TEST_F(CurrencyFlyEffect, AMutedCashFlyPlaysOnlyTheStartSoundAndStillRollsTheCounter) {
    addTemplate(FlyEffectsType::Cash);
    helper->FlyItem(GameCurrencyType::Cash, &source->transform(), nullptr, {}, true);
    // 0.4 s is short of the first landing at 0.5 s, so nothing may be published yet. The further
    // second covers all three landings, and still a single Cash entry is expected, not one per
    // particle.
    h().stepFor(0.4);
    EXPECT_TRUE(published.empty()) << "the counter rolls when the first particle lands";
    h().stepFor(1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ui_effect_cash_start"}));
    EXPECT_EQ(published, (std::vector<GameCurrencyType>{GameCurrencyType::Cash}));
}

TEST_F(CurrencyFlyEffect, TwoFliesInOneFrameBothStartAtTheFocusedTargetAndTheFirstClearsIt) {
    addTemplate(FlyEffectsType::Diamond);
    helper->FocusedEndTarget = &source->transform();
    helper->FlyItem(FlyEffectsType::Diamond, nullptr, nullptr, {}, false);
    EXPECT_FALSE(helper->FocusedEndTarget) << "the spawned fly cleared it";
    // The second one comes in the same frame; FocusedEndTarget was set for both by the feature.
    helper->FocusedEndTarget = &source->transform();
    helper->FlyItem(FlyEffectsType::Diamond, nullptr, nullptr, {}, false);
    // No step has run since the first call, so both effects are still active and flying(1) finds
    // the second. A null here would mean that the second call reused or replaced the first effect.
    ASSERT_NE(flying(1), nullptr);
    EXPECT_TRUE(near(flying(0)->transform().position(), source->transform().position()));
    EXPECT_TRUE(near(flying(1)->transform().position(), source->transform().position()));
    helper->FlyItem(FlyEffectsType::Diamond, nullptr, nullptr, {}, false);
    EXPECT_TRUE(near(flying(2)->transform().position(), defaultEnd->transform().position()))
        << "without a start or a focused target the fly starts at the default target";
}

TEST_F(CurrencyFlyEffect, WithoutFocusAFlyWaitsAndKeepsTheStartItWasGiven) {
    addTemplate(FlyEffectsType::Cash);
    const vec3 startAtCall = source->transform().position();
    h().focus(false);
    h().step();
    helper->FlyItem(FlyEffectsType::Cash, &source->transform(), nullptr, {}, false);
    // The source moves after the call and before the fly can spawn. The helper must therefore have
    // kept the position from the time of the call, (300, 0), and must not read the transform again
    // when focus returns.
    source->rectTransform()->anchoredPosition = {-300, 500};
    h().stepFor(1);
    EXPECT_EQ(flying(), nullptr);
    EXPECT_TRUE(sounds.empty());
    h().focus(true);
    h().step(2);
    ASSERT_NE(flying(), nullptr);
    EXPECT_TRUE(near(flying()->transform().position(), startAtCall));
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ui_effect_cash_start"}));
}

TEST_F(CurrencyFlyEffect, KindsWithoutAnEndLandOnTheirTopBarAnchorOrTheDefaultTarget) {
    const std::vector<FlyEffectsType> kinds = {
        FlyEffectsType::Cash, FlyEffectsType::Diamond, FlyEffectsType::Frame, FlyEffectsType::Contract,
        FlyEffectsType::MedicalKit, FlyEffectsType::Tin, FlyEffectsType::NormalPetCoin, FlyEffectsType::AdvancePetCoin,
        FlyEffectsType::TenantExpCard, FlyEffectsType::BattlePassStar, FlyEffectsType::PigBank, FlyEffectsType::TowerEvent,
        FlyEffectsType::StarSimple, FlyEffectsType::CardPackBase, FlyEffectsType::CardPackRare, FlyEffectsType::CardPackLegend};
    for (auto k : kinds) addTemplate(k);
    ui->OpenPage(UIPageId::TopInfoPage, false);
    // The table reads the anchors through topBar, so it has to be built after OpenPage. Medical
    // kits, tin and both pet coins share the frame anchor; stars, the pig bank, the tower event
    // and card packs go to the default target.
    struct Case { FlyEffectsType kind; Transform* end; };
    const std::vector<Case> table = {
        {FlyEffectsType::Cash, topBar->cash.get()},          {FlyEffectsType::Diamond, topBar->diamond.get()},
        {FlyEffectsType::Frame, topBar->frame.get()},        {FlyEffectsType::Contract, topBar->contract.get()},
        {FlyEffectsType::MedicalKit, topBar->frame.get()},   {FlyEffectsType::Tin, topBar->frame.get()},
        {FlyEffectsType::NormalPetCoin, topBar->frame.get()}, {FlyEffectsType::AdvancePetCoin, topBar->frame.get()},
        {FlyEffectsType::TenantExpCard, topBar->tenantExp.get()}, {FlyEffectsType::BattlePassStar, &defaultEnd->transform()},
        {FlyEffectsType::PigBank, &defaultEnd->transform()},  {FlyEffectsType::TowerEvent, &defaultEnd->transform()},
        {FlyEffectsType::StarSimple, &defaultEnd->transform()}, {FlyEffectsType::CardPackBase, &defaultEnd->transform()},
        {FlyEffectsType::CardPackRare, &defaultEnd->transform()}, {FlyEffectsType::CardPackLegend, &defaultEnd->transform()}};
    for (const Case& c : table) {
        helper->FlyItem(c.kind, &source->transform(), nullptr, {}, false);
        UIParticleGainEffect* fx = flying();
        ASSERT_NE(fx, nullptr) << EnumName(c.kind);
        EXPECT_TRUE(near(fx->EndTarget->position(), c.end->position())) << EnumName(c.kind);
        // Ends the effect at once so that it leaves the active children. Otherwise flying() would
        // return this one again on the next round and the wrong end would be compared.
        fx->FinishEffect();
    }
    ui->ClosePage(UIPageId::TopInfoPage, false);
    h().step();
    helper->FlyItem(FlyEffectsType::Cash, &source->transform(), nullptr, {}, false);
    EXPECT_TRUE(near(flying()->EndTarget->position(), defaultEnd->transform().position()))
        << "no top bar open: the default target";
}

TEST_F(CurrencyFlyEffect, AFlyFromTheSceneStartsWhereTheCameraSeesThePointOnTheCanvas) {
    EXPECT_EQ(helper->CanvasActualWidth, 1080);
    EXPECT_EQ(helper->CanvasActualHeight, 1920);
    addTemplate(FlyEffectsType::BattlePassStar);
    // FlyItemWorld takes no camera argument, so the scene gets one tagged MainCamera before the
    // call. The test projects the same point through it to work out the expected start.
    GameObject* cam = world().createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<Camera>();
    const vec3 point{2, 3, 0};
    const vec3 v = camera->worldToViewportPoint(point);
    // A centred point would give a local x of 0 whatever width the helper used, so the check below
    // would prove nothing.
    ASSERT_NE(v.x, 0.5f) << "a point off the camera's centre";
    helper->FlyItemWorld(FlyEffectsType::BattlePassStar, point, nullptr, {}, false);
    const vec3 local = flying()->transform().localPosition();
    // Viewport coordinates run from 0 to 1, while the layer's local origin is its centre.
    // Subtracting 0.5 and scaling by the canvas size converts them: a viewport x of 0.6 would give
    // 0.1 * 1080 = 108 units to the right.
    EXPECT_NEAR(local.x, (v.x - 0.5f) * 1080, 0.01f);
    EXPECT_NEAR(local.y, (v.y - 0.5f) * 1920, 0.01f);
    EXPECT_TRUE(near(flying()->EndTarget->position(), defaultEnd->transform().position()));
    h().stepFor(1.5);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ui_effect_battlepass_satr_end"})) << "no start sound for stars";
}

TEST_F(CurrencyFlyEffect, PooledEffectsAreReusedAndAGivenEndWins) {
    addTemplate(FlyEffectsType::Contract);
    GameObject* target = world().createUiObject("Target", &root->transform());
    target->rectTransform()->anchoredPosition = {-200, -200};
    helper->FlyItem(FlyEffectsType::Contract, &source->transform(), &target->transform(), {}, false);
    UIParticleGainEffect* first = flying();
    EXPECT_TRUE(near(first->EndTarget->position(), target->transform().position()));
    // Long enough for all three particles to land and the effect to return to the pool, so the
    // next call can pick up the same object.
    h().stepFor(1.5);
    helper->FlyItem(FlyEffectsType::Contract, &source->transform(), nullptr, {}, false);
    EXPECT_EQ(flying(), first);
    // The last entry is a start without an end because no time passes after the second call.
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ui_effect_contract_start", "sfx_ui_effect_contract_end",
                                                "sfx_ui_effect_contract_start"}));
}

TEST_F(CurrencyFlyEffect, AKindWithoutATemplateLogsThenLandsAndCallsBackAfterOneFrame) {
    int finished = 0;
    helper->FlyItem(FlyEffectsType::TenantExpCard, &source->transform(), nullptr, [&finished] { ++finished; }, false);
    EXPECT_EQ(h().log().count(LogLevel::Error), 1);
    EXPECT_NE(h().log().texts(LogLevel::Error).front().find("缺少类型为 TenantExpCard 的货币获取特效预制体配置"), std::string::npos);
    // The callback must not run inside FlyItem, even with nothing to show; it comes with the next
    // step. The currency change is published all the same, so the counter still moves, but no
    // landing sound is played.
    EXPECT_EQ(finished, 0);
    h().step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(published, (std::vector<GameCurrencyType>{GameCurrencyType::TenantExpCard}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ui_effect_tenant_card_start"}));
}

TEST_F(CurrencyFlyEffect, ACurrencyWithoutAFlyLogsAndCallsBack) {
    addTemplate(FlyEffectsType::Tin);
    // Tin has a template here and is refused all the same, so the currency overload decides by the
    // currency and not by a missing template. The value cast from 99 must be handled in the same
    // way, without a throw.
    for (auto c : {GameCurrencyType::WealthValue, GameCurrencyType::Tin, GameCurrencyType::TurntableRaffleTicket,
                   GameCurrencyType::TowerEvent, static_cast<GameCurrencyType>(99)}) {
        h().log().clear();
        int finished = 0;
        EXPECT_NO_THROW(helper->FlyItem(c, &source->transform(), nullptr, [&finished] { ++finished; }, false));
        // No step has run, so here the callback comes from within the call itself, unlike the case
        // of a missing template, which waits a frame.
        EXPECT_EQ(finished, 1);
        ASSERT_EQ(h().log().count(LogLevel::Error), 1);
        EXPECT_NE(h().log().texts(LogLevel::Error).front().find("currencyType"), std::string::npos);
    }
    EXPECT_EQ(flying(), nullptr) << "a tin fly goes through the kind overload only";
}

} // namespace
} // namespace widgettest
