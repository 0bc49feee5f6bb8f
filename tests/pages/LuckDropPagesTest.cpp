// The luck-drop pages in the complete game on the sample content: the opening page played from scripted boxes
// (sample pool rows: 1 is 300 cash, 2 is 5 diamonds, 4 is 600 cash), its reward item, the ad pop-up (three
// draws) and the pools' preview (five boxes, pools of three rows).
#include "PageCheck.h"

#include "cfg/Tables.h"
#include "cfg/TbLuckDropConfig.h"
#include "cfg/TbLuckDropRewardPoolConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "game/pet/pages/PetGachaPages.h"
#include "cfg/rows/LuckDropConfig.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/format/FormatUtility.h"
#include "engine/audio/AudioSource.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioSourcePool.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"
#include "game/liveops/LuckDropPopPage.h"
#include "game/liveops/LuckDropPreviewPages.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "engine/sdk/StandIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace pages {
namespace {

namespace H = cfg::Hearthold;
using AppLogic::LuckDropPage;
using AppLogic::LuckDropProcessData;
using H::LuckDropType;

// Takes a null pointer as not shown, so a missing object fails an EXPECT_TRUE instead of crashing
// the test. The check covers the whole hierarchy: an object that is active itself still counts as
// hidden under an inactive parent.
bool shown(const engine::GameObject *o) { return o && o->activeInHierarchy(); }
// A template, so it stays its own overload when a neighbour in the same unit has one for components.
template <class T>
    requires std::is_base_of_v<engine::Component, T>
bool shown(const T *c) {
    return c && c->gameObject().activeInHierarchy();
}
// Splits at compile time, because a reference to a GameObject is tested itself while a reference
// to a component has to be tested through its object. The reference is checked before it is
// followed, so an unset one reads as not shown.
template <class T> bool shown(const engine::Ref<T> &r) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return shown(r.get());
    else
        return r && shown(&r->gameObject());
}

// Tests compare against the table row itself, so expected amounts follow the sample content
// instead of being repeated here. The pointer is not the caller's to free.
const H::LuckDropRewardPoolConfig *row(int id) {
    return cfg::TableManager::Tables().TbLuckDropRewardPoolConfig().GetOrDefault(id);
}

// Builds the finished outcome a page is to play: the starting type, the tap total, the decided
// result of the taps and the pool rows won. Nothing is drawn at random, so a test knows beforehand
// what each tap must show.
LuckDropProcessData box(LuckDropType type, int taps, std::vector<AppLogic::LuckDropClickData> clicks,
                        std::vector<int> rewards) {
    LuckDropProcessData data;
    data.LuckDropType = type;
    data.LuckDropTotalClickNums = taps;
    data.LuckDropClickList = std::move(clicks);
    for (int id : rewards)
        data.LuckDropRewardData.push_back(row(id));
    // The results run parallel to the rewards: slot k belongs to reward k, even when that reward
    // is no pet draw and its slot stays empty. A test that needs a pet result overwrites the slot
    // afterwards.
    data.GachaResults.resize(data.LuckDropRewardData.size());
    return data;
}

// Opens a page over a screen cleared of pop-ups and gives it five steps to set itself up. The
// result is null when the page there is not a LuckDropPage, so callers assert on it before use.
// The check inside is an EXPECT because the fatal ASSERT macros work only in functions returning
// void.
LuckDropPage *openBox(Game &game, const LuckDropProcessData &data) {
    game.script("close-popups\n");
    EXPECT_TRUE(AppLogic::GameMessageManager::OpenLuckDropPage(data));
    game.step(5);
    return dynamic_cast<LuckDropPage *>(game.page(UIPageId::LuckDropPage));
}

// A sound of that name was started and is still sounding.
bool sounding(Nerith::Framework::Audio::AudioClipName name) {
    auto *clip = Nerith::Framework::Audio::AudioConfig::Instance()->GetAudioClip(name);
    // Without this return a missing clip would be null and would match any source that holds no
    // clip, so a sound that does not exist could pass as sounding.
    if (!clip)
        return false;
    for (auto *state : Nerith::Framework::Audio::AudioManager::SoundStates())
        if (state && state->AudioSource && state->AudioSource->clip().get() == clip)
            return true;
    return false;
}

// One visible marker is enough for true, so an EXPECT_FALSE on this proves that all of them are
// gone.
bool anyTapMarkerShown(LuckDropPage &page) {
    for (auto &m : page.clickList)
        if (shown(m))
            return true;
    return false;
}

