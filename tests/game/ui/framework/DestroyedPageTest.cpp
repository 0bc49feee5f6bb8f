// A page object destroyed while it is open: every page-manager call afterwards works on what is left and
// never reads the destroyed page.
#include "UIFixture.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace uitest;
using V = std::vector<std::string>;

namespace {

struct Case {
    const char* name;
    bool destroyTop;   // else another page of its layer stays open above it
    std::function<void(UIFixture&)> act;
    std::function<void(UIFixture&)> check;
};

TEST(DestroyedPage, EveryCallAfterwardsSeesOnlyWhatIsLeft) {
    const UIPageId gone = UIPageId::ShopPage;
    auto backKey = [](UIFixture& f) {
        engine::inputSystem().testDriver()->keyPress(engine::Key::Escape);
        f.h.step();
        f.ui->Tick();
    };
    const Case cases[] = {
        {"IsPageOpen still knows the id", true, [](UIFixture&) {},
         [&](UIFixture& f) {
             EXPECT_TRUE(f.ui->IsPageOpen(gone));
             EXPECT_EQ(f.ui->GetPage(gone), nullptr);
             EXPECT_TRUE(f.ui->IsPageOpen(UIPageId::MainPage));
         }},
        {"OpenPage reports the destroyed page", false, [&](UIFixture& f) { EXPECT_EQ(f.open(gone), nullptr); },
         [](UIFixture& f) {
             EXPECT_TRUE(f.h.log().contains(engine::LogLevel::Error, "UIManager 尝试重新打开已存在页面失败 页面ID:ShopPage"));
             EXPECT_EQ(f.log, V{});   // no hook of any page ran
         }},
        {"ClosePage by id warns", true, [&](UIFixture& f) { f.ui->ClosePage(gone, false); },
         [](UIFixture& f) {
             EXPECT_TRUE(f.h.log().contains(engine::LogLevel::Warning, "关闭页面失败,找不到已打开的ID为ShopPage的页面"));
         }},
        {"CloseAllPages closes the rest and the page then reopens cleanly", false,
         [](UIFixture& f) { f.ui->CloseAllPages(nullptr, false); },
         [&](UIFixture& f) {
             EXPECT_EQ(f.log, (V{"MainPage.OnCloseBefore", "MainPage.OnCloseAfter(inactive)", "PageCloseEvent MainPage",
                                 "PetWikiPage.OnCloseBefore", "PetWikiPage.OnCloseAfter(inactive)",
                                 "PageCloseEvent PetWikiPage", "TaskPage.OnCloseBefore",
                                 "TaskPage.OnCloseAfter(inactive)", "PageCloseEvent TaskPage"}));
             EXPECT_FALSE(f.ui->IsPageOpen(gone));
             f.log.clear();
             auto* again = f.open(gone);
             ASSERT_NE(again, nullptr);
             EXPECT_EQ(f.source.initCount[gone], 2);   // a new page object
             EXPECT_EQ(f.log, (V{"ShopPage.onInit", "ShopPage.OnOpenBefore", "ShopPage.OnOpenAfter", "PageOpenEvent ShopPage"}));
             EXPECT_TRUE(UIFixture::interactable(again));
         }},
        {"the back key walks the pages left", true, backKey,
         [](UIFixture& f) { EXPECT_EQ(f.log, (V{"TaskPage.Back", "MainPage.Back"})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIFixture f;
        f.prepare(UIPageId::TaskPage, "Popup");
        f.open(UIPageId::MainPage);
        f.open(gone);
        if (!c.destroyTop) f.open(UIPageId::PetWikiPage);   // stays open above the destroyed one
        f.open(UIPageId::TaskPage);                          // on the layer above
        engine::world().destroyImmediate(&f.page(gone)->gameObject());
        f.h.step();   // the memory goes at this frame's safe points
        f.log.clear();
        c.act(f);
        c.check(f);
    }
}

} // namespace
