// The rename field's cut, the rename page of an unnamed pet, the wiki card and its next button, the help page's
// close gate and the take-off tip's one confirm.
#include "PetPagesFixture.h"

#include "cfg/rows/PetInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/UiUtilityText.h"

#include <gtest/gtest.h>

namespace petpagetest {
namespace {

TEST(PetSmallPages, TheRenameFieldCutsOnWholeCodePoints) {
    struct Case {
        const char *typed, *kept;
    };
    // The limit is ten UTF-16 units, not bytes: eleven three-byte characters are cut to ten. Nine
    // letters and an emoji make 9 + 2 = 11, so the emoji goes. Eight letters and an emoji make
    // exactly 10, so the emoji stays and the Z after it goes.
    const Case cases[] = {
        {"Biscuit", "Biscuit"},
        {"Abcdefghijk", "Abcdefghij"}, // the 11th unit goes
        {"\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f"
         "\xe7\x8b\x97\xe5\xb0\x8f",
         "\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f\xe7\x8b\x97\xe5\xb0\x8f"
         "\xe7\x8b\x97"},
        {"Abcdefghi\xf0\x9f\x90\xb6", "Abcdefghi"}, // an emoji needs two units: dropped whole, never split
        {"Abcdefgh\xf0\x9f\x90\xb6Z", "Abcdefgh\xf0\x9f\x90\xb6"},
    };
    PetPages w;
    auto *p = w.open<PetRenamePage>(UIPageId::PetRenamePage);
    p->SetData(&w.pet(1));
    for (const auto &c : cases) {
        p->inputField->setText(c.typed); // as typed: the change notification runs
        EXPECT_EQ(p->inputField->text(), c.kept) << c.typed;
    }
}

TEST(PetSmallPages, AnUnnamedPetOpensAnEmptyFieldAndRenamesForDiamonds) {
    PetPages w;
    // The fixture sets the rename price to 20, so 25 diamonds pay for one rename and leave 5.
    w.game.wallet[GameCurrencyType::Diamond] = 25;
    auto *p = w.open<PetRenamePage>(UIPageId::PetRenamePage);
    p->SetData(&w.pet(1));
    EXPECT_EQ(p->inputField->text(), "");
    EXPECT_EQ(PetPages::Txt(p->_placeholder), Nerith::Framework::UiUtility::GetText("Pet_Rename_Enter"));
    EXPECT_EQ(PetPages::Txt(p->_nameText), w.pet(1).Name()) << "the default name";
    EXPECT_EQ(PetPages::Txt(p->_diamondBtnText), "20");
    // The game fake keeps its own set of open pages, which opening through the page manager here
    // does not fill. The rename page is therefore entered by hand before the confirm.
    w.game.openPages.insert(PetManager::kPetRenamePage);
    p->inputField->setText("Rex");
    p->_btnChangeName->onClick.invoke();
    EXPECT_EQ(w.pet(1).Name(), "Rex");
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 5);
    EXPECT_EQ(PetPages::Txt(p->_nameText), "Rex") << "the name follows the rename";
}

// On a device that needs its own font for typed text the field draws the name in it; elsewhere it keeps its own.
TEST(PetSmallPages, TheRenameFieldTakesTheDeviceFontWhereTheLanguageNeedsIt) {
    using Nerith::Framework::LocalizationHelper;
    // One font object serves both rounds, so the label's font can be compared by address.
    auto deviceFont = std::make_shared<Nerith::Framework::SystemFontAsset>();
    for (const bool need : {false, true}) {
        SCOPED_TRACE(need);
        PetPages w;
        // These settings are static and must be in place before SetData, the step after which the
        // label is expected to carry the device font.
        LocalizationHelper::SetNeedSystemFont(need);
        LocalizationHelper::SetSystemFont(deviceFont);
        auto *p = w.open<PetRenamePage>(UIPageId::PetRenamePage);
        auto &label = *p->inputField->textComponent;
        // The label's own font is noted after opening but before SetData, as it is the expected
        // result when no device font is needed.
        const engine::Font *authored = label.font.get();
        p->SetData(&w.pet(1));
        EXPECT_EQ(label.font.get(), need ? deviceFont.get() : authored);
        // The settings outlive the fixture, so they are put back for the next round and for later
        // tests.
        LocalizationHelper::SetNeedSystemFont(false);
        LocalizationHelper::SetSystemFont(nullptr);
    }
}

TEST(PetSmallPages, TheWikiCardAndItsNextPet) {
    PetPages w;
    auto &info = const_cast<cfg::Hearthold::PetInfo &>(w.pet(1).Info);
    // False stands for female here, as the text and the layers checked below show.
    info.Gender = false;
    info.Height = 32.5f;
    info.Weight = 4;
    auto *p = w.open<PetWikiPage>(UIPageId::PetWikiPage);
    p->SetData(&w.pet(1));
    EXPECT_EQ(PetPages::Txt(p->_height), "32.5cm");
    EXPECT_EQ(PetPages::Txt(p->_weight), "4kg");
    EXPECT_EQ(PetPages::Txt(p->_gender), Nerith::Framework::UiUtility::GetText("female"));
    EXPECT_TRUE(p->_femaleLayer->activeSelf());
    EXPECT_FALSE(p->_maleLayer->activeSelf());
    EXPECT_FALSE(p->_btnNext->gameObject().activeSelf()) << "one pet: no next";

    w.manager.GetPet(2, "test");
    w.manager.GetPet(3, "test");
    // The page does not follow the manager by itself in this test: SetData is called again so that
    // the next button is judged with three owned pets.
    p->SetData(&w.pet(1));
    EXPECT_TRUE(p->_btnNext->gameObject().activeSelf());
    const auto &got = w.manager.PetModelsGotInCountry();
    ASSERT_EQ(got.size(), 3u);
    // Starting from the last pet makes the next step wrap around to the front of the list.
    p->SetData(got.back());
    p->_btnNext->onClick.invoke();
    EXPECT_EQ(p->Model(), got.front()) << "the third's next is the first";
}

TEST(PetSmallPages, HelpClosesOnlyOnceItsPanelsAreIn) {
    PetPages w;
    auto *p = w.open<PetHelpPage>(UIPageId::PetHelpPage);
    ASSERT_EQ(p->_canvasGroups.size(), 3u);
    EXPECT_FLOAT_EQ(p->_canvasGroups[0]->alpha, 0);
    // The panels come in one after another. After 1.0 second two are in, so both the button and
    // the back key are refused. Another 0.6 brings the total to 1.6 seconds, and the third panel
    // is in.
    w.h->stepFor(1.0, 0.05);
    p->_btnClose->onClick.invoke();
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::PetHelpPage)) << "two of three panels in";
    EXPECT_FALSE(p->OnMobileNativeBackEvent());
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::PetHelpPage));
    w.h->stepFor(0.6, 0.05);
    EXPECT_TRUE(p->CanClosePage());
    p->_btnClose->onClick.invoke();
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::PetHelpPage));
    // The count is one although the button was tapped twice, so the refused tap played no closing
    // sound.
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_common_page_close), 1);
}

TEST(PetSmallPages, TheTakeOffTipConfirmsOnce) {
    PetPages w;
    int runs = 0;
    auto *p = w.open<PetUnsignTipPage>(UIPageId::PetUnsignTipPage);
    p->SetData([&] { ++runs; });
    // Two confirms in a row act like a double tap. The first runs the action and closes the tip,
    // and the second must find nothing left to run.
    p->OnConfirm();
    p->OnConfirm();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::PetUnsignTipPage));
}

} // namespace
} // namespace petpagetest
