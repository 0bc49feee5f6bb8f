/*
 * Shows what levels earn and lets the player travel to them: a statistics page with a grid of
 * level lines, a pop-up of income buffs and a pop-up for one level. Figures are read through svc()
 * at refresh. Opening the statistics page collects level ids first, then relays out the grid,
 * which asks the page for cells and so reaches a line's UpdateUI. The buff pop-up hides part of
 * the statistics page while open. Both travel buttons pass MayTravel before EnterLevel. The
 * one-level pop-up must get its level through UpdateUI before its first update, or it closes
 * itself.
 */
#include "cfg/Tables.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/core/Engine.h"
#include "game/account/format/FormatUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/management/ManagementPages.h"
#include "game/messages/GameMessageManager.h"

#include <algorithm>
#include <cstdio>

namespace AppLogic::UI {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
// A locked or preview area refuses with the shortage sound and toast; an unlockable one opens first.
bool MayTravel(ManagementAreaState state, int levelId) {
    // The answer rests on the state passed in, which the callers stored at their last UpdateUI,
    // not on a fresh AreaState call.
    switch (state) {
    case ManagementAreaState::Unlocked:
        return true;
    case ManagementAreaState::Unlockable:
        // UnlockArea returns nothing, so the level counts as open once the call is made, and the
        // caller goes on to enter it in the same press.
        svc().UnlockArea(levelId);
        return true;
    // Locked and Preview end here, as would a state added to the enum later: it is refused until
    // it gets a case of its own.
    default: {
        AudioManager::PlaySound(AudioClipName::sfx_ui_common_shortage_playerlevel);
        IHintToastView::Info info;
        info.DescriptionIdt = "General_Req_Famous";
        info.Description = GetText("General_Req_Famous");
        GameMessageManager::AddHintToast(info);
        return false;
    }
    }
}
// The shared full-bar size: the first line's bar as it was made.
std::optional<engine::vec2> s_fillImageDefaultSize;
} // namespace

// ---- Level line --------------------------------------------------------------------------------------------------

void IncomeStatisticsLevelItem::awake() {
    // Has to run before UpdateUI narrows a bar, or a partial width would be kept as the full one.
    // Later lines leave the value alone, as all of them scale from this one size.
    if (auto *bar = _fillImage_NotHere.get(); bar && !s_fillImageDefaultSize)
        s_fillImageDefaultSize = bar->sizeDelta;
    if (auto *b = _btnGoTo.get())
        b->onClick.addListener({engine::DelegateKey{this, "income.goto"}, [this] { OnGoToPressed(); }});
}

// Fills the line for one level. The grid recycles cells, so the same line can be filled again for
// another id; the here and not-here widgets are therefore switched both ways on each fill.
void IncomeStatisticsLevelItem::UpdateUI(int levelID) {
    // Id and area state are stored ahead of the row check because OnGoToPressed works from them.
    // With no table row the widgets keep what they last showed.
    _levelId = levelID;
    const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(levelID);
    _areaState = svc().AreaState(levelID);
    if (!row)
        return;
    SetText(_nameText.get(), GetText(row->NameIdt.str()));
    // A sprite that is not found leaves the icon as it was.
    if (auto *icon = _iconImage.get())
        if (auto sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(row->IconImagePath2.str()))
            icon->sprite = sprite.get();
    const float p = svc().LevelUpPercentage(levelID);
    const bool here = levelID == svc().TargetLevelId();
    SetActive(_fillObj_Here.get(), here);
    SetActive(_fillObj_NotHere.get(), !here);
    // 300 by 24 is used only while no line has recorded a size.
    const engine::vec2 full = s_fillImageDefaultSize.value_or(engine::vec2{300, 24});
    // The width carries the progress, clamped so the bar cannot outgrow its full size: with a full
    // width of 300, p = 0.45 gives 135 and p = 1.2 gives 300. ProgressText gets p unclamped.
    if (auto *bar = (here ? _fillImage_Here : _fillImage_NotHere).get())
        bar->sizeDelta = {std::clamp(p, 0.0f, 1.0f) * full.x, full.y};
    SetText((here ? _fillText_Here : _fillText_NotHere).get(), ProgressText(p));
    SetActive(_lowRankObj.get(), false);
    std::string income = IncomeLine(svc().Income(levelID).Total);
    // The buff is a percentage on top of 100: a value of 20 appends x120%, and 0 appends nothing.
    if (const int c = svc().CashBuffByLevelId(levelID); c != 0)
        income += "   x" + std::to_string(c + 100) + "%";
    SetText(_textTotalIncome.get(), income);
    if (auto *b = _btnGoTo.get())
        SetActive(&b->gameObject(), !here);
    SetActive(_BGNotHear.get(), !here);
    SetActive(_urHear.get(), here);
    SetActive(_BGHear.get(), here);
}

