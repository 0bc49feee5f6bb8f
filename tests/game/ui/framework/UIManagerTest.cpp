/*
 * Drives the page manager through opens, closes, back keys and its own destruction, and checks the
 * order of hooks, the sorting orders and what stays interactable. Pages come from the fixture's
 * code source, and their hooks and the bus events go to one log that the tests compare as a whole.
 * Animations end only when a test finishes them or the manager cancels them, so a test can act in
 * the middle of an open or close. Pages that need a layer, a hook or an animation are prepared
 * before their first open.
 */
#include "UIFixture.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace uitest;
using V = std::vector<std::string>;

namespace {

TEST(UIManagerFlow, HookAndEventOrderWithAndWithoutAnimation) {
    UIFixture f;
    f.open(UIPageId::ShopPage);
    // Without an animation the open completes at once, so OnOpenAfter comes before the open event.
    // With one, as below, the event is sent while the animation still runs and OnOpenAfter follows
    // when it ends.
    EXPECT_EQ(f.log, (V{"ShopPage.onInit", "ShopPage.OnOpenBefore", "ShopPage.OnOpenAfter", "PageOpenEvent ShopPage"}));
    EXPECT_TRUE(UIFixture::interactable(f.page(UIPageId::ShopPage)));

    // The page is made ahead of its open, so that the animation is in place when OpenPage looks
    // for it.
    auto* animated = f.prepare(UIPageId::TaskPage);
    animated->useManualAnim();
    f.log.clear();
    f.open(UIPageId::TaskPage, true);
    EXPECT_EQ(f.log, (V{"TaskPage.onInit", "TaskPage.OnOpenBefore", "PageOpenEvent TaskPage"}));
    // A page takes no input until its open animation has ended.
    EXPECT_FALSE(UIFixture::interactable(animated));
    animated->anim->finishOpen();
    EXPECT_EQ(f.log.back(), "TaskPage.OnOpenAfter");
    EXPECT_TRUE(UIFixture::interactable(animated));

    f.log.clear();
    f.ui->ClosePage(UIPageId::TaskPage, true);
    EXPECT_EQ(f.log, (V{"TaskPage.OnCloseBefore"}));
    // The object has to stay active to be seen closing; it is switched off once the animation
    // ends, before OnCloseAfter runs.
    EXPECT_TRUE(animated->gameObject().activeSelf());
    animated->anim->finishClose();
    EXPECT_EQ(f.log, (V{"TaskPage.OnCloseBefore", "TaskPage.OnCloseAfter(inactive)", "PageCloseEvent TaskPage"}));
    EXPECT_FALSE(f.ui->IsPageOpen(UIPageId::TaskPage));

    // Reopening reuses the one instance; it is made (and initialised) once.
    auto* again = f.open(UIPageId::TaskPage);
    EXPECT_EQ(again, animated);
    EXPECT_EQ(f.source.initCount[UIPageId::TaskPage], 1);
}

TEST(UIManagerFlow, PagesOfALayerStackWithRisingOrdersAndAReopenMovesToTop) {
    UIFixture f;
    auto* a = f.open(UIPageId::ShopPage);
    auto* b = f.open(UIPageId::TaskPage);
    auto* c = f.open(UIPageId::PetWikiPage);
    // The Normal layer has a base of 100 and its pages count up from 101.
    EXPECT_EQ((std::vector<int>{f.order(a), f.order(b), f.order(c)}), (std::vector<int>{101, 102, 103}));
    f.log.clear();
    f.open(UIPageId::ShopPage);
    // The reopened page leaves its place in the stack and goes on top, so the two others move down
    // by one: 102 becomes 101, 103 becomes 102, and ShopPage goes from 101 to 103.
    EXPECT_EQ((std::vector<int>{f.order(b), f.order(c), f.order(a)}), (std::vector<int>{101, 102, 103}));
    // Opening a page that is already open runs the open hooks again, with no close hook or close
    // event in between.
    EXPECT_EQ(f.log, (V{"ShopPage.onInit", "ShopPage.OnOpenBefore", "ShopPage.OnOpenAfter", "PageOpenEvent ShopPage"}));
    // The Try forms report whether they did anything: false for opening an open page, and false
    // for closing one that is already closed.
    EXPECT_FALSE(f.ui->TryOpenPage(UIPageId::ShopPage));
    EXPECT_TRUE(f.ui->TryClosePage(UIPageId::TaskPage));
    EXPECT_FALSE(f.ui->TryClosePage(UIPageId::TaskPage));
    // Layers are ordered by their sorting order, whatever the configured order.
    EXPECT_EQ(f.ui->Layers().front()->LayerName, "Normal");
    EXPECT_EQ(f.ui->Layers().back()->LayerName, "Top");
}

// Interactivity across layers and pages after each step of a sequence of opens and closes.
TEST(UIManagerFlow, ModalPagesBlockWhatLiesBelow) {
    UIFixture f;
    // Two pages share Normal and two share Popup, so that blocking inside a layer and blocking
    // between layers can be told apart.
    f.prepare(UIPageId::MainPage, "Normal");
    f.prepare(UIPageId::ShopPage, "Normal");
    f.prepare(UIPageId::TaskPage, "Popup");
    f.prepare(UIPageId::PetWikiPage, "Popup");
    f.prepare(UIPageId::HintToastPage, "Top");
    auto* main = f.open(UIPageId::MainPage);
    auto* shop = f.open(UIPageId::ShopPage, false, true);   // modal on Normal
    EXPECT_FALSE(UIFixture::interactable(main));
    // A modal page on Normal blocks the pages below it in that layer, but neither its own layer
    // nor the one above.
    EXPECT_TRUE(f.layerInteractable("Normal") && f.layerInteractable("Popup"));

    auto* task = f.open(UIPageId::TaskPage, false, true);   // modal on Popup: Normal is blocked
    EXPECT_FALSE(f.layerInteractable("Normal"));
    EXPECT_TRUE(f.layerInteractable("Popup") && f.layerInteractable("Top"));

    auto* wiki = f.open(UIPageId::PetWikiPage);              // non-modal above it: the layer is not modal any more
    EXPECT_TRUE(f.layerInteractable("Normal"));
    EXPECT_TRUE(UIFixture::interactable(task) && UIFixture::interactable(wiki));
    EXPECT_FALSE(UIFixture::interactable(main));             // blocked by the modal page of its own layer

    f.ui->ClosePage(UIPageId::PetWikiPage, false);           // top closed: the modal page is top again
    EXPECT_TRUE(UIFixture::interactable(task));
    EXPECT_FALSE(f.layerInteractable("Normal"));

    f.ui->ClosePage(UIPageId::TaskPage, false);
    EXPECT_TRUE(f.layerInteractable("Normal"));
    f.ui->ClosePage(UIPageId::ShopPage, false);
    EXPECT_TRUE(UIFixture::interactable(main));

    // Closing a page that is not the top leaves the rest as it was.
    f.open(UIPageId::ShopPage, false, true);
    f.open(UIPageId::TaskPage);
    // MainPage lies below the modal ShopPage, so Normal keeps its modal state, which follows the
    // top page.
    f.ui->ClosePage(UIPageId::MainPage, false);
    EXPECT_TRUE(f.ui->GetLayerByName("Normal")->IsModal);
    EXPECT_TRUE(UIFixture::interactable(shop));
}

TEST(UIManagerFlow, OpeningFromOwnOpenBeforeThrowsAndThePageStaysUsable) {
    UIFixture f;
    auto* p = f.prepare(UIPageId::ShopPage);
    // The page tries to open itself from its own hook, while its open is still in the step that
    // must not be interrupted.
    p->onOpenBefore = [&] { f.ui->OpenPage(UIPageId::ShopPage, false); };
    try {
        f.open(UIPageId::ShopPage);
        FAIL() << "expected the in-flow exception";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "页面 [ShopPage] 正在打开或关闭流程中，此时不可被打断。可能在OnOpenBefore或OnCloseBefore中进行了页面开关操作,"
                  "请考虑使用OnOpenAfter或OnCloseAfter。");
    }
    // The exception leaves the open half done, yet the in-flow mark has to be gone, or the close
    // and reopen below would be refused as well.
    EXPECT_FALSE(f.ui->IsInFlow(p));
    // The hook is removed first, since the next open would otherwise throw again.
    p->onOpenBefore = nullptr;
    f.ui->ClosePage(UIPageId::ShopPage, false);
    EXPECT_FALSE(f.ui->IsPageOpen(UIPageId::ShopPage));
    f.open(UIPageId::ShopPage);
    EXPECT_TRUE(UIFixture::interactable(p));
}

