/*
 * Shows how many ad draws the player has left, offers the ad that opens a box, and leads to the
 * preview of the pools. UpdateAdGachaUI is the one place that turns the draw count into widgets;
 * it runs before the page opens and again on page close events while the page is enabled. A tap on
 * the ad button only hands LuckDropManager an action; the box is opened, shown and reported inside
 * that action, not in the tap handler.
 */
#include "game/liveops/LuckDropPopPage.h"
#include "game/framework/events/EventBus.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/RewardNeighbours.h"
#include "game/config/TableManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/liveops/LuckDropManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <string>

namespace AppLogic {

namespace {
using Nerith::LightWeightUI::UIPageId;
constexpr const char *kAdSource = "主页广告获取";
} // namespace

void LuckDropPopPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _adGachaInfoBtn.get())
        b->onClick.addListener({this, &LuckDropPopPage::OnAdInfoBtnPressed});
    if (auto *ad = _adGachaBtn.get()) {
        ad->Init(cfg::Hearthold::AdEventId::LuckDropAd);
        ad->OnBtnClick.add({this, &LuckDropPopPage::OnBtnAdClick});
    }
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &LuckDropPopPage::OnBtnClose});
}

void LuckDropPopPage::onEnable() {
    UIPage::onEnable();
    // The callback captures this, so onDisable must dispose the token; otherwise the bus could
    // call into a page that is disabled or gone. The event's content is ignored, so the refresh
    // does not depend on which page was closed.
    _pageCloseEventToken = Nerith::Framework::EventBus::Global().Subscribe<Nerith::LightWeightUI::PageCloseEvent>(
        [this](auto &) { UpdateAdGachaUI(); });
}

void LuckDropPopPage::onDisable() {
    _pageCloseEventToken.Dispose();
    UIPage::onDisable();
}

void LuckDropPopPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    UpdateAdGachaUI();
}

void LuckDropPopPage::UpdateAdGachaUI() {
    auto *m = LuckDropManager::Instance();
    // Without a manager the count is 0, so the page falls back to the grey button and hides the ad
    // button and the red point.
    const int left = m ? m->AdGachaLeft() : 0;
    const int max = cfg::TableManager::Tables().TbGlobalSystemConfig().Data().LuckDropAdGachaTimesMax;
    const bool has = left > 0;
    if (auto *t = _adGachaTimesText.get())
        t->setText(std::to_string(left) + "/" + std::to_string(max));
    LiveOpsViews::show(_adGachaRedPoint, has);
    LiveOpsViews::show(_greyAdGachaInfoBtn, !has);
    LiveOpsViews::show(_adGachaBtn, has);
}

void LuckDropPopPage::OnBtnAdClick() {
    LiveOpsViews::click();
    auto *m = LuckDropManager::Instance();
    if (!m)
        return;
    // Built on the first tap and reused. It captures nothing and fetches the manager and the
    // configured box type when it runs, so it does not rely on values read at the time of the tap.
    if (!_adAction)
        _adAction = [] {
            auto *boxes = LuckDropManager::Instance();
            if (!boxes)
                return;
            const auto type = cfg::TableManager::Tables().TbGlobalSystemConfig().Data().LuckDropRewardLuckDropType;
            const auto box = boxes->OpenOneLuckDropBox(type);
            // Without a box nothing is shown, passed to the owners or logged; the dereferences
            // below rely on this check.
            if (!box)
                return;
            GameMessageManager::OpenLuckDropPage(*box);
            if (auto *owners = IGameItemOwners::Current())
                owners->OnLuckyDropEvent({*box}, kAdSource);
            AnalyticsManager::OnLuckyDropGet(kAdSource, box->LuckDropType);
        };
    m->AdGacha(_adAction);
}

void LuckDropPopPage::OnAdInfoBtnPressed() {
    if (auto *states = NxGame::GameApp::PageStates())
        states->OpenPage(static_cast<int>(UIPageId::ShopLuckDropRewardPreviewNewPage));
}

void LuckDropPopPage::OnBtnClose() {
    LiveOpsViews::click();
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::LuckDropPopPage), true);
}

bool LuckDropPopPage::OnMobileNativeBackEvent() {
    // Back goes through the button's handler, so both ways of closing stay the same.
    OnBtnClose();
    return false;
}

void LuckDropPopPage::describe(engine::data::Describe<LuckDropPopPage> &d) {
    using T = LuckDropPopPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_adGachaInfoBtn", &T::_adGachaInfoBtn)
        .field("_greyAdGachaInfoBtn", &T::_greyAdGachaInfoBtn)
        .field("_adGachaBtn", &T::_adGachaBtn)
        .field("_adGachaRedPoint", &T::_adGachaRedPoint)
        .field("_adGachaTimesText", &T::_adGachaTimesText);
}

} // namespace AppLogic