void IncomeStatisticsLevelItem::OnGoToPressed() {
    PlayClick();
    // A refusal leaves the statistics page open, with only the sound and toast as an answer.
    if (!MayTravel(_areaState, _levelId))
        return;
    svc().ClosePage(UIPageId::IncomeStatisticsPage, true);
    // TargetLevelId() is read here as the level being left, so the report has to come before
    // EnterLevel changes it.
    svc().ReportMapSwitch("收益系统切关", svc().TargetLevelId(), _levelId);
    svc().EnterLevel(_levelId, {});
}

void IncomeStatisticsLevelItem::describe(engine::data::Describe<IncomeStatisticsLevelItem> &d) {
    using C = IncomeStatisticsLevelItem;
    // The listed fields are the widget references; _levelId and _areaState are run-time values
    // that UpdateUI sets.
    d.base<engine::GridCell>()
        .field("_btnGoTo", &C::_btnGoTo)
        .field("_nameText", &C::_nameText)
        .field("_iconImage", &C::_iconImage)
        .field("_fillObj_NotHere", &C::_fillObj_NotHere)
        .field("_fillImage_NotHere", &C::_fillImage_NotHere)
        .field("_fillText_NotHere", &C::_fillText_NotHere)
        .field("_fillObj_Here", &C::_fillObj_Here)
        .field("_fillImage_Here", &C::_fillImage_Here)
        .field("_fillText_Here", &C::_fillText_Here)
        .field("_textTotalIncome", &C::_textTotalIncome)
        .field("_urHear", &C::_urHear)
        .field("_BGHear", &C::_BGHear)
        .field("_BGNotHear", &C::_BGNotHear)
        .field("_lowRankObj", &C::_lowRankObj);
}

void IncomeStatisticsCountryItem::describe(engine::data::Describe<IncomeStatisticsCountryItem> &d) {
    using C = IncomeStatisticsCountryItem;
    d.base<engine::GridCell>()
        .field("_countryNameText", &C::_countryNameText)
        .field("_countryIconImage", &C::_countryIconImage)
        .field("_itemContent", &C::_itemContent)
        .field("_levelItemTemplate", &C::_levelItemTemplate)
        .field("_countryDataInfo", &C::_countryDataInfo);
}

// ---- Statistics page ----------------------------------------------------------------------------------------------

void IncomeStatisticsPage::OnCreate() {
    UIPage::OnCreate();
    // A button whose path is not found is skipped, and the page still opens without it.
    if (auto *b = G<engine::Button>("MainLayer/TopLayer/@_btnBuffInfo"))
        b->onClick.addListener({engine::DelegateKey{this, "income.buff"}, [] {
                                    PlayClick();
                                    svc().OpenPage(UIPageId::IncomeStatisticsBuffPopPage, true);
                                }});
    if (auto *b = G<engine::Button>("MainLayer/DoubleIncomeLayer/@_btnDoubleIncomeEntry"))
        b->onClick.addListener({engine::DelegateKey{this, "income.double"}, [] {
                                    PlayClick();
                                    svc().OpenPage(UIPageId::DoubleIncomePage, true);
                                }});
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "income.close"}, [] {
                                    PlayClick();
                                    svc().ClosePage(UIPageId::IncomeStatisticsPage, true);
                                }});
    // The template's own size becomes the size of all cells. It is measured before init hands this
    // page to the grid as its source, so cellSize() already has it whenever the grid asks.
    if (auto *t = LevelItemTemplate.get())
        if (auto *rect = t->rectTransform())
            _cellProperty = {rect->rect().size(), 0};
    if (auto *g = _incomeStatisticsLevelContainer.get())
        g->init(this);
}