TEST(UIManagerFlow, ClosingDuringOpenAnimationSkipsOpenAfter) {
    UIFixture f;
    auto* p = f.prepare(UIPageId::ShopPage);
    p->useManualAnim();
    f.open(UIPageId::ShopPage, true);
    f.ui->ClosePage(p, false);   // the open is no longer in its in-flow step, so this is allowed
    // The steps give leftover continuations of the cancelled open a chance to run, so the count of
    // zero means something.
    f.h.step(2);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "ShopPage.OnOpenAfter"), 0);
    EXPECT_EQ(f.log.back(), "PageCloseEvent ShopPage");
}

TEST(UIManagerFlow, AManagerDestroyedDuringAnAnimationRunsNoMoreOfItsFlows) {
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close animation" : "open animation");
        UIFixture f;
        auto* p = f.prepare(UIPageId::ShopPage);
        p->useManualAnim();
        // For the close case the page is opened without an animation, so that the close animation
        // is the one running when the manager goes.
        f.open(UIPageId::ShopPage, !closing);
        if (closing) f.ui->ClosePage(UIPageId::ShopPage, true);
        f.log.clear();
        f.ui.reset();
        // The page and its animation outlive the manager. Completing the animation now would
        // resume a waiting flow, which must not touch the manager that is gone. It does no harm if
        // cancellation came first, as the source is completed with trySetResult.
        if (closing) p->anim->finishClose();
        else p->anim->finishOpen();
        f.h.step(2);
        // The log was emptied before the reset, so this also shows that destroying the manager
        // runs no page hook and sends no event.
        EXPECT_EQ(f.log, V{});
    }
}

