/*
 * Runs the management page: taps on its tabs change three selections (main tab, level, build
 * sub-tab), and RefreshPanel redraws the page from them. A tap handler plays the click, returns if
 * that tab is already chosen, stores the choice through a Switch method and then refreshes.
 * RefreshPanel first has the manager update the red dots of the shown category, then fills the
 * matching list and last copies the dot counts from the red-dot tree to the widgets. The one-key
 * upgrade goes from a cost question through closing the page to the manager, entering the chosen
 * level first when it is not the current one. Small helpers shared by the panel's widgets and the
 * installable service object are defined here too.
 */
#include "cfg/Tables.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/format/FormatUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/management/ManagementPages.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/widgets/UITab.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace AppLogic {

namespace {
ManagementPageServices s_defaultServices;
// Points at the default from the start and after a null Install, so Get can dereference it without
// a check.
ManagementPageServices *s_services = &s_defaultServices;
} // namespace

ManagementPageServices &ManagementPageServices::Get() {
    return *s_services;
}
// Only the pointer is stored, so the installed object must outlive its use here; pass null before
// destroying it.
void ManagementPageServices::Install(ManagementPageServices *services) {
    s_services = services ? services : &s_defaultServices;
}

} // namespace AppLogic

namespace AppLogic::UI {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Prefix of the node names this page reads dots from, and the node its callback hangs on.
constexpr const char *kEntryNode = "Root.Main.GameManagerEntry";
// Indexed by the number of GameManagerDevZoneType, and also used as the last part of a dot node's
// name, so the order and the spelling both matter. Index 0 stands for None and is left empty.
const char *const kSubTabNames[] = {"", "Room", "NonRoom", "Manager", "Special"};
// Indexed by the number of GameManagerTabType, so a new tab type needs its name at the same
// position.
const char *const kTabNames[] = {"None", "Gold", "Build", "Tenant", "Pet"};
} // namespace

// ---- Shared helpers --------------------------------------------------------------------------------------------

engine::GameObject *PathWidgets::Obj(engine::Transform &root, const std::string &path) {
    // The reference creates an empty slot on the first request for a path. A failed search leaves
    // it empty, so the next call searches again, while a found object is returned without another
    // walk of the tree.
    auto &slot = cache_[path];
    if (!slot)
        if (engine::Transform *t = root.find(path))
            slot = &t->gameObject();
    return slot.get();
}

void PlayClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
}

// Uses the %g form, which keeps six significant digits and drops trailing zeros: 2.0 gives "2",
// 0.25 gives "0.25", but 1234567 gives "1.23457e+06".
std::string GeneralNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A null widget is accepted, so callers can pass the result of a lookup straight in.
void SetText(engine::Text *text, const std::string &value) {
    if (text)
        text->setText(value);
}

// Skips the call when the object already has the wanted state, so repeated refreshes do not switch
// it again.
void SetActive(engine::GameObject *go, bool on) {
    if (go && go->activeSelf() != on)
        go->setActive(on);
}

// Joins the amount with the current period in seconds: with a period of 5 the line ends in "/5s".
std::string IncomeLine(std::int64_t amount) {
    return "+" + FormatUtility::FormatDiamond(amount) + "/" + std::to_string(svc().CurrentRealTimeCd()) + "s";
}

// Takes a fraction, not a percentage: 0.4567 gives "45.67%". From 1 upwards the localized maximum
// text replaces the number.
std::string ProgressText(float p) {
    if (p >= 1)
        return GetText("Common_Guest_Info_Max");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(p) * 100.0);
    return buf;
}

