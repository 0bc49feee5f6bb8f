// The single-reward page and the rewards grid page from their sample templates, with faked neighbours.
#include "SamplePageFixture.h"

#include "cfg/rows/GameItemHomeCar.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageViewServices.h"
#include "game/messages/RewardPages.h"

#include "engine/assets/AssetTypes.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

namespace {

using namespace AppLogic;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::TenantBuffType;
using Nerith::LightWeightUI::UIPageId;
using pagetest::SamplePages;
namespace UiUtility = Nerith::Framework::UiUtility;
namespace Audio = Nerith::Framework::Audio;

// Sets the two fields on a default object, leaving anything else in the row at its default.
GameCurrencyNum Num(GameCurrencyType type, std::int64_t num) {
    GameCurrencyNum n;
    n.Type = type;
    n.Num = num;
    return n;
}

// The harness is declared first because SamplePages creates scene objects in its constructor and
// must be destroyed while the harness still exists.
struct RewardPages : ::testing::Test {
    engine::Harness h;
    SamplePages pages;
    std::map<std::string, std::unique_ptr<engine::Sprite>> sprites;
    std::vector<std::string> events; // callbacks and sounds, in order

    RewardPages() {
        auto &s = MessageViewServices::Get();
        // Starts from an empty set of services, so a lookup that this fixture does not fill cannot
        // be left over from another test.
        s = {};
        s.FindSprite = [this](const std::string &address) { return Sprite(address); };
        // Encodes both the currency type and the icon kind in the address, so a page that asks for
        // the right currency in the wrong size gets a different sprite and the comparison fails.
        s.CurrencySprite = [this](GameCurrencyType t, CurrencyIconKind k) {
            return Sprite(std::string(cfg::Hearthold::EnumName(t)) + "/" + std::to_string(int(k)));
        };
        // Id 0 stands for a tenant that is not found; other ids get an icon path and a name key
        // made from the number.
        s.GetTenantById = [](int id) -> std::optional<MessageViewServices::TenantLook> {
            if (id == 0)
                return std::nullopt;
            MessageViewServices::TenantLook look;
            look.IconPath = "tenant/" + std::to_string(id);
            look.TalentName = "Tenant_Name_" + std::to_string(id);
            // Tenant 2 carries a purple buff; tenant 1 none.
            if (id == 2)
                look.FirstBuff = MessageViewServices::TenantLook::Buff{TenantBuffType::AllTenantRent, "+5%"};
            return look;
        };
        // The same car for whatever id: its worth of 30 is the number that the wealth line has to
        // show.
        s.GetCarById = [](int) { return MessageViewServices::CarLook{"Car_Name_1", "car/1", 30}; };
        // The name holds markup on purpose, to show whether the page interprets it or prints it.
        s.GetPetById = [](int) { return MessageViewServices::PetLook{"<b>Rex</b>", {}}; };
        // Every sound is noted, so the order against the callbacks shows.
        Audio::AudioConfig::SetClipResolver([this](const Nerith::Framework::AssetPathRef &ref) -> engine::AudioClip * {
            const auto &prefabs = Audio::AudioConfig::Instance()->AudioPrefabs;
            auto click = prefabs.find(Audio::AudioClipName::sfx_ui_common_click);
            // The sound set up as the common click is noted by name and the rest just as "sound".
            // Should the click have no entry in the table, the find gives end and the first half
            // of the test keeps it from being dereferenced.
            events.push_back(click != prefabs.end() && click->second == ref ? "click" : "sound");
            return nullptr;
        });
    }
    // The services and the resolver hold lambdas that captured this fixture, so both are replaced
    // before it dies. The new resolver gives no clip, which keeps later sounds silent.
    ~RewardPages() override {
        MessageViewServices::Get() = {};
        Audio::AudioConfig::SetClipResolver(
            [](const Nerith::Framework::AssetPathRef &) -> engine::AudioClip * { return nullptr; });
    }