// A two-star box whose third tap of five reaches five stars: the markers go, the spin's end shows the open hint,
// the next tap opens; a tap during a spin plays the next entry at once, one after the opening nothing.
TEST(LuckDropPage, TapsPlayTheDecidedEntriesAndTheTapAfterTheLastOpensTheBox) {
    Game game;
    // The middle number of an entry is the count of taps used once it has played. Here it runs 1,
    // 2, 5, so three calls of OnClickRoll use up five taps: the last entry reaches five stars and
    // takes the two remaining taps with it.
    auto *page = openBox(game, box(LuckDropType::TwoStarBox, 5,
                                   {{LuckDropType::TwoStarBox, 1, 0.5f}, {LuckDropType::ThreeStarBox, 2, 0.5f},
                                    {LuckDropType::FiveStarBox, 5, 0.5f}},
                                   {1, 2, 4}));
    ASSERT_NE(page, nullptr);
    // Before the first tap the page is in its tapping state: tap counter and markers visible, open
    // hint hidden. The checks further down expect exactly the reverse once the last spin has
    // ended.
    EXPECT_FALSE(shown(page->_rectOpenBoxIdt()));
    EXPECT_TRUE(shown(page->_rectClickNumRoot()));
    EXPECT_TRUE(anyTapMarkerShown(*page));

    using Nerith::Framework::Audio::AudioClipName;
    EXPECT_TRUE(sounding(AudioClipName::sfx_ui_luckdrop_get)) << "the page's own sound";
    // The first entry has the same type as the starting box, which counts as a failed upgrade and
    // picks the fail sound.
    page->OnClickRoll();
    EXPECT_TRUE(sounding(AudioClipName::sfx_ui_luckdrop_upgrade_fail)) << "the first tap kept two stars";
    // Checked before the second tap, so that the success sound found after it can only have come
    // from that tap.
    EXPECT_FALSE(sounding(AudioClipName::sfx_ui_luckdrop_upgrade_success));
    // No step lies between the two taps, so the first spin has had no time to end. The second
    // entry must take over in the same call, which is why the count and the type are read without
    // stepping.
    page->OnClickRoll(); // during the first spin
    EXPECT_TRUE(sounding(AudioClipName::sfx_ui_luckdrop_upgrade_success)) << "three stars";
    EXPECT_EQ(page->CurClickTimes(), 2) << "the second entry played at once";
    EXPECT_EQ(page->CurrentType(), LuckDropType::ThreeStarBox);
    page->OnClickRoll();
    // The count jumps from 2 to 5 here, since it is taken from the entry and not raised by one per
    // tap.
    EXPECT_EQ(page->CurClickTimes(), 5) << "five stars: every tap used";
    EXPECT_FALSE(anyTapMarkerShown(*page));
    EXPECT_FALSE(shown(page->_rectOpenBoxIdt())) << "only at the end of the spin";
    // The hint is tied to the end of the spin, whose length in steps is not fixed here; the test
    // waits for up to 120 steps instead of counting them.
    EXPECT_TRUE(game.stepUntil([&] { return shown(page->_rectOpenBoxIdt()); }, 120));
    EXPECT_FALSE(shown(page->_rectClickNumRoot()));
    int shownStars = 0;
    for (auto &s : page->starList)
        shownStars += shown(s) ? 1 : 0;
    EXPECT_EQ(shownStars, 5);

    // All entries are played, so this same call now opens the box. The reward is marked as taken
    // at once, while the three rewards appear over the following steps.
    page->OnClickRoll();
    EXPECT_TRUE(page->IsRewardTake());
    ASSERT_TRUE(game.stepUntil([&] { return page->ShownRewards() == 3; }, 200));
    page->OnClickRoll();
    EXPECT_EQ(page->ShownRewards(), 3) << "a tap after the opening does nothing";
}