// Slides and fades in the cells now active in the grid, one after another. Call it once the grid
// has its cells, since cells that become active later are not touched.
void AnimateListEntry(engine::RecyclingGrid &grid) {
    std::vector<engine::GridCell *> cells = grid.activeCells();
    // The delays below follow the position in this vector, so the cells are put in data order
    // first, whatever order the grid returns them in.
    std::sort(cells.begin(), cells.end(), [](auto *a, auto *b) { return a->dataIndex < b->dataIndex; });
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto *container = cells[i]->container;
        if (!container || container->childCount() == 0)
            continue;
        auto *child = dynamic_cast<engine::RectTransform *>(container->child(0));
        if (!child)
            continue;
        // Each place adds 0.06 seconds, so the third cell starts at 0.12. Cells skipped above
        // still use up their place.
        const float delay = 0.06f * static_cast<float>(i);
        // The grid may destroy the cell while its tween waits or runs, so the callbacks hold a Ref
        // and test it before each write.
        engine::Ref<engine::RectTransform> target(child);
        if (auto *group = child->gameObject().getComponent<engine::CanvasGroup>()) {
            engine::Ref<engine::CanvasGroup> g(group);
            // Set at once rather than by the tween, so the cell is already faint while it waits
            // for its delay.
            group->alpha = 0.1f;
            // If the group is gone, the getter reports the end value 1 and the setter does
            // nothing.
            engine::tw::to<float>([g] { return g ? g->alpha : 1.0f; }, [g](float v) { if (g) g->alpha = v; }, 1.0f, 0.2f)
                .delay(delay);
        }
        // Moves the cell to the starting offset now, so that it does not stand at its final place
        // during the delay and then jump.
        auto pos = child->anchoredPosition;
        pos.x = 60;
        child->anchoredPosition = pos;
        // The tween object is created before it is configured, because its own update callback has
        // to capture it to read the current value.
        auto slide = std::make_shared<engine::Tween>();
        *slide = engine::tw::to<float>(60.0f, 0.0f, 0.3f);
        slide->ease(engine::Ease::OutQuart).delay(delay).onUpdate([target, slide] {
            if (auto v = engine::tw::value<float>(*slide); v && target) {
                // Reads the position afresh and changes x only, so a y set by the list's layout
                // during the slide is kept.
                auto p = target->anchoredPosition;
                p.x = *v;
                target->anchoredPosition = p;
            }
        });
    }
}

// ---- The page --------------------------------------------------------------------------------------------------

AppLogic::UITab *GameManagerPage::LevelTab(int n) {
    // The path has to match the scene's node name letter for letter, including the ending "Tabe";
    // level 2 is "@_tabLevel2Tabe".
    return G<AppLogic::UITab>("MainLayer/bg/SecTabRoot/@_tabLevel" + std::to_string(n) + "Tabe");
}

// Returns null for None as well as for a tab the lookup does not find.
AppLogic::UITab *GameManagerPage::MainTab(GameManagerTabType type) {
    switch (type) {
    case GameManagerTabType::Gold:
        return G<AppLogic::UITab>("MainLayer/FirstTabRoot/@_tabGoldTab");
    case GameManagerTabType::Build:
        return G<AppLogic::UITab>("MainLayer/FirstTabRoot/@_tabBuildTab");
    case GameManagerTabType::Tenant:
        return G<AppLogic::UITab>("MainLayer/FirstTabRoot/@_tabTenantTab");
    case GameManagerTabType::Pet:
        return G<AppLogic::UITab>("MainLayer/FirstTabRoot/@_tabPetTab");
    default:
        return nullptr;
    }
}

namespace {
const std::string kSimTab = "MainLayer/bg/Content/BuildContent/SimTab/";
// Written out case by case because the node names do not follow the enum: NonRoom, for one, is
// "@_tabDevZoneTab". None gives an empty path, which SubTabWidget turns into null.
std::string SubTabPath(GameManagerDevZoneType type) {
    switch (type) {
    case GameManagerDevZoneType::Room:
        return kSimTab + "@_tabTenantRoomTab";
    case GameManagerDevZoneType::NonRoom:
        return kSimTab + "@_tabDevZoneTab";
    case GameManagerDevZoneType::Manager:
        return kSimTab + "@_tabManagerZoneTab";
    case GameManagerDevZoneType::Special:
        return kSimTab + "@_tabSpecialZoneTab";
    default:
        return {};
    }
}
// The dot is a child of its tab, so this extends the tab's path. The names cannot be derived from
// the tab's: the Special tab is "@_tabSpecialZoneTab" but its dot is "@_RectSpecialTabRedPoint".
std::string SubTabDotPath(GameManagerDevZoneType type) {
    switch (type) {
    case GameManagerDevZoneType::Room:
        return SubTabPath(type) + "/@_RectTenantRoomTabRedPoint";
    case GameManagerDevZoneType::NonRoom:
        return SubTabPath(type) + "/@_RectDevZoneTabRedPoint";
    case GameManagerDevZoneType::Manager:
        return SubTabPath(type) + "/@_RectManagerZoneTabRedPoint";
    case GameManagerDevZoneType::Special:
        return SubTabPath(type) + "/@_RectSpecialTabRedPoint";
    default:
        return {};
    }
}
const std::string kHeader = "MainLayer/bg/Content/BuildContent/IncomeStatisticsLevelItem/";
} // namespace