// The back key does what the close button does, click sound included.
bool IncomeStatisticsPage::OnMobileNativeBackEvent() {
    PlayClick();
    svc().ClosePage(UIPageId::IncomeStatisticsPage, true);
    return false;
}

void IncomeStatisticsPage::onEnable() {
    UIPage::onEnable();
    // The income total and the double-income buff both change the top lines only.
    auto tokens = svc().OnIncomeTotalEvents([this] { UpdateIncomeText(); });
    // The service may return fewer than two tokens, and its default returns none, so both
    // positions are checked. The first belongs to the income total, the second to the
    // double-income buff.
    if (!tokens.empty())
        _totalTipUpdateEventToken = std::move(tokens[0]);
    if (tokens.size() > 1)
        _doubleIncomeActiveStateChangeEventToken = std::move(tokens[1]);
}

// Without the disposal the handlers, which capture this page, could still be called while it is
// disabled.
void IncomeStatisticsPage::onDisable() {
    _totalTipUpdateEventToken.Dispose();
    _doubleIncomeActiveStateChangeEventToken.Dispose();
    UIPage::onDisable();
}

void IncomeStatisticsPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The order matters: the country filters the level list, and the grid laid out by UpdateUI
    // reads that list.
    _currentSelectCountryID = svc().TargetCountryId();
    RefreshLevelList();
    UpdateUI();
    SetPackInActive(true);
}

// Rebuilds _levels in table order. A row must belong to the selected country, have an unlocked
// area and have been entered before, so an unlocked level the player has not yet visited stays off
// the list. The grid does not learn of the change until UpdateUI.
void IncomeStatisticsPage::RefreshLevelList() {
    _levels.clear();
    const auto entered = svc().EnteredLevels();
    for (const auto &row : cfg::TableManager::Tables().TbSimLevel().DataList())
        if (row && row->CountryId == _currentSelectCountryID &&
            svc().AreaState(row->Id) == ManagementAreaState::Unlocked &&
            std::find(entered.begin(), entered.end(), row->Id) != entered.end())
            _levels.push_back(row->Id);
}

void IncomeStatisticsPage::UpdateUI() {
    if (auto *g = _incomeStatisticsLevelContainer.get())
        g->reLayout({0, 0});
    UpdateIncomeText();
}

// Runs on opening and from both subscriptions; the level lines keep the figures of their last
// fill. The buff value is a factor, so 1.5 reads x150%, and lround drops the float remainder
// before the number is printed.
void IncomeStatisticsPage::UpdateIncomeText() {
    SetText(G<engine::Text>("MainLayer/TopLayer/IncomeGroup/@_txtTotalIncome"),
            IncomeLine(svc().PlayerIncomeTotalWithBuff()));
    // The multiplier applied to income, x100: no buff reads x100%.
    SetText(G<engine::Text>("MainLayer/TopLayer/@_txtTotalBuff"),
            "x" + GeneralNumber(static_cast<double>(std::lround(svc().IncomeBuffValue() * 100.0f))) + "%");
}

// Passes the flag straight on: true shows _pack and false hides it, whatever the name suggests.
void IncomeStatisticsPage::SetPackInActive(bool active) {
    SetActive(_pack.get(), active);
}

// Answers the grid's request for one cell. A cell of another class, or an index outside the list,
// is left untouched.
void IncomeStatisticsPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    auto *line = dynamic_cast<IncomeStatisticsLevelItem *>(&cell);
    if (line && i >= 0 && i < static_cast<int>(_levels.size()))
        line->UpdateUI(_levels[static_cast<std::size_t>(i)]);
}

// Asks for each level's income again instead of reading the cells, so the figures can be newer
// than those on screen.
std::string IncomeStatisticsPage::StatusLine() const {
    std::string out = "income statistics:";
    for (int id : _levels)
        out += " " + std::to_string(id) + " " + IncomeLine(svc().Income(id).Total);
    return out;
}

