/*
 * Runs the cloud cover around a level switch and fills in the pages that show the level's name.
 * WaitUntilCloudIn plays the clouds in; WaitUntilCloudOut plays them out and then closes the
 * cover, alone or along with the world map, after which it opens the main page. NeedBlackMask
 * decides whether that second ending waits or goes on at once. The name pages read the target
 * level's name each time they open.
 */
#include "game/level/pages/CloudLoadPage.h"

#include "engine/anim/Tween.h"
#include "game/framework/settings/GuideIds.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/level/pages/PageHelpers.h"
#include "game/level/pages/WorldMapServices.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

namespace AppLogic::UI {

using namespace AppLogic::WorldMapPages;

using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

// Without a cloud controller the sound still plays and the task finishes at once, so the caller is
// not held up.
engine::Task<void> CloudLoadPage::WaitUntilCloudIn() {
    playSound(AudioClipName::sfx_ui_cloud_in);
    if (auto *clouds = cloudAnimController.get())
        co_await clouds->PlayCloudMoveIn(1.2f);
}

// The first entry into each of the first three levels lets its introduction guide take over at once.
bool CloudLoadPage::NeedBlackMask() const {
    auto *levels = svc().Levels();
    if (!levels)
        return false;
    // Chosen by the level's number, not its id. The mask is needed while that level's guide is
    // incomplete; from level 4 on the answer is false.
    switch (levels->GetLevelNumber(svc().TargetLevelId())) {
    case 1:
        return !svc().IsGuideCompleted(Nerith::Framework::GuideIds::CoreGameplay);
    case 2:
        return !svc().IsGuideCompleted(Nerith::Framework::GuideIds::EntryNewLevel);
    case 3:
        return !svc().IsGuideCompleted(Nerith::Framework::GuideIds::EntryLevel3);
    default:
        return false;
    }
}

engine::Task<void> CloudLoadPage::WaitUntilCloudOut() {
    playSound(AudioClipName::sfx_ui_cloud_out);
    if (auto *clouds = cloudAnimController.get())
        co_await clouds->PlayCloudMoveOut(1.0f);
    // No world map underneath: the cover turns invisible, stays for one more second of game time,
    // then closes by itself.
    if (!svc().IsPageOpen(UIPageId::LevelSystemPage)) {
        if (auto *g = _canvasGroup.get())
            g->alpha = 0;
        co_await engine::loop::delay(1.0, engine::TimeKind::Scaled, engine::Timing::Update);
        svc().ClosePage(this, false);
        co_return;
    }
    // Read once and kept, because the guide state could change during the wait below and the
    // closing call must use the same answer as the branch.
    const bool needBlackMask = NeedBlackMask();
    // With no guide to hand over to, both pages are made invisible before the one-second wait.
    // When the mask is needed, this is skipped and the pages close straight away.
    if (!needBlackMask) {
        if (auto *g = _canvasGroup.get())
            g->alpha = 0;
        if (auto *map = dynamic_cast<LevelSystemPage *>(svc().GetPage(UIPageId::LevelSystemPage)))
            map->SetCanvasGroupAlpha(0);
        co_await engine::loop::delay(1.0, engine::TimeKind::Scaled, engine::Timing::Update);
    }
    svc().ClosePageWithParentPage(UIPageId::LevelSystemPage, UIPageId::CloudLoadPage, needBlackMask);
    if (auto *main = svc().OpenPage(UIPageId::MainPage, true))
        svc().MainPageReturned(*main);
}

void CloudLoadPage::ClosePage() {
    svc().ClosePage(this, true);
}

// --- The level's name pages -------------------------------------------------------------------------------

engine::Text *EnterNewLevelPage::txt_levelName() {
    return FindWidget(*this, mtxt_levelName, "MainLayer/IMG_BGTop/Image/@txt_levelName");
}
engine::Button *EnterNewLevelPage::btn_Confirm() {
    return FindWidget(*this, mbtn_Confirm, "MainLayer/IMG_BGButton/@btn_Confirm");
}

void EnterNewLevelPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = btn_Confirm())
        b->onClick.addListener({engine::DelegateKey{this, "enterNewLevel.confirm"}, [this] { OnBtnConfirmClick(); }});
}

void EnterNewLevelPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    auto *levels = svc().Levels();
    if (auto *t = txt_levelName(); t && levels)
        t->setText(levels->GetLevelName(svc().TargetLevelId()));
}

void EnterNewLevelPage::ClosePage() {
    playSound(AudioClipName::sfx_ui_common_click);
    svc().ClosePage(this, true);
}

void LevelNamePage::SetData() {
    Nerith::Framework::Audio::AudioClipName clip = AudioClipName::sfx_ui_level_title_entry;
    // The tween's value is not used; it serves as a half-second timer. Being unscaled, it plays
    // the title sound even if game time is slowed or stopped.
    engine::tw::to<float>(0.f, 1.f, 0.5f).unscaled().onComplete([clip] { playSound(clip); });
    auto *levels = svc().Levels();
    if (auto *t = levelNameText.get(); t && levels)
        t->setText(levels->GetLevelName(svc().TargetLevelId()));
}

void LevelNamePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    SetData();
}

} // namespace AppLogic::UI