// A five-star box has no taps, whatever its row offers: the open hint shows at once and the first tap opens.
TEST(LuckDropPage, AFiveStarBoxOpensAtItsFirstTap) {
    Game game;
    // The data asks for three taps on purpose: the page has to override that with 0, because a box
    // already at five stars has nothing left to upgrade to.
    auto *page = openBox(game, box(LuckDropType::FiveStarBox, 3, {}, {1}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->AllClickTimes(), 0);
    EXPECT_TRUE(shown(page->_rectOpenBoxIdt()));
    EXPECT_FALSE(shown(page->_rectClickNumRoot()));
    page->OnClickRoll();
    EXPECT_TRUE(page->IsRewardTake());
}

// Each count of rewards ends closable: the layouts of one to four animate and unlock 0.5 s after; five and more
// take the five positions (then rows below) and unlock on their own; none shows the result view at once.
TEST(LuckDropPage, EveryCountOfRewardsLaysOutInDrawOrderAndEndsClosable) {
    Game game;
    // The counts 0, 3, 5 and 7 cover an empty result, one of the small layouts, the exact fit of
    // the five positions and an overflow into a further row.
    struct Case {
        std::vector<int> rewards;
        const char *parent; // the node holding the first reward
    } cases[] = {
        {{}, nullptr},
        {{1, 2, 4}, "@_rectCountThreeRoot"},
        {{1, 2, 4, 1, 2}, "RewardFive"},
        {{1, 2, 4, 1, 2, 4, 1}, "RewardFive"},
    };
    for (const auto &c : cases) {
        const std::size_t n = c.rewards.size();
        auto *page = openBox(game, box(LuckDropType::FiveStarBox, 0, {}, c.rewards));
        ASSERT_NE(page, nullptr);
        page->OnClickRoll();
        // The result view comes some steps after the opening tap, so the checks below look at the
        // moment it first shows, before the page has unlocked.
        ASSERT_TRUE(game.stepUntil([&] { return shown(page->_rectResultRoot()); }, 200)) << n;
        EXPECT_EQ(page->ShownRewards(), static_cast<int>(n));
        // At most one of the four small layouts may be on. With 3 rewards that is layout 3; with
        // 0, 5 or 7 the comparison is false for every k and all four must be hidden.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(shown(page->CountRoot(k)), static_cast<int>(n) == k) << n << " rewards, layout " << k;
        // An empty result has no first position to look at, and its expected parent is null, which
        // must not reach the name comparison below. Whether it is already closable at this point
        // is left open; only the wait further down applies to it.
        if (n > 0) {
            EXPECT_FALSE(page->IsClosable()) << n;
            EXPECT_FALSE(page->_btnClose()->isInteractable()) << n;
            // The list of positions depends on the reward count. Item k must hang directly under
            // position k, so the parent pointer proves the placing without comparing coordinates.
            const auto &positions = page->RewardPositions(static_cast<int>(n));
            for (std::size_t k = 0; k < n; ++k) {
                auto *item = page->RewardItems()[k].get();
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->transform().parent(), positions[k].get()) << n << " rewards, item " << k;
                EXPECT_EQ(item->shopItemType(), AppLogic::ShopItemType::Currency);
                // The amount identifies the row: rewards 1, 2, 4 must read 300, 5, 600 in that
                // order, so two swapped items would be noticed even though all of them are
                // currencies.
                EXPECT_EQ(item->gameCurrencyNum->Num, row(c.rewards[k])->RewardInfo->GameCurrencyReward->Num)
                    << "draw order";
            }
            EXPECT_EQ(positions[0]->parent()->gameObject().name, c.parent);
            // A smaller y lies further down. With seven rewards the sixth position has to sit
            // under the fourth, which shows that the extra ones start a new row and do not overlap
            // the first five.
            if (n > 5)
                EXPECT_LT(positions[5]->anchoredPosition.y, positions[3]->anchoredPosition.y) << "a row below";
        }
        // Closing unlocks some time after the result view has appeared. The flag, the button and
        // the hint to tap must all agree by then, and the back key has to work as well.
        ASSERT_TRUE(game.stepUntil([&] { return page->IsClosable(); }, 120)) << n << " rewards";
        EXPECT_TRUE(page->_btnClose()->isInteractable());
        EXPECT_TRUE(shown(page->_rectTapToClose()));
        game.script("key escape\n");
        EXPECT_TRUE(game.stepUntil([&] { return !game.isOpen(UIPageId::LuckDropPage); }, 120))
            << "the back key closes a closable page";
        // Returns to the main screen so that the next count starts from there and not from the
        // remains of this result.
        game.backToMain();
    }
}

// The star markers and the box scale of each starting type; a type outside the five closes the page.
TEST(LuckDropPage, StarsAndBoxScaleFollowTheTypeAndAnUnknownTypeClosesThePage) {
    Game game;
    // The positions are listed in star order: entry i is the anchored position of star i, and
    // stars beyond the list must be hidden. For three stars that means 0 to 2 are placed and 3 and
    // 4 are off.
    struct Case {
        LuckDropType type;
        std::vector<engine::vec2> stars;
        float scale;
    } cases[] = {
        {LuckDropType::OneStarBox, {{0, 0}}, 1.0f},
        {LuckDropType::TwoStarBox, {{-60, 0}, {60, 0}}, 1.1f},
        {LuckDropType::ThreeStarBox, {{-120, 0}, {120, 0}, {0, 0}}, 1.2f},
        {LuckDropType::FourStarBox, {{-120, 0}, {120, 0}, {0, -60}, {0, 60}}, 1.3f},
        {LuckDropType::FiveStarBox, {{-120, -60}, {120, -60}, {0, -60}, {-60, 60}, {60, 60}}, 1.4f},
    };
    for (const auto &c : cases) {
        auto *page = openBox(game, box(c.type, 3, {{c.type, 1, 0}}, {1}));
        ASSERT_NE(page, nullptr);
        for (std::size_t i = 0; i < page->starList.size(); ++i) {
            auto *star = page->starList[i].get();
            EXPECT_EQ(shown(star), i < c.stars.size()) << static_cast<int>(c.type) << " star " << i;
            // The position of a hidden star is not checked, and the expected list has no entry for
            // it, so reading past this condition would run out of bounds.
            if (i < c.stars.size()) {
                auto *r = dynamic_cast<engine::RectTransform *>(&star->transform());
                EXPECT_EQ(r->anchoredPosition.x, c.stars[i].x);
                EXPECT_EQ(r->anchoredPosition.y, c.stars[i].y);
            }
        }
        // Compared with a float tolerance because the scale is a fraction such as 1.1 that may
        // have gone through arithmetic; the star positions are whole numbers and are compared
        // exactly.
        EXPECT_FLOAT_EQ(page->Box3D()->Spbox->transform().localScale().x, c.scale);
    }
    // Emptied so that the error found below must stem from the unknown type and not from the five
    // openings before it.
    game.harness().log().clear();
    // The value 7 matches none of the five types. openBox still expects the request itself to
    // succeed; it is the page that then closes. The returned pointer is ignored, since the page
    // may already be on its way out after the five steps.
    openBox(game, box(static_cast<LuckDropType>(7), 3, {}, {1}));
    EXPECT_TRUE(game.stepUntil([&] { return !game.isOpen(UIPageId::LuckDropPage); }, 60));
    EXPECT_TRUE(game.harness().log().contains(engine::LogLevel::Error, "[LuckDropPage]"));
}