void IncomeStatisticsPage::describe(engine::data::Describe<IncomeStatisticsPage> &d) {
    using C = IncomeStatisticsPage;
    d.base<UIPage>()
        .field("_btnClose", &C::_btnClose)
        .field("_incomeStatisticsLevelContainer", &C::_incomeStatisticsLevelContainer)
        .field("LevelItemTemplate", &C::LevelItemTemplate)
        .field("_pack", &C::_pack);
}

// ---- Buff pop-up -------------------------------------------------------------------------------------------------

void IncomeStatisticsBuffPopPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "buffpop.close"}, [] {
                                    PlayClick();
                                    svc().ClosePage(UIPageId::IncomeStatisticsBuffPopPage, true);
                                }});
}

bool IncomeStatisticsBuffPopPage::OnMobileNativeBackEvent() {
    PlayClick();
    svc().ClosePage(UIPageId::IncomeStatisticsBuffPopPage, true);
    return false;
}

void IncomeStatisticsBuffPopPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    UpdateUI();
    // UpdateUI has just drawn the values, so the one-second count starts afresh.
    _timeCount = 0;
    // Looked up again at a later opening if the reference is empty. Without a statistics page the
    // pop-up still opens and hides nothing.
    if (!_incomePage)
        _incomePage = dynamic_cast<IncomeStatisticsPage *>(svc().GetPage(UIPageId::IncomeStatisticsPage));
    if (auto *page = _incomePage.get())
        page->SetPackInActive(false);
}

// Undoes the hiding done in OnOpenBefore; otherwise _pack would stay hidden until the statistics
// page is opened again.
void IncomeStatisticsBuffPopPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    if (auto *page = _incomePage.get())
        page->SetPackInActive(true);
}

void IncomeStatisticsBuffPopPage::update() {
    // Unscaled time keeps the remaining-time text moving while game time is slowed or paused.
    _timeCount += engine::time().unscaledDeltaTime;
    // Refreshes on the first frame past one second and restarts from zero, dropping the excess:
    // frames of 0.4 s refresh at 1.2 s and again 1.2 s later.
    if (_timeCount > 1.0f) {
        UpdateUI();
        _timeCount = 0;
    }
}

void IncomeStatisticsBuffPopPage::UpdateUI() {
    const std::string m = "MainLayer/BuffsLayer/Buffs/ManagerBuff/", d = "MainLayer/BuffsLayer/Buffs/DoubleIncomeBuff/";
    // The two buffs arrive in different units. The manager's is printed as it comes, 20 giving
    // x20%, while the double-income factor is multiplied by 100, 2 giving x200%.
    const float manager = svc().EmployeeIncomeBuffUITips();
    SetText(G<engine::Text>(m + "@_txtManagerBuff"), "x" + GeneralNumber(manager) + "%");
    SetText(G<engine::Text>(m + "@_txtManagerBuffTime"),
            GetText(manager == 0 ? "Ad_DoubleProfit_Inactive" : "Analyze_Popsup_Forever"));
    const float f = svc().DoubleIncomeFactor();
    SetText(G<engine::Text>(d + "@_txtDoubleIncomeBuff"), "x" + GeneralNumber(f * 100.0) + "%");
    // A factor of 0 counts as not running, and the time left is then not asked for.
    SetText(G<engine::Text>(d + "@_txtDoubleIncomeBuffTime"),
            f == 0 ? GetText("Ad_DoubleProfit_Inactive")
                   : FormatUtility::FormatTimeLocalize(svc().DoubleIncomeTimeLeft(), "0"));
}

void IncomeStatisticsBuffPopPage::describe(engine::data::Describe<IncomeStatisticsBuffPopPage> &d) {
    d.base<UIPage>().field("_btnClose", &IncomeStatisticsBuffPopPage::_btnClose);
}

// ---- Apartment pop-up --------------------------------------------------------------------------------------------

void IncomeStatisticsApartmentPopPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = G<engine::Button>("MainLayer/@_btnMainButton"))
        b->onClick.addListener({engine::DelegateKey{this, "apartpop.main"}, [this] { OnMainBtnPressed(); }});
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "apartpop.close"}, [] {
                                    PlayClick();
                                    svc().ClosePage(UIPageId::IncomeStatisticsApartmentPopPage, true);
                                }});
}

bool IncomeStatisticsApartmentPopPage::OnMobileNativeBackEvent() {
    PlayClick();
    svc().ClosePage(UIPageId::IncomeStatisticsApartmentPopPage, true);
    return false;
}

void IncomeStatisticsApartmentPopPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Arms the check in update() for the first frame after opening.
    _opened = true;
}

void IncomeStatisticsApartmentPopPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    // The next opening names its level again.
    _levelId = 0;
}

void IncomeStatisticsApartmentPopPage::update() {
    // Whoever opens the pop-up gives it its level in the same frame.
    if (_opened && _levelId == 0) {
        engine::logError("IncomeStatisticsApartmentPopPage: opened without a level");
        svc().ClosePage(UIPageId::IncomeStatisticsApartmentPopPage, false);
    }
    // Clearing the flag limits the check to the first update after an opening, so the reset of
    // _levelId on closing is not taken for a missing level.
    _opened = false;
}

// Gives the pop-up its level and fills it. The opener has to call this before the next update(),
// which closes a pop-up still at level 0.
void IncomeStatisticsApartmentPopPage::UpdateUI(int levelID) {
    const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(levelID);
    if (!row) {
        // Nothing to show without a level: the pop-up does not stay open blank.
        engine::logError("IncomeStatisticsApartmentPopPage: no level " + std::to_string(levelID));
        svc().ClosePage(UIPageId::IncomeStatisticsApartmentPopPage, false);
        return;
    }
    // Set only once the row is known, so an unknown id never becomes the level that
    // OnMainBtnPressed enters.
    _levelId = levelID;
    SetText(G<engine::Text>("MainLayer/Title/@_textNameText"), GetText(row->NameIdt.str()));
    if (auto *bar = _imgProgress.get())
        bar->setFillAmount(svc().LevelUpPercentage(levelID));
    // One call supplies all three figures, so total, rental and apartment income belong to the
    // same moment.
    const auto income = svc().Income(levelID);
    SetText(G<engine::Text>("MainLayer/TotalIncomeGroup/IncomeGroup/@_textTotalIncome"), IncomeLine(income.Total));
    SetText(G<engine::Text>("MainLayer/IncomeGroup/IncomeGroup/@_textRentalIncome"), IncomeLine(income.Rental));
    SetText(G<engine::Text>("MainLayer/IncomeGroup (1)/IncomeGroup/@_textApartmentIncome"),
            IncomeLine(income.Apartment));
    const bool here = levelID == svc().TargetLevelId();
    SetActive(_currentLevelLayer.get(), here);
    if (auto *b = G<engine::Button>("MainLayer/@_btnMainButton"))
        SetActive(&b->gameObject(), !here);
    _areaState = svc().AreaState(levelID);
}

void IncomeStatisticsApartmentPopPage::OnMainBtnPressed() {
    PlayClick();
    // Level 0 is tested first, so MayTravel cannot unlock or refuse an area for a pop-up that has
    // no level.
    if (_levelId == 0 || !MayTravel(_areaState, _levelId))
        return;
    // Both pages are handed to EnterLevel to be closed as the level opens, so neither is closed
    // here.
    svc().EnterLevel(_levelId, {}, {UIPageId::IncomeStatisticsPage, UIPageId::IncomeStatisticsApartmentPopPage});
}

void IncomeStatisticsApartmentPopPage::describe(engine::data::Describe<IncomeStatisticsApartmentPopPage> &d) {
    using C = IncomeStatisticsApartmentPopPage;
    // The texts and the main button are not listed, as G finds them by path.
    d.base<UIPage>()
        .field("_btnClose", &C::_btnClose)
        .field("_currentLevelLayer", &C::_currentLevelLayer)
        .field("_imgProgress", &C::_imgProgress);
}

} // namespace AppLogic::UI