AppLogic::UITab *GameManagerPage::SubTabWidget(GameManagerDevZoneType type) {
    const auto path = SubTabPath(type);
    return path.empty() ? nullptr : G<AppLogic::UITab>(path);
}

// Connects the widgets to their handlers. A widget that is not found is skipped, so the rest of
// the page still gets its handlers.
void GameManagerPage::OnCreate() {
    UIPage::OnCreate();
    for (const char *path : {"@_btnCloseBg", "MainLayer/@_btnClose"})
        if (auto *b = G<engine::Button>(path))
            b->onClick.addListener({engine::DelegateKey{this, "manager.close"}, [this] { OnBtnClose(); }});
    // The loop number is captured by value, so each tab keeps its own level.
    for (int n = 1; n <= 4; ++n)
        if (auto *tab = LevelTab(n))
            tab->actionClick = [this, n] { OnLevelTabClick(static_cast<GameManagerLevelType>(n)); };
    if (auto *t = MainTab(GameManagerTabType::Build))
        t->actionClick = [this] { OnBuildTabClick(); };
    if (auto *t = MainTab(GameManagerTabType::Tenant))
        t->actionClick = [this] { OnTenantTabClick(); };
    if (auto *t = MainTab(GameManagerTabType::Pet))
        t->actionClick = [this] { OnPetTabClick(); };
    if (auto *t = MainTab(GameManagerTabType::Gold))
        t->actionClick = [this] { OnGoldTabCClick(); };
    for (int i = 1; i <= 4; ++i) {
        const auto type = static_cast<GameManagerDevZoneType>(i);
        if (auto *t = SubTabWidget(type))
            t->actionClick = [this, type] { OnDevZoneTypeTabClick(type); };
    }
    if (auto *b = G<engine::Button>(kHeader + "@_btnOneLevelUp"))
        b->onClick.addListener({engine::DelegateKey{this, "manager.onekey"}, [this] { OnBtnOneLevelUp(); }});
}

// Puts the page into its opening state: the gold tab, the level the player is in, and the room
// sub-tab.
void GameManagerPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    _gameManagerDevZoneType = GameManagerDevZoneType::Room;
    // Has to be None before OnGoldTabCClick below. A page last left on the gold tab would
    // otherwise count as already showing it, and the gold panel would not be refreshed.
    _gameManagerTabType = GameManagerTabType::None;
    _gameManagerLevelType = GetCurrentLevel(svc().LevelNumber(svc().TargetLevelId()));
    // Clears all four tabs first, since the switch below only turns its own tab on and does not
    // turn off the one left from the last opening.
    for (int n = 1; n <= 4; ++n)
        if (auto *tab = LevelTab(n))
            tab->setIsOn(false);
    SwitchLevelTabPanel(_gameManagerLevelType);
    OnGoldTabCClick();
    SwitchDevZoneTabPanel(GameManagerDevZoneType::Room);
    // The gold handler refreshes only the gold item, so the level tabs, the pet tab and the dots
    // get their state here.
    RefreshPanel();
}