TEST(UIManagerFlow, ReopenDuringCloseAnimationCancelsTheClose) {
    UIFixture f;
    auto* p = f.prepare(UIPageId::ShopPage);
    p->useManualAnim();
    f.open(UIPageId::ShopPage, false);
    f.ui->ClosePage(UIPageId::ShopPage, true);
    // The new open takes over while the close animation is unfinished. The cancelled close must
    // neither switch the object off nor send its event afterwards.
    f.open(UIPageId::ShopPage, false);
    f.h.step(2);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_TRUE(f.ui->IsPageOpen(UIPageId::ShopPage));
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "PageCloseEvent ShopPage"), 0);
    EXPECT_TRUE(UIFixture::interactable(p));
}

TEST(UIManagerFlow, CloseAllPagesDefersAPageInItsOwnFlow) {
    UIFixture f;
    auto* a = f.open(UIPageId::MainPage);
    auto* closing = f.prepare(UIPageId::ShopPage);
    closing->useManualAnim();
    f.open(UIPageId::ShopPage);
    f.open(UIPageId::HintToastPage);
    f.ui->ClosePage(UIPageId::ShopPage, true);   // in its close flow now
    // Pages in this list are left open by CloseAllPages.
    std::vector<UIPageId> keep{UIPageId::HintToastPage};
    // ShopPage is already closing, and closing it again must not raise the in-flow exception. Its
    // own flow finishes the job, which is why exactly one close event is expected below.
    EXPECT_NO_THROW(f.ui->CloseAllPages(&keep, false));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(f.ui->IsPageOpen(UIPageId::HintToastPage));
    closing->anim->finishClose();
    f.h.step(2);
    EXPECT_FALSE(closing->gameObject().activeSelf());
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "PageCloseEvent ShopPage"), 1);
}