// Left alone the box plays its idle and the tap slot its "roll", and the upgrade hint follows half a second
// later; a tap takes the hint away. The back key is swallowed until the page may close.
TEST(LuckDropPage, IdleHintsComeAfterQuietTimeAndGoAtATap) {
    Game game;
    auto *page = openBox(game, box(LuckDropType::OneStarBox, 3,
                                   {{LuckDropType::OneStarBox, 1, 0}, {LuckDropType::TwoStarBox, 2, 0},
                                    {LuckDropType::TwoStarBox, 3, 0}},
                                   {1}));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(shown(page->_rectUpgradeBoxIdt()));
    // No tap is made during the wait, as quiet time is what brings the hint. Once it shows, the
    // slot's own idle is already running, so its point must have given way.
    ASSERT_TRUE(game.stepUntil([&] { return shown(page->_rectUpgradeBoxIdt()); }, 300));
    EXPECT_FALSE(shown(page->pointList[0])) << "the slot's point gives way to its idle";
    // The tap has to undo both idle signs in the same call, hint hidden and point back, so no step
    // is taken before the checks.
    page->OnClickRoll();
    EXPECT_FALSE(shown(page->_rectUpgradeBoxIdt()));
    EXPECT_TRUE(shown(page->pointList[0]));

    // One of three decided entries has been played and the box is unopened, so the page may not
    // close. Ten steps leave time for a wrongly accepted key to take effect.
    game.script("key escape\n");
    game.step(10);
    EXPECT_TRUE(game.isOpen(UIPageId::LuckDropPage)) << "not closable yet: the back key is swallowed";
}

// One 2340 x 2340 texture while the page shows, drawn by the box's camera, none after, one again on reopening.
TEST(RenderTexture, TheLuckDropBoxIsDrawnIntoOneTextureWhileItsPageShows) {
    Game game;
    // Other textures may be alive already, so the test counts from this value: before + 1 while
    // the page shows, and exactly before once it is gone.
    const int before = engine::RenderTexture::liveCount();
    auto *page = openBox(game, box(LuckDropType::OneStarBox, 0, {}, {1}));
    ASSERT_NE(page, nullptr);
    auto *texture = page->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "RT_LuckDropPage");
    EXPECT_EQ(texture->width, 2340);
    EXPECT_EQ(texture->height, 2340);
    EXPECT_EQ(texture->depthBits(), 24);
    EXPECT_EQ(engine::RenderTexture::liveCount(), before + 1);
    auto *scene = engine::world().find("LuckDrop3D");
    ASSERT_NE(scene, nullptr);
    // The camera is expected on the first child of the 3D scene's root, so reordering those
    // children breaks this lookup.
    auto *camera = scene->transform().child(0)->gameObject().getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // Both ends must hold the same texture object: the camera draws into it and the page's raw
    // image shows it. With two different ones the picture would stay empty although each part
    // looked set up.
    EXPECT_EQ(camera->targetTexture.get(), texture);
    EXPECT_EQ(page->_rawImageLuckDrop->texture.get(), texture);
    // The frame has to be made after the page was set up, or its list of passes would not yet hold
    // the box's camera. The pass is then recognised by its target texture, as other cameras may
    // have passes too.
    game.step(2);
    const auto &frame = game.frame();
    const auto pass = std::find_if(frame.cameraPasses.begin(), frame.cameraPasses.end(),
                                   [&](const auto &p) { return p.target.get() == texture; });
    ASSERT_NE(pass, frame.cameraPasses.end());
    EXPECT_TRUE(frame.passDraws(*pass, "LuckDrop3D/Spbox/Model")) << "the camera sees the box";

    game.backToMain();
    EXPECT_EQ(engine::RenderTexture::liveCount(), before);
    // The camera pointer from before is read again here, so the 3D scene must outlive the page. It
    // is switched off and lets go of the texture; a target kept here would hold on to it.
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    // Opening again must give one texture more than at the start, not two, which would point to
    // one left over from the first time.
    openBox(game, box(LuckDropType::OneStarBox, 0, {}, {1}));
    EXPECT_EQ(engine::RenderTexture::liveCount(), before + 1);
}