void GameManagerPage::onEnable() {
    UIPage::onEnable();
    if (auto *dots = Hearthold::RedDotSystem::Instance()) {
        dots->AddRedDotNodeCallBack(kEntryNode, {this, &GameManagerPage::OnRedDotDefineGameManagerEntry});
        // Remembers that the callback was really added, so onDisable removes it only in that case.
        _dotCallback = true;
    }
    // The handler captures this page, so the token is kept as a member and disposed in onDisable.
    _onPetSignEventToken =
        svc().OnPetSign([this](const std::string &pet, const std::string &zone) { OnPetSignEvent(pet, zone); });
}

// Undoes onEnable. The callback is removed with the same object and method pair it was added with,
// and the flag is cleared even if the red-dot system no longer exists.
void GameManagerPage::onDisable() {
    if (_dotCallback)
        if (auto *dots = Hearthold::RedDotSystem::Instance())
            dots->RemoveRedDotNodeCallBack(kEntryNode, {this, &GameManagerPage::OnRedDotDefineGameManagerEntry});
    _dotCallback = false;
    _onPetSignEventToken.Dispose();
    UIPage::onDisable();
}

// Only copies counts to widgets. It does not ask the manager to recount, so a dot change does not
// set off another update from here.
void GameManagerPage::OnRedDotDefineGameManagerEntry(Hearthold::RedDotNode &) {
    RefreshRedPoint();
}

// Turns the selected level number into the level's id, such as 101 for level 1. Throws while the
// selection is None, so a level has to be selected before a refresh.
int GameManagerPage::GetLevelId() const {
    const int n = static_cast<int>(_gameManagerLevelType);
    if (n < 1 || n > 4)
        throw std::out_of_range("GameManagerPage.GetLevelId: no level " + std::to_string(n));
    return svc().LevelIdByNumber(n);
}

// Levels 2 to 4 map to themselves; any other number, such as 0 when there is no current level or
// 7, falls back to level 1.
GameManagerLevelType GameManagerPage::GetCurrentLevel(int targetLevelNumber) {
    return targetLevelNumber >= 2 && targetLevelNumber <= 4 ? static_cast<GameManagerLevelType>(targetLevelNumber)
                                                            : GameManagerLevelType::Level1;
}

// Stores the selection, then turns the tab on. None is stored without touching a widget, and a
// type with no tab widget throws after the selection has changed.
void GameManagerPage::SwitchTabPanel(GameManagerTabType type) {
    _gameManagerTabType = type;
    if (type == GameManagerTabType::None)
        return;
    auto *tab = MainTab(type);
    if (!tab)
        throw std::out_of_range("GameManagerPage.SwitchTabPanel: no tab " + std::to_string(static_cast<int>(type)));
    if (!tab->isOn())
        tab->setIsOn(true);
}

// Stores the level before checking it. A number outside 1 to 4 throws, while a missing tab widget
// is passed over.
void GameManagerPage::SwitchLevelTabPanel(GameManagerLevelType levelType) {
    _gameManagerLevelType = levelType;
    if (levelType == GameManagerLevelType::None)
        return;
    const int n = static_cast<int>(levelType);
    if (n < 1 || n > 4)
        throw std::out_of_range("GameManagerPage.SwitchLevelTabPanel: no level " + std::to_string(n));
    if (auto *tab = LevelTab(n); tab && !tab->isOn())
        tab->setIsOn(true);
}

// Works like SwitchLevelTabPanel for the build sub-tabs, and RefreshPanel reads the stored type
// when it fills the build list.
void GameManagerPage::SwitchDevZoneTabPanel(GameManagerDevZoneType type) {
    _gameManagerDevZoneType = type;
    if (type == GameManagerDevZoneType::None)
        return;
    const int n = static_cast<int>(type);
    if (n < 1 || n > 4)
        throw std::out_of_range("GameManagerPage.SwitchDevZoneTabPanel: no sub-tab " + std::to_string(n));
    if (auto *tab = SubTabWidget(type); tab && !tab->isOn())
        tab->setIsOn(true);
}

// The sound comes before the check, so a tap on the tab already shown still clicks. Here and in
// the other handlers that check also spares the refresh.
void GameManagerPage::OnGoldTabCClick() {
    PlayClick();
    if (_gameManagerTabType == GameManagerTabType::Gold)
        return;
    SwitchTabPanel(GameManagerTabType::Gold);
    RefreshGoldPanel();
}