    // One sprite per address, made on first request. Asking again gives the same pointer, so a
    // test can compare the page's sprite by identity; an address the page did not use yields a
    // different object, not null.
    engine::Sprite *Sprite(const std::string &address) {
        auto &slot = sprites[address];
        if (!slot)
            slot = std::make_unique<engine::Sprite>();
        return slot.get();
    }
    // Null when the page does not open or is of another class, hence the ASSERT that follows in
    // the tests.
    SingleRewardDialogPage *Single() {
        return dynamic_cast<SingleRewardDialogPage *>(pages.ui->OpenPage(UIPageId::SingleRewardDialogPage, false));
    }
    // Looks at the whole parent chain, so an active object under a hidden layer is not shown. A
    // name the page does not have also counts as not shown.
    static bool Shown(SingleRewardDialogPage &page, const char *name) {
        auto *go = page.Object(name);
        return go && go->activeInHierarchy();
    }
    template <class Item> static std::shared_ptr<Item> Make() { return std::make_shared<Item>(); }
};

TEST_F(RewardPages, ACurrencyRewardShowsItsIconTwiceAndThePlusAmount) {
    auto *page = Single();
    ASSERT_NE(page, nullptr);
    page->Init(Num(GameCurrencyType::Cash, 1500), nullptr);
    // Built the same way as in the CurrencySprite lookup, so the expected pointer is the one the
    // page received if it asked for Cash with the RewardPageIcon kind.
    auto *icon = Sprite("Cash/" + std::to_string(int(CurrencyIconKind::RewardPageIcon)));
    EXPECT_EQ(page->Widget<engine::Image>("ItemIcon")->sprite.get(), icon);
    EXPECT_EQ(page->Widget<engine::Image>("IconImage2")->sprite.get(), icon);
    EXPECT_EQ(page->Widget<engine::Text>("AmountText")->text, "+1,500");
    EXPECT_TRUE(Shown(*page, "ItemIcon"));
    EXPECT_FALSE(Shown(*page, "MiddleTenantLayer"));

    // A batch shows its first currency; an empty one leaves the amount alone.
    RewardsDisplayData batch;
    // Diamond 5 stands before Cash 3, so the amount becomes +5; the second entry does not show in
    // it.
    batch.RewardCurrencies = {Num(GameCurrencyType::Diamond, 5), Num(GameCurrencyType::Cash, 3)};
    page->Init(batch, nullptr);
    EXPECT_EQ(page->Widget<engine::Text>("AmountText")->text, "+5");
    // Same open page, no entry to show: the +5 of the previous batch has to remain, which proves
    // that the empty list neither clears the text nor reads a first element.
    page->Init(RewardsDisplayData{}, nullptr);
    EXPECT_EQ(page->Widget<engine::Text>("AmountText")->text, "+5");
}

TEST_F(RewardPages, ATenantRewardShowsOnlyItsBuffsQualityOrHidesTheBuffArea) {
    auto *page = Single();
    ASSERT_NE(page, nullptr);
    auto tenant = Make<cfg::Hearthold::GameItemTenant>();
    // Tenant 2 is the one whose faked look has a buff, so this first half covers the buff area and
    // the second half, with tenant 1, its absence.
    tenant->TenantId = 2;
    page->Init(*tenant, nullptr);
    EXPECT_TRUE(Shown(*page, "MiddleTenantLayer"));
    EXPECT_TRUE(Shown(*page, "TenantShiny"));
    EXPECT_FALSE(Shown(*page, "MiddleLayer"));
    // The tenant's name is a text key of its own: it is translated first and the result is then
    // put into the description.
    EXPECT_EQ(page->Widget<engine::Text>("PhotoTenantText")->text,
              UiUtility::GetText("Tenant_Award_Desc", UiUtility::GetText("Tenant_Name_2")));
    EXPECT_EQ(page->Widget<engine::Image>("TenantIcon")->sprite.get(), Sprite("tenant/2"));
    EXPECT_TRUE(Shown(*page, "m_rectBuffRoot"));
    // The value arrives from the lookup as finished text and is shown unchanged, while the
    // description below is found by a key made from the buff type's name.
    EXPECT_EQ(page->Widget<engine::Text>("m_txtBuffOldValue")->text, "+5%");
    EXPECT_EQ(page->Widget<engine::Text>("m_txtBuffDesc")->text, UiUtility::GetText("TenantBuff_AllTenantRent_Name"));
    EXPECT_EQ(page->Widget<engine::Image>("m_imgBuffIcon")->sprite.get(),
              Sprite(std::string(SingleRewardDialogPage::kBuffIconFolder) + "buff_AllTenantRent.png"));
    // The three frames and three backgrounds exclude each other. For a purple buff q == 2 must be
    // shown, and 1 and 3 must be hidden, so a page that just switches one on without switching the
    // others off fails.
    for (int q = 1; q <= 3; ++q) {
        EXPECT_EQ(Shown(*page, ("m_rectBuffQuality" + std::to_string(q)).c_str()), q == 2) << q;
        EXPECT_EQ(Shown(*page, ("m_imgBuffIconBg" + std::to_string(q)).c_str()), q == 2) << q;
    }
    tenant->TenantId = 1;
    // The page is reused without reopening, so the buff area left visible by tenant 2 has to be
    // hidden actively.
    page->Init(*tenant, nullptr);
    EXPECT_FALSE(Shown(*page, "m_rectBuffRoot"));

    // A currency after it shows the currency layout whole.
    page->Init(Num(GameCurrencyType::Cash, 1), nullptr);
    // Each Init must undo what an earlier layout changed. The first list holds what the tenant
    // layout had hidden or left alone, the second what must not remain from it.
    for (const char *name : {"MiddleLayer", "NormalShiny", "ItemIcon", "DefaultRewardTextRoot"})
        EXPECT_TRUE(Shown(*page, name)) << name;
    for (const char *name : {"MiddleTenantLayer", "TenantShiny", "PhotoBg", "PetPhotoIcon"})
        EXPECT_FALSE(Shown(*page, name)) << name;
}

TEST_F(RewardPages, ACarRewardShowsTheWealthLineInPlaceOfTheDefaultText) {
    auto *page = Single();
    ASSERT_NE(page, nullptr);
    auto car = Make<cfg::Hearthold::GameItemHomeCar>();
    car->CarId = 1;
    page->Init(*car, nullptr);
    // The text roots swap: the default one goes and the wealth one comes, and likewise the car's
    // own picture replaces the plain item icon.
    EXPECT_FALSE(Shown(*page, "DefaultRewardTextRoot"));
    EXPECT_FALSE(Shown(*page, "ItemIcon"));
    EXPECT_TRUE(Shown(*page, "WealthRewardTextRoot"));
    EXPECT_TRUE(Shown(*page, "CarIcon"));
    // The label is translated but the number is appended with fixed markup, so the spaces inside
    // the string are part of what is compared. The 30 comes from the faked car.
    EXPECT_EQ(page->Widget<engine::Text>("WealthText")->text,
              UiUtility::GetText("Info_Popup_WealthValue") + "  <b><color=#49AA14>+ 30 </color></b>");
    EXPECT_EQ(page->Widget<engine::Text>("CarNameText")->text, UiUtility::GetText("Car_Name_1"));
    // The second icon, which showed the currency itself in the currency layout, now shows the
    // wealth value in its Standard kind.
    EXPECT_EQ(page->Widget<engine::Image>("IconImage2")->sprite.get(),
              Sprite("WealthValue/" + std::to_string(int(CurrencyIconKind::Standard))));

    // A pet's name was typed by the player: it shows as typed.
    auto pet = Make<cfg::Hearthold::GameItemPet>();
    // No id is set, since the faked lookup returns the same pet for any.
    page->Init(*pet, nullptr);
    auto *name = page->Widget<engine::Text>("PhotoText");
    EXPECT_EQ(name->text, "<b>Rex</b>");
    // With rich text off the tags are drawn as characters; left on, the name would appear as a
    // bold Rex.
    EXPECT_FALSE(name->richText);
    EXPECT_TRUE(Shown(*page, "PetPhotoIcon"));
}

TEST_F(RewardPages, ClosingRunsTheCallbackBeforeTheClickSoundAlsoByTheBackKey) {
    // Both ways of closing go through the same checks; the page is opened anew in each round
    // because the round before has closed it.
    for (bool back : {false, true}) {
        auto *page = Single();
        ASSERT_NE(page, nullptr);
        page->Init(Num(GameCurrencyType::Cash, 1), [this] { events.push_back("callback"); });
        // Opening and Init may already have noted sounds, so the list is emptied right before the
        // close to make the first entry meaningful.
        events.clear();
        if (back)
            EXPECT_FALSE(page->OnMobileNativeBackEvent());
        else
            SamplePages::Click(*page, "MainLayer/@BtnClose");
        // The result of the close is read after two frames, so it need not be complete within the
        // click itself.
        h.step(2);
        ASSERT_FALSE(events.empty());
        // Only the two ends are checked: the callback must come first and the click last, and
        // another sound between them would not fail the test.
        EXPECT_EQ(events.front(), "callback") << back;
        EXPECT_EQ(events.back(), "click") << back;
        EXPECT_FALSE(pages.IsOpen(UIPageId::SingleRewardDialogPage)) << back;
    }
}

TEST_F(RewardPages, TheRewardsGridCentresARowOfThreeAndStartsRowsOfFour) {
    auto *page = dynamic_cast<RewardsDialogPage *>(pages.ui->OpenPage(UIPageId::RewardsDialogPage, false));
    ASSERT_NE(page, nullptr);
    auto *grid = page->ItemOrCurrencyScroller();
    ASSERT_NE(grid, nullptr);
    auto *scroller = grid->MainScroller();
    RewardsDisplayData data;
    data.RewardCurrencies = {Num(GameCurrencyType::Cash, 1500), Num(GameCurrencyType::Diamond, 2),
                             Num(GameCurrencyType::NormalPetCoin, 3)};
    page->Init(data, nullptr);
    // The grid's rectangles are read after a frame, so the new data has been laid out by then.
    h.step();
    EXPECT_EQ(scroller->rowAlignment, engine::GridRowAlignment::Center);
    const float width = scroller->cellRect(0).width;
    const float viewWidth = grid->gameObject().rectTransform()->rect().width;
    // Three cells side by side leave the rest of the view split evenly. In a view 900 wide with
    // cells of 200, the first one would start at (900 - 600) / 2 = 150.
    EXPECT_FLOAT_EQ(scroller->cellRect(0).x, (viewWidth - 3 * width) / 2);
    auto *cell = dynamic_cast<RewardsDialogPageCell_Currency *>(scroller->cellAt(0));
    ASSERT_NE(cell, nullptr);
    // The grid groups the thousands as the single page does, but puts no plus in front.
    EXPECT_EQ(cell->TextValue()->text, "1,500");
    EXPECT_EQ(cell->ImgCurrencyIcon()->sprite.get(), Sprite("Cash/" + std::to_string(int(CurrencyIconKind::Few))));

    // A fourth entry is the boundary: the same page must go back from centred to left-aligned,
    // with its first cell at 0.
    data.RewardCurrencies.push_back(Num(GameCurrencyType::Cash, 4));
    page->Init(data, nullptr);
    h.step();
    EXPECT_EQ(scroller->rowAlignment, engine::GridRowAlignment::Start);
    EXPECT_FLOAT_EQ(scroller->cellRect(0).x, 0);

    page->Init(RewardsDisplayData{}, [this] { events.push_back("callback"); });
    // With nothing to show the grid object itself is switched off, yet the confirm button below
    // must still run the callback and close the page.
    EXPECT_FALSE(grid->gameObject().activeSelf());
    events.clear();
    SamplePages::Click(*page, "MainLayer/@BtnConfirm");
    h.step(2);
    EXPECT_EQ(events.front(), "callback");
    EXPECT_FALSE(pages.IsOpen(UIPageId::RewardsDialogPage));
}

} // namespace