// Each reward in its own group with "x" and the money format; a pet draw's pieces or diamonds instead; other
// kinds show nothing but still open the tooltip.
TEST(LuckDropRewardItem, EachRewardShowsInItsOwnGroup) {
    Game game;
    auto *page = openBox(game, box(LuckDropType::FiveStarBox, 0, {}, {1}));
    ASSERT_NE(page, nullptr);
    // The test fills the template item itself, over and over. Each SetData therefore also has to
    // clear what the previous one showed.
    auto *item = page->rewardItemTemplate.get();
    ASSERT_NE(item, nullptr);
    using C = H::GameCurrencyType;
    enum Group { None, Cash, Item, Card, Pet, Piece };
    // Gives the one visible group, None when there is none, and -1 when several are on at once,
    // which equals no group and so fails every comparison. The position in the array plus one has
    // to match the order of the enum. It reads activeSelf, so a hidden parent does not matter.
    auto group = [&] {
        const engine::GameObject *roots[] = {item->CashRoot(), item->ItemRoot(), item->CardRoot(), item->PetRoot(),
                                             item->PetPieceRoot()};
        int on = None, count = 0;
        for (int g = 0; g < 5; ++g)
            if (roots[g]->activeSelf()) {
                on = g + 1;
                ++count;
            }
        return count > 1 ? -1 : on;
    };
    // The amount goes through the short money format behind the "x": 2500000 becomes 2.50M, while
    // a small number such as 12 stays as it is.
    item->SetData(H::GameCurrencyNum{C::Cash, 2500000});
    EXPECT_EQ(group(), Cash);
    EXPECT_EQ(item->CashText()->text, "x2.50M");
    item->SetData(H::GameCurrencyNum{C::Diamond, 12});
    EXPECT_EQ(group(), Item);
    EXPECT_EQ(item->ItemText()->text, "x12");
    // A card pack also chooses one of three backgrounds; the rare one takes index 1 and the other
    // two must be off.
    item->SetData(H::GameCurrencyNum{C::CardPackRare, 1});
    EXPECT_EQ(group(), Card);
    EXPECT_FALSE(item->CardBg(0)->activeSelf());
    EXPECT_TRUE(item->CardBg(1)->activeSelf());
    EXPECT_FALSE(item->CardBg(2)->activeSelf());
    item->SetData(H::GameCurrencyNum{C::Tin, 4});
    EXPECT_EQ(group(), None);

    // A pet draw finds its result at its own drawn position.
    auto pod = std::make_shared<H::GameItemPetGacha>();
    // Two equal rewards give two result slots that differ only in what the pet draw gave: slot 0
    // holds 30 diamonds, slot 1 three pieces. Asking for index 1 first and then 0 shows that the
    // item uses the index it is given and not the first result it finds.
    LuckDropProcessData drawn = box(LuckDropType::FiveStarBox, 0, {}, {1, 1});
    drawn.GachaResults[0] = AppLogic::GachaResult{{7}, {{7, false, 0, 30}}};
    drawn.GachaResults[1] = AppLogic::GachaResult{{7}, {{7, false, 3, 0}}};
    item->SetData(pod, drawn, 1);
    EXPECT_EQ(group(), Piece);
    EXPECT_EQ(item->PieceCount()->text, "x3");
    item->SetData(pod, drawn, 0);
    EXPECT_EQ(group(), Cash) << "diamonds given instead of an owned pet";
    EXPECT_EQ(item->CashText()->text, "x30");

    // The list of results is empty here, so index 0 already lies past its end. The item has to
    // notice that and clear the group left from the call before.
    item->SetData(std::make_shared<H::GameItemPetGacha>(), box(LuckDropType::FiveStarBox, 0, {}, {}), 0);
    EXPECT_EQ(group(), None) << "no result: nothing";
    item->OnClick();
    game.step(30);
    EXPECT_TRUE(game.isOpen(UIPageId::ItemsTipsPage)) << "an empty item still opens the tooltip";
}

// Closing the opening page keeps the pop-up while draws are left and takes it along once none are.
TEST(LuckDropPopPage, ShowsTheDrawsLeftAndFollowsTheOpeningPage) {
    Game game;
    auto *boxes = AppLogic::LuckDropManager::Instance();
    game.script("close-popups\nluckdrop pop\n");
    auto *pop = dynamic_cast<AppLogic::LuckDropPopPage *>(game.page(UIPageId::LuckDropPopPage));
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(game.isOpen(UIPageId::LuckDropPopPage));
    // All three draws are left: the red point and the ad button show, and the grey button that
    // replaces it stays hidden. After the last draw these three are expected the other way round.
    EXPECT_EQ(pop->_adGachaTimesText->text, "3/3");
    EXPECT_TRUE(shown(pop->_adGachaRedPoint));
    EXPECT_TRUE(shown(pop->_adGachaBtn));
    EXPECT_FALSE(shown(pop->_greyAdGachaInfoBtn));

    for (int draw = 1; draw <= 3; ++draw) {
        pop->OnBtnAdClick();
        ASSERT_TRUE(game.stepUntil([&] { return game.isOpen(UIPageId::LuckDropPage); }, 300)) << draw;
        // While the opening page is up the text still has the old count: in the first round 4 - 1
        // gives "3/3", and AdGachaLeft is expected to be 2 only after the page has closed.
        EXPECT_EQ(pop->_adGachaTimesText->text, std::to_string(4 - draw) + "/3") << "changes once a page closes";
        auto *page = dynamic_cast<LuckDropPage *>(game.page(UIPageId::LuckDropPage));
        // The box comes from a real draw, so the number of taps it needs is unknown; the loop taps
        // until the opening one has been made.
        while (!page->IsRewardTake())
            page->OnClickRoll();
        ASSERT_TRUE(game.stepUntil([&] { return page->IsClosable(); }, 300));
        page->OnClickClose();
        ASSERT_TRUE(game.stepUntil([&] { return !game.isOpen(UIPageId::LuckDropPage); }, 120));
        // The pop-up reacts after the opening page has gone, so it gets time to refresh or to
        // close. It must still be open after draws 1 and 2 and gone after draw 3.
        game.step(30);
        EXPECT_EQ(boxes->AdGachaLeft(), 3 - draw);
        EXPECT_EQ(game.isOpen(UIPageId::LuckDropPopPage), draw < 3) << draw;
    }
    // The checks go on using the pointer from the start, so they rely on the closed pop-up's
    // object being kept and shown again.
    game.open(UIPageId::LuckDropPopPage);
    EXPECT_EQ(pop->_adGachaTimesText->text, "0/3");
    EXPECT_FALSE(shown(pop->_adGachaRedPoint));
    EXPECT_FALSE(shown(pop->_adGachaBtn));
    EXPECT_TRUE(shown(pop->_greyAdGachaInfoBtn));
    game.script("key escape\n");
    EXPECT_TRUE(game.stepUntil([&] { return !game.isOpen(UIPageId::LuckDropPopPage); }, 120)) << "back closes it";
}