void GameManagerPage::OnBuildTabClick() {
    PlayClick();
    if (_gameManagerTabType == GameManagerTabType::Build)
        return;
    SwitchTabPanel(GameManagerTabType::Build);
    RefreshPanel();
}

void GameManagerPage::OnTenantTabClick() {
    PlayClick();
    if (_gameManagerTabType == GameManagerTabType::Tenant)
        return;
    SwitchTabPanel(GameManagerTabType::Tenant);
    RefreshPanel();
}

void GameManagerPage::OnPetTabClick() {
    PlayClick();
    if (_gameManagerTabType == GameManagerTabType::Pet)
        return;
    // The flag goes down before RefreshPanel, whose pet branch makes the manager update the pet
    // dots.
    if (auto *m = svc().Manager())
        m->IsPetRedPointUnRead = false;
    SwitchTabPanel(GameManagerTabType::Pet);
    RefreshPanel();
}

// The main tab stays as it is, so RefreshPanel shows the same category for the new level. On the
// gold tab no list is refilled.
void GameManagerPage::OnLevelTabClick(GameManagerLevelType level) {
    PlayClick();
    if (_gameManagerLevelType == level)
        return;
    SwitchLevelTabPanel(level);
    RefreshPanel();
}

void GameManagerPage::OnDevZoneTypeTabClick(GameManagerDevZoneType type) {
    PlayClick();
    if (_gameManagerDevZoneType == type)
        return;
    SwitchDevZoneTabPanel(type);
    RefreshPanel();
}

void GameManagerPage::RefreshGoldPanel() {
    if (auto *gold = _gameManagerGoldContentItem.get())
        gold->RefreshPanel();
}

// Redraws everything that depends on the selections except the gold item. Needs a level from 1 to
// 4 selected, because GetLevelId throws otherwise.
void GameManagerPage::RefreshPanel() {
    const auto entered = svc().EnteredLevels();
    for (int n = 1; n <= 4; ++n)
        if (auto *tab = LevelTab(n)) {
            // A level's tab shows only if its number has an id and the player has entered that
            // level; an id of 0 means no such level.
            const int id = svc().LevelIdByNumber(n);
            SetActive(&tab->gameObject(), id != 0 && std::find(entered.begin(), entered.end(), id) != entered.end());
        }
    if (auto *pet = MainTab(GameManagerTabType::Pet)) {
        const bool unlocked = svc().PetIsUnlock();
        pet->transform().setLocalScale(unlocked ? engine::vec3{0.7f, 0.7f, 0.7f} : engine::vec3{0, 0, 0});
        // Scaled away it takes no taps either.
        pet->setInteractable(unlocked);
    }
    const int levelId = GetLevelId();
    auto *manager = svc().Manager();
    // In each branch the manager updates its dots before the list is refilled, and all of them
    // come before RefreshRedPoint at the end, which would otherwise show the old counts.
    switch (_gameManagerTabType) {
    case GameManagerTabType::Pet:
        if (manager)
            manager->UpdateGameManagerPetRedPoint();
        if (auto *c = gameManagerPetContent.get())
            c->RefreshScroller(levelId, true);
        break;
    case GameManagerTabType::Tenant:
        if (manager)
            manager->UpdateGameManagerTenantRedPoint();
        if (auto *c = gameManagerTenantContent.get())
            c->RefreshScroller(levelId, true);
        break;
    case GameManagerTabType::Build:
        if (manager)
            manager->UpdateGameManagerBuildRedPoint();
        RefreshBuildHeader(levelId);
        if (auto *c = gameManagerBuildContent.get())
            c->RefreshScroller(levelId, _gameManagerDevZoneType, true);
        // The one-key buttons stay hidden; the confirmation road is reached through OnBtnOneLevelUp.
        SetActive(W(kHeader + "@_btnOneLevelUp"), false);
        SetActive(W(kHeader + "@_btnOneLevelUpMax"), false);
        break;
    default:
        break;
    }
    RefreshRedPoint();
}