TEST(UIManagerFlow, BackKeyWalksTopDownAndStopsAtFirstRefusal) {
    UIFixture f;
    f.prepare(UIPageId::MainPage, "Normal");
    f.prepare(UIPageId::ShopPage, "Normal");
    auto* dialog = f.prepare(UIPageId::MessageDialogPage, "Popup");
    f.prepare(UIPageId::HintToastPage, "Top");
    f.open(UIPageId::MainPage);
    f.open(UIPageId::ShopPage);
    f.open(UIPageId::MessageDialogPage);
    f.open(UIPageId::HintToastPage);
    // The dialog refuses to pass the key on and also closes itself inside the hook, so the walk
    // has to cope with the stack changing under it. MainPage and ShopPage below never hear the
    // key.
    dialog->passBack = false;
    dialog->onBack = [&] { f.ui->ClosePage(UIPageId::MessageDialogPage, false); };
    f.log.clear();
    engine::inputSystem().testDriver()->keyPress(engine::Key::Escape);
    // The step makes the key press visible to the input system; the manager is then ticked by hand
    // to read it.
    f.h.step();
    f.ui->Tick();
    EXPECT_EQ(f.log, (V{"HintToastPage.Back", "MessageDialogPage.Back", "MessageDialogPage.OnCloseBefore",
                        "MessageDialogPage.OnCloseAfter(inactive)", "PageCloseEvent MessageDialogPage"}));
    f.log.clear();
    bool guide = true;
    // While a guide runs the back key reaches no page. The hook is static and captures a local, so
    // it is cleared before the test ends.
    UIManager::IsGuideRunning = [&] { return guide; };
    engine::inputSystem().testDriver()->keyPress(engine::Key::Escape);
    f.h.step();
    f.ui->Tick();
    EXPECT_TRUE(f.log.empty());
    UIManager::IsGuideRunning = nullptr;
}

TEST(UIManagerFlow, UnknownPageAndRootToggle) {
    UIFixture f;
    engine::LogCapture log;
    // Closing a page that is not open is only a warning, not an exception.
    f.ui->ClosePage(UIPageId::ShopPage, false);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "关闭页面失败,找不到已打开的ID为ShopPage的页面"));
    f.ui->ShowHideRoot();
    EXPECT_EQ(f.ui->RootCanvasGroup()->alpha, 0);
    f.ui->ShowHideRoot();
    EXPECT_EQ(f.ui->RootCanvasGroup()->alpha, 1);
    EXPECT_NE(f.ui->GetLayerTransform("Popup"), nullptr);
    // Layer names are matched with their case, and an unknown name gives null.
    EXPECT_EQ(f.ui->GetLayerTransform("popup"), nullptr);
}

} // namespace

namespace {

TEST(UIManagerLayers, TheShippedLayerSetBuildsEveryLayerInSortingOrder) {
    // The fixture is left out on purpose of the data: no test configuration is installed, so the
    // manager builds its layers from the configuration it finds by itself.
    engine::Harness h;
    auto* root = engine::world().createUiObject("UIRoot")->addComponent<engine::Canvas>();
    CodePageSource source;
    UIManager ui;
    ui.Init(root, nullptr, nullptr, &source);
    // The loop below compares neighbours and would pass without checking anything if there were no
    // layers.
    ASSERT_FALSE(ui.Layers().empty());
    for (std::size_t i = 1; i < ui.Layers().size(); ++i)
        EXPECT_LE(ui.Layers()[i - 1]->LayerBase, ui.Layers()[i]->LayerBase);
    auto* fx = ui.GetLayerByName("UI粒子特效");
    ASSERT_NE(fx, nullptr);
    // The layer's object is named after the layer with " Layer" added, while the lookup uses the
    // plain name.
    EXPECT_EQ(fx->gameObject().name, "UI粒子特效 Layer");
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 0);
}

} // namespace