// A pool row shown with the chance of the draw the player gets, its level lock and odds button.
TEST(LuckDropPreview, EntriesShowChanceLockAndOddsOfTheDrawThePlayerGets) {
    Game game;
    game.script("close-popups\n");
    auto *page = dynamic_cast<AppLogic::ShopLuckDropRewardPreviewNewPage *>(
        game.open(UIPageId::ShopLuckDropRewardPreviewNewPage));
    ASSERT_NE(page, nullptr);
    auto *section = page->PetGachaPreviewNewItemList[0].get();
    ASSERT_NE(section, nullptr);

    // Makes a pool row outside the tables. A level of 0 means no lock at all, so the row gets no
    // condition rather than one that is met at level 0.
    auto poolRow = [](int weight, std::shared_ptr<H::CommonRewardInfo> reward, int level = 0) {
        auto r = std::make_shared<H::LuckDropRewardPoolConfig>();
        r->Weight = weight;
        r->RewardInfo = std::move(reward);
        if (level) {
            auto lock = std::make_shared<H::Condition_GlobalPlayerLevel>();
            lock->Level = level;
            r->UnlockConditions.push_back(lock);
        }
        return r;
    };
    // A reward is filled on one side only, currency here and item in the next helper, which lets
    // the entry decide by what is present.
    auto currency = [](H::GameCurrencyType type, std::int64_t num) {
        auto info = std::make_shared<H::CommonRewardInfo>();
        info->GameCurrencyReward = H::GameCurrencyNum{type, num};
        return info;
    };
    auto item = [](std::shared_ptr<H::GameItem> i) {
        auto info = std::make_shared<H::CommonRewardInfo>();
        info->GameItemReward = std::move(i);
        return info;
    };
    auto cash = std::make_shared<H::GameItemDynamicCash>();
    cash->RewardMinutes = 30;
    std::vector<std::shared_ptr<H::LuckDropRewardPoolConfig>> rows = {
        poolRow(1, currency(H::GameCurrencyType::Diamond, 50)), poolRow(1, currency(H::GameCurrencyType::CardPackBase, 1)),
        poolRow(2, item(std::make_shared<H::GameItemPetGacha>())), poolRow(4, item(cash), 12),
        poolRow(9, currency(H::GameCurrencyType::Cash, 10))};
    // The section works on plain pointers, as the tables hand them out. The rows vector owns the
    // objects and has to live as long as the section's entries are read.
    std::vector<const H::LuckDropRewardPoolConfig *> pool;
    for (auto &r : rows)
        pool.push_back(r.get());
    H::LuckDropConfig two;
    two.BoxID = LuckDropType::TwoStarBox;

    auto &account = *AppLogic::AccountManager::Instance();
    // Below the 12 that the fourth row asks for. Only the first three weights count then: 1 + 1 +
    // 2 = 4, so the chances are 25, 25 and 50 percent and the locked row reads 0.
    account.GlobalPlayerLevel = 10;
    section->SetData(two, {pool.begin(), pool.begin() + 4});
    int stars = 0;
    for (auto &s : section->_starList)
        stars += shown(s) ? 1 : 0;
    EXPECT_EQ(stars, 2);
    auto entry = [&](int i) { return section->PetCachaNewSmllItemList[i].get(); };
    EXPECT_EQ(entry(0)->_txtWeightText()->text, "25.000%") << "the locked row draws nothing at level 10";
    EXPECT_EQ(entry(1)->_txtWeightText()->text, "25.000%");
    EXPECT_EQ(entry(2)->_txtWeightText()->text, "50.000%");
    EXPECT_EQ(entry(3)->_txtWeightText()->text, "0.000%");
    EXPECT_TRUE(shown(entry(3)->_rectConditionRoot()));
    EXPECT_EQ(entry(3)->_txtPlayerLevel()->text, "Unlocks at level 12");
    EXPECT_FALSE(shown(entry(0)->_rectConditionRoot()));
    // The odds button belongs to rewards that are themselves a draw, the card pack and the pet
    // pod. Diamonds and cash have nothing further to explain.
    const bool odds[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown(entry(i)->_btnPrevew()), odds[i]) << "odds button of entry " << i;
    // A pet pod's odds button lists that pod's pets with their chances.
    entry(2)->_btnPrevew()->onClick.invoke();
    game.step(30);
    ASSERT_TRUE(game.isOpen(UIPageId::PetGachaPetDetailInfoPage));
    auto *petOdds = dynamic_cast<AppLogic::Pet::PetGachaPetDetailInfoPage *>(game.page(UIPageId::PetGachaPetDetailInfoPage));
    ASSERT_NE(petOdds, nullptr);
    EXPECT_FALSE(petOdds->Models().empty());
    // Pets and chances are two lists matched by position, so they must be equally long.
    EXPECT_EQ(petOdds->Models().size(), petOdds->Rates().size());
    EXPECT_NE(entry(0)->num()->text.find(" x50"), std::string::npos);
    // The worth of 30 minutes depends on the player's state, so the expected amount is asked from
    // the same hook and not written down. It must be above 0, or the text check would prove
    // little.
    const std::int64_t worth = AppLogic::LuckDropPageHooks::Installed().DynamicCash(30);
    EXPECT_GT(worth, 0);
    EXPECT_NE(entry(3)->num()->text.find(" x" + AppLogic::FormatUtility::FormatMoney(worth)), std::string::npos)
        << entry(3)->num()->text;

    // Exactly the level asked for, which already unlocks the row. Its weight of 4 now joins the
    // total, 1 + 1 + 2 + 4 = 8, so its chance is 4 / 8 = 50 percent.
    account.GlobalPlayerLevel = 12;
    section->SetData(two, {pool.begin(), pool.begin() + 4});
    EXPECT_FALSE(shown(entry(3)->_rectConditionRoot()));
    EXPECT_EQ(entry(3)->_txtWeightText()->text, "50.000%");

    // More rows than entries show the first ones; fewer hide the rest; a pool of weight 0 reads 0.000%.
    H::LuckDropConfig five;
    five.BoxID = LuckDropType::FiveStarBox;
    // All five rows are kept as models although only four entries exist to show them.
    section->SetData(five, pool);
    EXPECT_EQ(section->Models().size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(shown(entry(i)));
    stars = 0;
    for (auto &s : section->_starList)
        stars += shown(s) ? 1 : 0;
    EXPECT_EQ(stars, 5);
    // The total weight is 0 as well, so the chance would be a division by zero; the entry has to
    // show 0.000% and not the text of an invalid number.
    auto empty = poolRow(0, currency(H::GameCurrencyType::Diamond, 1));
    section->SetData(two, {empty.get()});
    EXPECT_TRUE(shown(entry(0)));
    EXPECT_FALSE(shown(entry(1)));
    EXPECT_EQ(entry(0)->_txtWeightText()->text, "0.000%");
}

// The page's sections follow the box table in order.
TEST(LuckDropPreview, EachBoxOfTheTableFillsItsSection) {
    Game game;
    game.script("close-popups\n");
    auto *page = dynamic_cast<AppLogic::ShopLuckDropRewardPreviewNewPage *>(
        game.open(UIPageId::ShopLuckDropRewardPreviewNewPage));
    ASSERT_NE(page, nullptr);
    const auto &boxes = cfg::TableManager::Tables().TbLuckDropConfig().DataList();
    // Asserted, because the loop reads both lists with one index: section i stands for table row
    // i.
    ASSERT_EQ(page->PetGachaPreviewNewItemList.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto &models = page->PetGachaPreviewNewItemList[i]->Models();
        // An empty section would let the inner loop pass without checking anything.
        ASSERT_FALSE(models.empty()) << i;
        for (const auto &m : models) {
            EXPECT_EQ(m.LuckDropType, boxes[i]->BoxID);
            EXPECT_EQ(m.LuckDropRewardPoolConfig->PoolID, boxes[i]->PoolID);
        }
    }
}

} // namespace
} // namespace pages