void GameManagerPage::RefreshBuildHeader(int levelId) {
    const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(levelId);
    // Without a table row the header keeps what it showed before; the build list is still refilled
    // by the caller.
    if (!row) {
        engine::logError("GameManagerPage: no TbSimLevel row for level " + std::to_string(levelId));
        return;
    }
    SetText(G<engine::Text>(kHeader + "@_txtLevelName"), GetText(row->NameIdt.str()));
    // A fraction where 1 is complete: 0.5 fills half the bar and reads "50.00%".
    const float p = svc().LevelUpPercentage(levelId);
    if (auto *fill = _imgLevelProgress.get())
        fill->setFillAmount(p);
    SetText(G<engine::Text>(kHeader + "IncomeStatisticsLevelFillPart_NotHere/FillBG/@_txtLevelProgress"),
            ProgressText(p));
    const auto income = svc().Income(levelId);
    SetText(G<engine::Text>(kHeader + "IncomeGroup/income1/@_txtTotalIncome"), IncomeLine(income.Total));
    SetText(G<engine::Text>(kHeader + "IncomeGroup/Income2/@_txtTenantIncome"), IncomeLine(income.Rental));
    SetText(G<engine::Text>(kHeader + "IncomeGroup/income3/@_txtBuildIncome"), IncomeLine(income.Apartment));
    // When the sprite is not found, the icon keeps its present picture.
    if (auto *icon = G<engine::Image>(kHeader + "IconLayer/@_imgMapIcon"))
        if (auto sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(row->IconImagePath2.str()))
            icon->sprite = sprite.get();
}

// Shows the dot while the node's count is above 0. Without a red-dot system it is hidden.
void GameManagerPage::SetDot(const std::string &path, const std::string &node) {
    auto *dots = Hearthold::RedDotSystem::Instance();
    SetActive(W(path), dots && dots->GetRedDotCount(node) > 0);
}

// Copies counts from the tree at three depths: category, level within the category, and zone type
// within a build level. The category dots are set whichever tab is open.
void GameManagerPage::RefreshRedPoint() {
    const std::string root = std::string(kEntryNode) + ".";
    SetDot("MainLayer/FirstTabRoot/@_tabBuildTab/@_RectBuildTabRedPoint", root + "Build");
    SetDot("MainLayer/FirstTabRoot/@_tabTenantTab/@_RectTenantTabRedPoint", root + "Tenant");
    SetDot("MainLayer/FirstTabRoot/@_tabPetTab/@_RectPetTabRedPoint", root + "Pet");
    const char *category = _gameManagerTabType == GameManagerTabType::Pet      ? "Pet"
                           : _gameManagerTabType == GameManagerTabType::Tenant ? "Tenant"
                           : _gameManagerTabType == GameManagerTabType::Build  ? "Build"
                                                                               : nullptr;
    // The gold tab has no category of its own, so the level and sub-tab dots are left as they
    // stand.
    if (!category)
        return;
    for (int n = 1; n <= 4; ++n) {
        const std::string level = "Level" + std::to_string(n);
        // On the tenant tab, level 3 reads "Root.Main.GameManagerEntry.Tenant.Level3". The same
        // four widgets serve each category, so they have to be set again after a tab change.
        SetDot("MainLayer/bg/SecTabRoot/@_tabLevel" + std::to_string(n) + "Tabe/@_Rect" + level + "TabRedPoint",
               root + category + "." + level);
    }
    if (_gameManagerTabType != GameManagerTabType::Build)
        return;
    // Only build dots are split by zone type. With level 2 selected, the room sub-tab reads
    // "Root.Main.GameManagerEntry.Build.Level2.Room".
    const std::string level = root + "Build.Level" + std::to_string(static_cast<int>(_gameManagerLevelType)) + ".";
    for (int i = 1; i <= 4; ++i) {
        const auto type = static_cast<GameManagerDevZoneType>(i);
        SetDot(SubTabDotPath(type), level + kSubTabNames[i]);
    }
}

// Asks before anything is bought: the manager adds up the cost of the selected level, and only the
// confirm callback starts the upgrade.
void GameManagerPage::OnBtnOneLevelUp() {
    PlayClick();
    // Both totals must start at 0 because the manager adds to them; without a manager the question
    // shows zero amounts.
    std::int64_t cash = 0, gems = 0;
    if (auto *m = svc().Manager())
        m->CheckUpgradeConsumeNum(GetLevelId(), cash, gems);
    GameMessageManager::OpenWarningPage(
        GetText("Question_Button_AutoMax"),
        GetText("Need_Cash_Gem", FormatUtility::FormatMoney(cash), FormatUtility::FormatDiamond(gems)),
        [this] { ConfirmOneLevelUp(); }, [] {});
}

void GameManagerPage::ConfirmOneLevelUp() {
    // Taken before the page closes, while the selection is still the one the player confirmed.
    const int levelId = GetLevelId();
    svc().ClosePage(UIPageId::GameManagerPage, true);
    auto *m = svc().Manager();
    // OneLevelUp works on the current level, so it can start at once only if that is the selected
    // one.
    if (levelId == svc().TargetLevelId()) {
        if (m)
            m->OneLevelUp();
        return;
    }
    // For another level the upgrade waits in the callback given to EnterLevel. The callback
    // captures the manager and not the page, which has been closed by then.
    svc().EnterLevel(levelId, [m] {
        if (m)
            m->OneLevelUp();
    });
}

void GameManagerPage::OnBtnClose() {
    PlayClick();
    svc().ClosePage(UIPageId::GameManagerPage, true);
}

void GameManagerPage::OnPetSignEvent(const std::string &petName, const std::string &zoneName) {
    IHintToastView::Info info;
    info.Description = GetText("Management_Pet_Send", petName, zoneName);
    GameMessageManager::AddHintToast(info);
}

// Gives a line such as "management page: Build level 1 (101) sub Room, cells 5". The cell number
// is the zone count of the open list, and 0 on the gold tab.
std::string GameManagerPage::StatusLine() const {
    const int n = static_cast<int>(_gameManagerLevelType);
    // Checks the range itself instead of calling GetLevelId, so the line can be built with no
    // level selected; the id is then 0.
    const int id = n >= 1 && n <= 4 ? svc().LevelIdByNumber(n) : 0;
    int cells = 0;
    switch (_gameManagerTabType) {
    case GameManagerTabType::Build:
        cells = gameManagerBuildContent ? static_cast<int>(gameManagerBuildContent->Zones().size()) : 0;
        break;
    case GameManagerTabType::Tenant:
        cells = gameManagerTenantContent ? static_cast<int>(gameManagerTenantContent->Zones().size()) : 0;
        break;
    case GameManagerTabType::Pet:
        cells = gameManagerPetContent ? static_cast<int>(gameManagerPetContent->Zones().size()) : 0;
        break;
    default:
        break;
    }
    const int sub = static_cast<int>(_gameManagerDevZoneType);
    return std::string("management page: ") + kTabNames[static_cast<int>(_gameManagerTabType)] + " level " +
           std::to_string(n) + " (" + std::to_string(id) + ") sub " + (sub >= 1 && sub <= 4 ? kSubTabNames[sub] : "None") +
           ", cells " + std::to_string(cells);
}

// Registers the page's object references under their names, after those of the base page. The
// tabs, dots and header texts are not among them, as they are found by path when needed.
void GameManagerPage::describe(engine::data::Describe<GameManagerPage> &d) {
    d.base<UIPage>()
        .field("_gameManagerGoldContentItem", &GameManagerPage::_gameManagerGoldContentItem)
        .field("gameManagerBuildContent", &GameManagerPage::gameManagerBuildContent)
        .field("gameManagerTenantContent", &GameManagerPage::gameManagerTenantContent)
        .field("gameManagerPetContent", &GameManagerPage::gameManagerPetContent)
        .field("_imgLevelProgress", &GameManagerPage::_imgLevelProgress);
}

} // namespace AppLogic::UI