namespace pages {
namespace {

// The grid lists a heading per box and its pool's rewards in table order; a box without a pool keeps its heading.
TEST(LuckDropPreview, TheGridHasAHeadingPerBoxAndTheRowsOfItsPool) {
    Game game;
    std::vector<std::shared_ptr<H::LuckDropConfig>> boxes;
    std::vector<std::shared_ptr<H::LuckDropRewardPoolConfig>> rows;
    // One size per box. The third box gets pool 12 but no rows for it, which is the case of the
    // missing pool; the others add up to 3 + 4 + 2 + 5 = 14 cells.
    const int sizes[] = {3, 4, 0, 2, 5};
    for (int b = 0; b < 5; ++b) {
        auto box = std::make_shared<H::LuckDropConfig>();
        box->BoxID = static_cast<LuckDropType>(b);
        box->PoolID = 10 + b;
        boxes.push_back(box);
        for (int i = 0; i < sizes[b]; ++i) {
            auto r = std::make_shared<H::LuckDropRewardPoolConfig>();
            r->PoolID = 10 + b;
            r->Weight = 1;
            rows.push_back(r);
        }
    }
    std::vector<const H::LuckDropConfig *> boxRows;
    for (auto &b : boxes)
        boxRows.push_back(b.get());
    std::vector<const H::LuckDropRewardPoolConfig *> poolRows;
    for (auto &r : rows)
        poolRows.push_back(r.get());
    // Cleared so that the count of warnings covers BuildModels alone. Exactly one is expected, for
    // the empty pool.
    game.harness().log().clear();
    const auto models = AppLogic::ShopLuckDropRewardPreviewPage::BuildModels(boxRows, poolRows);
    int headings = 0, cells = 0;
    for (const auto &m : models)
        (m.IsTitle ? headings : cells)++;
    EXPECT_EQ(headings, 5);
    EXPECT_EQ(cells, 14);
    EXPECT_EQ(game.harness().log().count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(game.harness().log().contains("No RewardPool found for PoolID = 12"));
    // The heading of the first box comes first and its rows follow it. The row pointer is passed
    // through unchanged, and the total is that of its own pool, three rows of weight 1, not of all
    // 14.
    EXPECT_TRUE(models[0].IsTitle);
    EXPECT_EQ(models[1].LuckDropRewardPoolConfig, rows[0].get()) << "table order";
    EXPECT_EQ(models[1].TotalWeight, 3);
}

// A reward cell reads the name, three spaces and the amount, and a reused cell shows its new row fully.
TEST(LuckDropPreview, AGridCellShowsItsRowAndARefillReplacesEverything) {
    Game game;
    game.script("close-popups\n");
    auto *page = dynamic_cast<AppLogic::ShopLuckDropRewardPreviewPage *>(game.open(UIPageId::ShopLuckDropRewardPreviewPage));
    ASSERT_NE(page, nullptr);
    game.step(5);
    AppLogic::PetCachaRewardShowItem *cell = nullptr;
    // The scroller's cells can be headings too. The cast gives null for a cell of another type,
    // and the first one that fits is kept.
    for (auto *c : page->mainScroller->activeCells())
        if (!cell)
            cell = dynamic_cast<AppLogic::PetCachaRewardShowItem *>(c);
    ASSERT_NE(cell, nullptr);

    // The models hold only the addresses of these rows, so the rows stay in the test's own scope
    // while the cell is refilled and read.
    H::LuckDropRewardPoolConfig diamonds, pets;
    diamonds.Weight = 1;
    diamonds.RewardInfo = std::make_shared<H::CommonRewardInfo>();
    diamonds.RewardInfo->GameCurrencyReward = H::GameCurrencyNum{H::GameCurrencyType::Diamond, 200};
    auto lock = std::make_shared<H::Condition_GlobalPlayerLevel>();
    lock->Level = 40;
    diamonds.UnlockConditions.push_back(lock);
    pets.Weight = 3;
    pets.RewardInfo = std::make_shared<H::CommonRewardInfo>();
    pets.RewardInfo->GameItemReward = std::make_shared<H::GameItemPetGacha>();

    cell->SetData(AppLogic::LuckDropRewardPreviewModel{false, LuckDropType::OneStarBox, &diamonds, 4});
    // Only the last six characters are compared, three spaces and "200", so the item's name in
    // front may change freely.
    EXPECT_EQ(cell->num()->text.substr(cell->num()->text.size() - 6), "   200");
    EXPECT_TRUE(shown(cell->_rectConditionRoot()));
    EXPECT_EQ(cell->_txtPlayerLevel()->text, "40");
    // By weight alone this would be 1 / 4 = 25 percent; the lock at level 40, not reached here,
    // brings it to 0.
    EXPECT_EQ(cell->_txtWeightText()->text, "0.000%");
    EXPECT_FALSE(shown(&cell->_btnPrevew()->gameObject()));

    // The same cell goes from a locked currency to an open pet pod. Lock, amount and chance of the
    // old row must all be gone: the text is a plain "1", the chance is 3 / 4 = 75 percent, and the
    // odds button appears.
    cell->SetData(AppLogic::LuckDropRewardPreviewModel{false, LuckDropType::OneStarBox, &pets, 4});
    EXPECT_EQ(cell->num()->text, "1");
    EXPECT_NE(cell->rewardIcon()->sprite.get(), nullptr);
    EXPECT_FALSE(shown(cell->_rectConditionRoot()));
    EXPECT_EQ(cell->_txtWeightText()->text, "75.000%");
    EXPECT_TRUE(shown(&cell->_btnPrevew()->gameObject()));
}

} // namespace
} // namespace pages

namespace pages {
namespace {

// An ad that ends without its reward opens no box and takes no draw.
// A video closed before its reward, or one that could not be shown: no box, no draw spent.
TEST(LuckDropPopPage, AVideoClosedEarlyOrNotShownOpensNothing) {
    using Script = engine::sdk::FakeRewardedAds::ShowScript;
    for (const auto kind : {Script::ClosedEarly, Script::DisplayFailed}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each kind gets its own game, so the count of draws starts from 3 both times and the
        // first round cannot influence the second.
        Game game;
        game.script("close-popups\nluckdrop pop\n");
        auto *pop = dynamic_cast<AppLogic::LuckDropPopPage *>(game.page(UIPageId::LuckDropPopPage));
        ASSERT_NE(pop, nullptr);
        Script show;
        show.kind = kind;
        // Queued before the button is pressed, since the next ad shown takes its outcome from this
        // list.
        engine::sdk::standins().ads.shows.push_back(show);
        pop->OnBtnAdClick();
        // Something that must not happen cannot be waited for, so the test lets a fixed 180 steps
        // pass and then checks that no box has opened and that neither the manager's count nor the
        // text has moved.
        game.step(180);
        EXPECT_FALSE(game.isOpen(UIPageId::LuckDropPage));
        EXPECT_EQ(AppLogic::LuckDropManager::Instance()->AdGachaLeft(), 3);
        EXPECT_EQ(pop->_adGachaTimesText->text, "3/3");
    }
}

} // namespace
} // namespace pages
