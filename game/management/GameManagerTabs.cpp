/*
 * Fills the tabs of the management screen: zone buildings, income and buffs, pets, and tenants.
 * The zone tabs fetch ZoneCards for a level through svc(), filter them into a list and relayout a
 * recycling grid, which calls fillCell to hand each shown cell its own copy of a card. Cells draw
 * from that copy; pet and tenant cells fetch it again when an event fires. The income tab works
 * the same way, but its lists come from config tables. Lists must be filled before the grid is
 * laid out, because fillCell looks entries up by index.
 */
#include "cfg/Tables.h"
#include "cfg/TbGameManagerBuffSheet.h"
#include "cfg/TbGameManagerSystemConfig.h"
#include "cfg/TbInComeTypeData.h"
#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/rows/GameManagerBuffSheet.h"
#include "cfg/rows/GameManagerSystemConfig.h"
#include "cfg/rows/InComeTypeData.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/management/ManagementPages.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/widgets/UITab.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace AppLogic::UI {

using cfg::Hearthold::IncomeType;
using cfg::Hearthold::TenantBuffType;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPageId;

namespace {
// An empty address or an asset that isn't found leaves the image's present sprite in place instead
// of clearing it.
void SetSpriteAt(engine::Image *image, const std::string &address) {
    if (!image || address.empty())
        return;
    if (auto sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address))
        image->sprite = sprite.get();
}
// A cell's zone as the sim holds it now.
void Refetch(std::optional<ZoneCard> &card) {
    // The lookup needs the level and zone id from the old card, so an empty card can't be
    // refreshed and stays empty.
    if (!card)
        return;
    for (auto &z : svc().Zones(card->LevelId))
        if (z.Zone.Id == card->Zone.Id) {
            // The return has to follow the assignment at once: the loop compares against
            // card->Zone.Id, which has just been replaced. When no zone matches, the old card is
            // kept, so a cell goes on showing its last known data.
            card = std::move(z);
            return;
        }
}
// Owner and name together form the listener's key, so bindings made by one owner each need a name
// of their own. A button missing from the layout is skipped without a message.
void Bind(engine::Button *b, void *owner, const char *name, std::function<void()> fn) {
    if (b)
        b->onClick.addListener({engine::DelegateKey{owner, name}, std::move(fn)});
}
} // namespace

// ---- The zone lists ---------------------------------------------------------------------------------------------

void ManagementZoneList::awake() {
    // The cell size is measured from the template before init passes this object to the grid, so
    // it is in place by the time the grid can ask for it.
    if (auto *t = CellTemplate.get())
        if (auto *rect = t->rectTransform())
            _cellProperties = {rect->rect().size(), 0};
    if (auto *g = SimObjectGrid.get())
        g->init(this);
}

// With resetPosition false the grid is laid out again around its current first index, so the
// player's scroll position survives a data refresh. With true it returns to the start, refreshes
// its cells and plays the list entry animation.
void ManagementZoneList::Relayout(bool resetPosition) {
    auto *grid = SimObjectGrid.get();
    if (!grid)
        return;
    if (!resetPosition) {
        grid->reLayoutKeepFirstIndex();
        return;
    }
    grid->reLayout({0, 0});
    grid->refresh();
    AnimateListEntry(*grid);
}

// Decides which tab a zone belongs to. A room flagged IsSpecial fails the Room test and is listed
// under Special instead, next to zones with IsSpecialType. None and unknown values list nothing.
bool GameManagerBuildContent::Lists(const ManagedZone &z, GameManagerDevZoneType type) {
    switch (type) {
    case GameManagerDevZoneType::Room:
        return z.IsRoomType && !z.IsSpecial;
    case GameManagerDevZoneType::NonRoom:
        return z.IsPublicType;
    case GameManagerDevZoneType::Manager:
        return z.IsManagerType;
    case GameManagerDevZoneType::Special:
        return (z.IsRoomType && z.IsSpecial) || z.IsSpecialType;
    default:
        return false;
    }
}

// Rebuilds the list for one tab, then lays the grid out. The type is stored first because fillCell
// passes it on to each cell, where it affects the income text. None skips the rebuild and lays out
// whatever the list already holds.
void GameManagerBuildContent::RefreshScroller(int levelId, GameManagerDevZoneType type, bool resetPosition) {
    _gameManagerDevZoneType = type;
    if (type != GameManagerDevZoneType::None) {
        // Accepts the values 1 to 4 only. The throw comes before the clear, so a bad type leaves
        // the existing models as they were.
        if (static_cast<int>(type) < 1 || static_cast<int>(type) > 4)
            throw std::out_of_range("gameManagerDevZoneType");
        _devZoneModels.clear();
        for (auto &z : svc().Zones(levelId))
            if (Lists(z.Zone, type))
                _devZoneModels.push_back(std::move(z));
    }
    Relayout(resetPosition);
}

// Called by the grid with an index into _devZoneModels. Cells of another class and indexes outside
// the list are ignored, which covers a list that has become shorter than the grid expects.
void GameManagerBuildContent::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    auto *item = dynamic_cast<GameManagerBuildItem *>(&cell);
    if (item && i >= 0 && i < static_cast<int>(_devZoneModels.size()))
        item->SetData(_devZoneModels[static_cast<std::size_t>(i)], _gameManagerDevZoneType);
}

void GameManagerBuildContent::describe(engine::data::Describe<GameManagerBuildContent> &d) {
    d.base<engine::Behaviour>()
        .field("CellTemplate", &GameManagerBuildContent::CellTemplate)
        .field("SimObjectGrid", &GameManagerBuildContent::SimObjectGrid);
}

// ---- Building cell ----------------------------------------------------------------------------------------------

void GameManagerBuildItem::awake() {
    // The unlocked cell's go-to button and the locked cell's button for met conditions share one
    // handler, since both lead to the zone itself.
    Bind(G<engine::Button>("bg/@_rectUnlockRoot/@_btnGoto"), this, "build.goto", [this] { OnClickGoto(); });
    Bind(G<engine::Button>("bg/@_rectlockRoot/@_rectConditionEnough/@_btnLock"), this, "build.lock",
         [this] { OnClickGoto(); });
    Bind(G<engine::Button>("bg/@_rectlockRoot/@_rectConditionNotEnough/@_btnApartmentStarLevel"), this, "build.star",
         [this] { OnClickApartmentStarLevel(); });
}

// Keeps a copy of the card, so the cell stays valid when the owning list is cleared and refilled.
// The grid reuses cells, so RefreshPanel has to overwrite what the previous zone left behind.
void GameManagerBuildItem::SetData(const ZoneCard &zone, GameManagerDevZoneType type) {
    _devZoneModel = zone;
    _gameManagerDevZoneType = type;
    RefreshPanel();
}

void GameManagerBuildItem::RefreshPanel() {
    if (!_devZoneModel)
        return;
    const ZoneCard &z = *_devZoneModel;
    SetText(G<engine::Text>("bg/@_txtBuildName"), z.Zone.Name);
    SetSpriteAt(G<engine::Image>("bg/_imgBuildIconBg/@_imgBuildIcon"), z.IconPath);
    const bool built = z.Zone.IsBuilt();
    SetActive(W("bg/@_rectUnlockRoot"), built);
    SetActive(W("bg/@_rectlockRoot"), !built);
    // The two icons exclude each other: a zone with the special tenant experience buff shows that
    // icon in place of the cash one.
    SetActive(W("bg/@_rectUnlockRoot/@_imgTenantExp"), z.IsSpecialTenantExpBuff);
    SetActive(W("bg/@_rectUnlockRoot/@_imgCash"), !z.IsSpecialTenantExpBuff);
    if (built) {
        // The product is computed in float and the cast drops the fraction. A coefficient of 1.5,
        // an income of 101 and a cash buff of 1 give 151.5, so 151 is formatted; with a cycle of
        // 10 the line ends in "/10s".
        const float amount = z.RevenueCoefficient * static_cast<float>(z.TotalIncomeWithBuff) * z.CashAllBuff;
        const std::string incomeLine = "+" + FormatUtility::FormatMoney(static_cast<std::int64_t>(amount)) + "/" +
                                       std::to_string(svc().CurrentRealTimeCd()) + "s";
        std::string income;
        // On the Room tab the tenant decides the text: no signed tenant comes first, then an
        // expired lease, and only a running lease shows income. Special rooms arrive with the
        // Special type, so they skip these checks and, unless IsSpecialType is set, show the plain
        // income line.
        if (_gameManagerDevZoneType == GameManagerDevZoneType::Room) {
            if (!z.Zone.IsSignTalent)
                income = GetText("Management_Text_NoTenant");
            else if (z.Zone.LeaseExpired)
                income = GetText("Todolist_Event_Title_03");
            else
                income = incomeLine;
        } else if (z.Zone.IsSpecialType) {
            // The stored buff is the part above 100, so a TotalCashBuff of 20 is passed to the
            // text as 120, followed by a percent sign.
            income = z.IsSpecialCashBuff ? GetText("Pet_Buff_Cash", z.TotalCashBuff + 100) + "%"
                                         : GetText("Pet_Buff_Intimacy", z.TotalTenantExp + 100) + "%";
        } else {
            income = incomeLine;
        }
        SetText(G<engine::Text>("bg/@_rectUnlockRoot/@_txtIncome"), income);
        SetText(G<engine::Text>("bg/@_rectUnlockRoot/@_txtPower"), FormatUtility::FormatMoney(z.TotalPowerConsumption));
        SetText(G<engine::Text>("bg/@_rectUnlockRoot/ProcessRoot/FillBG/@_txtBuildProcess"),
                std::to_string(z.TotalLevel) + "/" + std::to_string(z.TotalMaxLevel));
        // The cast keeps the division from being done in integers: level 3 of 4 fills 0.75 rather
        // than 0. A maximum of zero gives an empty bar instead of a division by zero.
        if (auto *fill = _imgBuildProcess.get())
            fill->setFillAmount(z.TotalMaxLevel > 0 ? static_cast<float>(z.TotalLevel) / z.TotalMaxLevel : 0.0f);
        // A built zone ends here, as the remaining widgets belong to the lock root hidden above.
        return;
    }
    auto *enough = W("bg/@_rectlockRoot/@_rectConditionEnough");
    auto *notEnough = W("bg/@_rectlockRoot/@_rectConditionNotEnough");
    // The three locked states are all hidden before any test. The early returns below depend on
    // this, otherwise a reused cell could keep showing the state of the zone it held before.
    SetActive(enough, false);
    SetActive(notEnough, false);
    SetActive(W("bg/@_rectlockRoot/@_rectUnlockIng"), false);
    // A zone under construction shows only its remaining time; its unlock conditions are not
    // looked at.
    if (z.Zone.IsUpgrading) {
        SetActive(W("bg/@_rectlockRoot/@_rectUnlockIng"), true);
        SetText(G<engine::Text>("bg/@_rectlockRoot/@_rectUnlockIng/@_txtUnlockIng"),
                FormatUtility::FormatTime(z.Zone.UpgradeTimeRemain));
        return;
    }
    // Without unlock conditions none of the three locked panels is shown.
    if (!z.HasUnlockConditions)
        return;
    const std::string ne = "bg/@_rectlockRoot/@_rectConditionNotEnough/";
    bool allMet = true;
    bool levelShort = false, starShort = false;
    if (z.PlayerLevelReq) {
        // A requirement of zero or less counts as bad config: it is logged, and the cell stays
        // with both condition panels hidden.
        if (*z.PlayerLevelReq <= 0) {
            engine::logWarning("Unlock condition level is zero or invalid.");
            return;
        }
        // With no AccountManager the player counts as level 0, so a positive requirement is then
        // unmet. For a player at level 3 and a requirement of 5 the label reads "3/5".
        const int have = AccountManager::Instance() ? AccountManager::Instance()->GlobalPlayerLevel : 0;
        if (*z.PlayerLevelReq > have) {
            allMet = false;
            levelShort = true;
            SetText(G<engine::Text>(ne + "@_btnLevelReq/Root/@_txtLevelReq"),
                    std::to_string(have) + "/" + std::to_string(*z.PlayerLevelReq));
        }
    }
    if (z.StarLevelReq) {
        if (z.StarLevelReq->StarLevel <= 0) {
            engine::logWarning("Unlock condition StarLevel is zero or invalid.");
            return;
        }
        // A level without a star model has not met its star condition.
        const int cur = z.StarLevelReq->CurrStarLevel.value_or(0);
        // Only the current value is coloured red. With 2 stars out of a required 3, the 2 is red
        // and "/3" keeps the label's own colour.
        if (!z.StarLevelReq->CurrStarLevel || cur < z.StarLevelReq->StarLevel) {
            allMet = false;
            starShort = true;
            SetText(G<engine::Text>(ne + "@_btnApartmentStarLevel/Root/@_txtApartmentStarText"),
                    "<color=#DB3131>" + std::to_string(cur) + "</color>/" + std::to_string(z.StarLevelReq->StarLevel));
        }
    }
    // The go-to panel shows only once every condition is met.
    SetActive(enough, allMet);
    SetActive(notEnough, !allMet);
    // The two shortfalls are tracked separately, so a zone that lacks both player level and stars
    // shows both buttons.
    SetActive(W(ne + "@_btnLevelReq"), levelShort);
    SetActive(W(ne + "@_btnApartmentStarLevel"), starShort);
}

void GameManagerBuildItem::OnClick_Close() {
    // The UI state machine returns to where the panel was opened from.
    svc().ClosePage(UIPageId::GameManagerPage, true);
}

// Closes the management page, then either selects the zone in the current level or enters the
// zone's level first. The ids are copied out before closing, so the later steps don't read the
// cell's card again.
void GameManagerBuildItem::OnClickGoto() {
    if (!_devZoneModel)
        return;
    const int zoneId = _devZoneModel->Zone.Id, levelId = _devZoneModel->LevelId;
    OnClick_Close();
    if (levelId == svc().TargetLevelId()) {
        svc().SelectZone(zoneId);
        svc().StartFacilityUpgradeWeakGuide();
        return;
    }
    // The level being left is read from TargetLevelId here, before EnterLevel is asked to change
    // level.
    svc().ReportMapSwitch("管理系统切关", svc().TargetLevelId(), levelId);
    // Selecting the zone has to wait for the other level, so it is passed as a callback. It
    // captures the id by value and fetches the services anew, so it doesn't depend on this cell
    // still existing. The upgrade guide is started only in the same-level case above.
    svc().EnterLevel(levelId, [zoneId] { ManagementPageServices::Get().SelectZone(zoneId); });
}

// Takes the same route as OnClickGoto, but ends on the star level page instead of a zone. For
// another level, the page is opened from the callback given to EnterLevel, so it concerns the
// level just entered.
void GameManagerBuildItem::OnClickApartmentStarLevel() {
    if (!_devZoneModel)
        return;
    const int levelId = _devZoneModel->LevelId;
    svc().ClosePage(UIPageId::GameManagerPage, true);
    if (levelId == svc().TargetLevelId()) {
        svc().OpenPage(UIPageId::ApartmentStarLevelPage, true);
        return;
    }
    svc().ReportMapSwitch("管理系统切关", svc().TargetLevelId(), levelId);
    svc().EnterLevel(levelId, [] { ManagementPageServices::Get().OpenPage(UIPageId::ApartmentStarLevelPage, true); });
}

void GameManagerBuildItem::describe(engine::data::Describe<GameManagerBuildItem> &d) {
    d.base<engine::GridCell>().field("_imgBuildProcess", &GameManagerBuildItem::_imgBuildProcess);
}

// ---- Income tab -------------------------------------------------------------------------------------------------

void GameManagerGoldTabItem::SetData(const cfg::Hearthold::GameManagerBuffSheet &row) {
    // The bright and the dark label get the same text, so the tab's name doesn't depend on which
    // of the two roots is visible.
    SetText(widgets_.Get<engine::Text>(transform(), "Root/Bright/@_txtBrightText"), GetText(row.Idt.str()));
    SetText(widgets_.Get<engine::Text>(transform(), "Root/Dark/@_txtDarkText"), GetText(row.Idt.str()));
}

void GameManagerGoldTabItem::describe(engine::data::Describe<GameManagerGoldTabItem> &d) {
    d.base<engine::Behaviour>().field("_uiTab", &GameManagerGoldTabItem::_uiTab);
}

// The sign comes from the buff type, not from the value: a cost reduction stored as 15 reads
// "-15%". Offline time is shown in localized minutes, and types not listed are shown as
// multipliers, so 50 reads "x150%".
std::string GameManagerGoldItem::GetBuffDesc(TenantBuffType type, int value, const char *colorstring) {
    using B = TenantBuffType;
    std::string bare;
    switch (type) {
    case B::PublicRoomUpgradeCost:
    case B::AllBuildingUpgradeCost:
    case B::AllPetConstitution:
    case B::ProtestProbabilityReduce:
        bare = "-" + std::to_string(value) + "%";
        break;
    case B::ServiceEfficiency:
        bare = "+" + std::to_string(value) + "%";
        break;
    case B::OfflineTime:
    case B::OfflineTimeIAP:
        bare = "+" + GetText("Single_Time_Minute", value);
        break;
    default:
        // A multiplier: no buff reads x100%, not x0%.
        bare = "x" + std::to_string(value >= 1 ? value + 100 : value == 0 ? 100 : value) + "%";
        break;
    }
    // A given colour is a hex string without the leading #. It takes precedence over the quality
    // colours, and the table is then not consulted.
    if (colorstring)
        return std::string("<color=#") + colorstring + ">" + bare + "</color>";
    // Without a given colour, blue and purple quality use the lighter green. Other qualities, and
    // a type with no table row, fall back to the darker one.
    const auto *row = cfg::TableManager::Tables().TbTenantBuffTypeData().GetOrDefault(type);
    const bool light = row && (row->Quality == cfg::Hearthold::TenantBuffQuality::Blue ||
                               row->Quality == cfg::Hearthold::TenantBuffQuality::Purple);
    return std::string(light ? "<color=#2CF561>" : "<color=#2C8532>") + bare + "</color>";
}

void GameManagerGoldItem::awake() {
    Bind(widgets_.Get<engine::Button>(transform(), "bg/@_btnTips"), this, "gold.tips", [this] { OnTipClick(); });
}

// Remembers the type because OnTipClick needs it later to choose what to open.
void GameManagerGoldItem::SetData(TenantBuffType type) {
    const auto &row = cfg::TableManager::Tables().TbTenantBuffTypeData().Get(type);
    _tenantBuffTypes = type;
    SetText(widgets_.Get<engine::Text>(transform(), "bg/@_txtBuffDesc"), GetText(row.NameIdt.str()));
    SetText(widgets_.Get<engine::Text>(transform(), "bg/@_txtBuffValue"),
            GetBuffDesc(type, svc().TenantBuffValue(row.Type), "5BE2A4"));
    // The red dot marks one of the two ad multipliers while it isn't running. The dot is set for
    // other types too, always to hidden, so a reused cell doesn't carry it over from an earlier
    // buff.
    bool dot = false;
    if (type == TenantBuffType::IntimacyAdMultiplier)
        dot = !svc().DoubleIntimacyActive();
    else if (type == TenantBuffType::IncomeAdMultiplier)
        dot = !svc().DoubleIncomeActive();
    SetActive(widgets_.Obj(transform(), "bg/@_rectRedPoint"), dot);
}

// Only the two ad multipliers react to a click; for other buffs the handler does nothing. The dot
// is worked out again at click time rather than taken from the last SetData.
void GameManagerGoldItem::OnTipClick() {
    auto *dot = widgets_.Obj(transform(), "bg/@_rectRedPoint");
    if (_tenantBuffTypes == TenantBuffType::IncomeAdMultiplier) {
        SetActive(dot, !svc().DoubleIncomeActive());
        svc().OpenPage(UIPageId::DoubleIncomePage, true);
    } else if (_tenantBuffTypes == TenantBuffType::IntimacyAdMultiplier) {
        SetActive(dot, svc().DoubleIntimacyUnlock() && !svc().DoubleIntimacyActive());
        // The double income page serves both multipliers. It must be opened first, as the intimacy
        // tab is selected on the page that OpenPage returns. While the feature is locked, nothing
        // opens.
        if (svc().DoubleIntimacyUnlock()) svc().ShowDoubleIntimacyTab(svc().OpenPage(UIPageId::DoubleIncomePage, true));
    }
}

void GameManagerGoldItem::describe(engine::data::Describe<GameManagerGoldItem> &d) {
    d.base<engine::GridCell>();
}

void GameManagerInComeItem::SetData(IncomeType type) {
    const auto &row = cfg::TableManager::Tables().TbInComeTypeData().Get(type);
    SetText(widgets_.Get<engine::Text>(transform(), "bg/@_txtBuffDesc"), GetText(row.DescIdt.str()));
    // The value arrives from the services as finished text, so number formatting for income types
    // is not done in this cell.
    SetText(widgets_.Get<engine::Text>(transform(), "bg/@_txtBuffValue"), svc().IncomeValueByType(type));
}

void GameManagerInComeItem::describe(engine::data::Describe<GameManagerInComeItem> &d) {
    d.base<engine::GridCell>();
}

void GameManagerIncomeRootItem::awake() {
    if (auto *t = CellTemplate.get())
        if (auto *rect = t->rectTransform())
            _cellProperties = {rect->rect().size(), 0};
    if (auto *g = SimObjectGrid.get())
        g->init(this);
}

void GameManagerIncomeRootItem::RefreshContent() {
    const auto &list = cfg::TableManager::Tables().TbGameManagerSystemConfig().Data().IncomeTypeList;
    // The configured types are copied before the layout call, since fillCell reads _incomeTypeList
    // by index. The order in the config is the order on screen.
    _incomeTypeList.assign(list.begin(), list.end());
    if (auto *g = SimObjectGrid.get())
        g->reLayout({0, 0});
}

void GameManagerIncomeRootItem::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    auto *item = dynamic_cast<GameManagerInComeItem *>(&cell);
    if (item && i >= 0 && i < static_cast<int>(_incomeTypeList.size()))
        item->SetData(_incomeTypeList[static_cast<std::size_t>(i)]);
}

void GameManagerIncomeRootItem::describe(engine::data::Describe<GameManagerIncomeRootItem> &d) {
    d.base<engine::Behaviour>()
        .field("CellTemplate", &GameManagerIncomeRootItem::CellTemplate)
        .field("SimObjectGrid", &GameManagerIncomeRootItem::SimObjectGrid);
}

// Creates one tab per buff sheet by cloning the tab template, then prepares the buff grid. Without
// a template or a tab root no tabs are made, but the grid is still set up.
void GameManagerGoldContentItem::awake() {
    auto *tabTemplate = _gameManagerGoldTabItem.get();
    auto *tabRoot = widgets_.Obj(transform(), "Root/@_rectTabRoot");
    if (tabTemplate && tabRoot) {
        for (const auto &row : cfg::TableManager::Tables().TbGameManagerBuffSheet().DataList()) {
            if (!row)
                continue;
            auto *copy = engine::world().instantiate(tabTemplate->gameObject(), &tabRoot->transform(), false);
            auto *item = copy ? copy->getComponent<GameManagerGoldTabItem>() : nullptr;
            if (!item)
                continue;
            // The clone is switched on explicitly, so the template itself may be inactive in the
            // layout.
            copy->setActive(true);
            // Keyed by the sheet's own ID rather than its position in the table; RefreshPanel
            // relies on this to find sheet 1.
            sheetDict[row->ID] = item;
            item->SetData(*row);
            if (auto *tab = item->_uiTab.get()) {
                tab->SetGroup(_UITabGroup.get());
                // The ID is copied so that the click action holds a plain number and no reference
                // to the loop's row.
                const int id = row->ID;
                tab->actionClick = [this, id] { RefreshContent(id); };
            }
        }
    }
    if (auto *t = CellTemplate.get())
        if (auto *rect = t->rectTransform())
            _cellProperties = {rect->rect().size(), 0};
    if (auto *g = SimObjectGrid.get())
        g->init(this);
}

// Shows the first sheet. It needs awake to have run, because sheetDict is empty until then and the
// lookup ends in the error log.
void GameManagerGoldContentItem::RefreshPanel() {
    auto it = sheetDict.find(1);
    auto *tab = it != sheetDict.end() && it->second ? it->second->_uiTab.get() : nullptr;
    if (!tab) {
        engine::logError("GameManagerGoldContentItem: no buff sheet 1");
        return;
    }
    // A tab that is already on needs no switching, so its content is refreshed directly. Otherwise
    // the tab is turned on, and the content follows from the actionClick bound in awake.
    if (tab->isOn())
        RefreshContent(1);
    else
        tab->setIsOn(true);
}

// Switches the buff grid to one sheet and refreshes the income list and the total along with it,
// so the figures on the tab are read at the same moment. The buff list is replaced before reLayout
// because fillCell indexes into it.
void GameManagerGoldContentItem::RefreshContent(int id) {
    const auto &row = cfg::TableManager::Tables().TbGameManagerBuffSheet().Get(id);
    _shownSheet = id;
    _tenantBuffTypesList.assign(row.BuffList.begin(), row.BuffList.end());
    if (auto *g = SimObjectGrid.get())
        g->reLayout({0, 0});
    if (auto *income = GameManagerIncomeRootItem.get())
        income->RefreshContent();
    SetText(widgets_.Get<engine::Text>(transform(), "Root/Bg/IncomeGroup/@_txtTotalIncome"),
            IncomeLine(svc().PlayerIncomeTotalWithBuff()));
}

void GameManagerGoldContentItem::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    auto *item = dynamic_cast<GameManagerGoldItem *>(&cell);
    if (item && i >= 0 && i < static_cast<int>(_tenantBuffTypesList.size()))
        item->SetData(_tenantBuffTypesList[static_cast<std::size_t>(i)]);
}

void GameManagerGoldContentItem::describe(engine::data::Describe<GameManagerGoldContentItem> &d) {
    using C = GameManagerGoldContentItem;
    d.base<engine::Behaviour>()
        .field("_gameManagerGoldTabItem", &C::_gameManagerGoldTabItem)
        .field("_UITabGroup", &C::_UITabGroup)
        .field("GameManagerIncomeRootItem", &C::GameManagerIncomeRootItem)
        .field("CellTemplate", &C::CellTemplate)
        .field("SimObjectGrid", &C::SimObjectGrid);
}

// ---- Pet tab ----------------------------------------------------------------------------------------------------

template <class Item> void BuiltRoomList<Item>::RefreshScroller(int levelId, bool resetPosition) {
    // Lists built rooms of the level, whether or not they have a pet or tenant; the cells
    // themselves choose between their empty and occupied views. Special rooms are included, unlike
    // on the building tab's Room list.
    this->_devZoneModels.clear();
    for (auto &z : svc().Zones(levelId))
        if (z.Zone.IsRoomType && z.Zone.IsBuilt())
            this->_devZoneModels.push_back(std::move(z));
    this->Relayout(resetPosition);
}

// The item class must be a grid cell with a SetData that accepts a ZoneCard. A cell of another
// class or an index past the end is left untouched.
template <class Item> void BuiltRoomList<Item>::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    auto *item = dynamic_cast<Item *>(&cell);
    if (item && i >= 0 && i < static_cast<int>(this->_devZoneModels.size()))
        item->SetData(this->_devZoneModels[static_cast<std::size_t>(i)]);
}

// The template's member bodies live in this source file, so other sources can link only against
// the instantiations named here. A list with a new cell type needs its own line.
template class BuiltRoomList<GameManagerPetItem>;
template class BuiltRoomList<GameManagerTenantItem>;

void GameManagerPetContent::describe(engine::data::Describe<GameManagerPetContent> &d) {
    d.base<engine::Behaviour>()
        .field("CellTemplate", &GameManagerPetContent::CellTemplate)
        .field("SimObjectGrid", &GameManagerPetContent::SimObjectGrid);
}

// Picks the background for a pet's icon. A value outside the four cases gives an empty path, which
// SetSpriteAt ignores.
const char *GameManagerPetItem::RaritySprite(cfg::Hearthold::PetRarityType rarity) {
    using R = cfg::Hearthold::PetRarityType;
    switch (rarity) {
    case R::Normal:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/GameManagerPage/底15.png";
    case R::Rare:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/GameManagerPage/底14.png";
    case R::SuperRare:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/GameManagerPage/底13.png";
    case R::UltraRare:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/GameManagerPage/底11.png";
    }
    return "";
}

// The handlers read the card when clicked, not when bound, so a reused cell acts on the room it
// shows at that moment.
void GameManagerPetItem::awake() {
    Bind(G<engine::Button>("bg/@_rectNoPetRoot/@_btnAddPet"), this, "pet.add", [this] { OpenPetSelect(); });
    Bind(G<engine::Button>("bg/@_rectlHavePetRoot/@_rectNoSickRoot/@_btnManagerPet"), this, "pet.manage",
         [this] { OpenPetSelect(); });
    Bind(G<engine::Button>("bg/@_rectlHavePetRoot/@_rectSickRoot/@_btnSavePet"), this, "pet.save", [this] {
        if (!_refDevZoneModel)
            return;
        AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
        svc().OpenPetPage(UIPageId::DevZonePetSickPage, _refDevZoneModel->Zone.Id);
    });
}

// The callback captures this cell, so the tokens are kept in _tokens and must be disposed when the
// cell is disabled.
void GameManagerPetItem::onEnable() {
    // Any pet event refreshes every shown cell from its own room.
    _tokens = svc().OnPetCellEvents([this] {
        Refetch(_refDevZoneModel);
        UpdatePetUI();
    });
}

void GameManagerPetItem::onDisable() {
    // Pairs with onEnable. The list is emptied after disposal so that a later enable starts with
    // fresh tokens and none is disposed twice.
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
}

// Shared by the add button and the manage button: choosing a first pet and changing the present
// one go through the same page.
void GameManagerPetItem::OpenPetSelect() {
    if (!_refDevZoneModel)
        return;
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    svc().OpenPetPage(UIPageId::PetSelectPage, _refDevZoneModel->Zone.Id);
}

void GameManagerPetItem::SetData(const ZoneCard &room) {
    _refDevZoneModel = room;
    UpdatePetUI();
}

void GameManagerPetItem::UpdatePetUI() {
    if (!_refDevZoneModel)
        return;
    const ZoneCard &r = *_refDevZoneModel;
    SetText(G<engine::Text>("bg/_txtRoomNameBg/@_txtRoomName"), r.Zone.Name);
    // Both the flag and the pet data are required, because the pet is dereferenced below. If
    // either is missing, the room shows the empty view.
    const bool has = r.Zone.HasPet && r.Pet;
    SetActive(W("bg/@_rectNoPetRoot"), !has);
    SetActive(W("bg/@_rectlHavePetRoot"), has);
    if (!has)
        return;
    const auto &p = *r.Pet;
    const std::string root = "bg/@_rectlHavePetRoot/";
    SetText(G<engine::Text>(root + "@_txtPetNameAndLvl"), p.Name);
    SetText(G<engine::Text>(root + "LvlBg/@_txtPetLvl"), "Lv" + std::to_string(p.Level));
    SetSpriteAt(G<engine::Image>(root + "@_imgPetIconBg/@_imgPetIcon"), p.HeadSpritePath);
    SetActive(W(root + "@_rectSickRoot"), r.Zone.PetSick);
    SetActive(W(root + "@_rectNoSickRoot"), !r.Zone.PetSick);
    SetSpriteAt(G<engine::Image>(root + "@_imgPetIconBg"), RaritySprite(p.Rarity));
    // A sick pet shows the sick root instead of the buff root, so the buff widgets need no update.
    if (r.Zone.PetSick)
        return;
    const std::string ns = root + "@_rectNoSickRoot/";
    // A pet without a level row has no buff.
    const float income = p.HasLevelInfo ? p.IncomeBuff : 0, like = p.HasLevelInfo ? p.LikabilityBuff : 0;
    SetActive(W(ns + "PropertyLayer/@_imgIncomeBuffIcon"), income > 0);
    SetActive(W(ns + "PropertyLayer/@_imgLikabilityBuffIcon"), like > 0);
    // Income wins over likability, and 100 is added to the chosen buff. An income buff of 25 reads
    // "125%" with the cash text; no income and a likability of 10 reads "110%" with the intimacy
    // text. Without either buff it reads "100%".
    SetText(G<engine::Text>(ns + "PropertyLayer/@_txtBuffText"),
            GeneralNumber((income > 0 ? income : like) + 100.0) + "%");
    SetText(G<engine::Text>(ns + "@_txtBuffDesc"), GetText(income > 0 ? "Pet_Buff_Cash01" : "Pet_Buff_Intimacy01"));
}

void GameManagerPetItem::describe(engine::data::Describe<GameManagerPetItem> &d) {
    d.base<engine::GridCell>();
}

// ---- Tenant tab -------------------------------------------------------------------------------------------------

void GameManagerTenantContent::describe(engine::data::Describe<GameManagerTenantContent> &d) {
    d.base<engine::Behaviour>()
        .field("CellTemplate", &GameManagerTenantContent::CellTemplate)
        .field("SimObjectGrid", &GameManagerTenantContent::SimObjectGrid);
}

namespace {
// Path prefix of the occupied-room view, shared by the lookups below.
const std::string kHave = "bg/@_rectlHaveTenantRoot/";
}

// The order of the tests is the priority. A protest hides everything else, and a pending level-up
// comes before an expired lease: a tenant with both is Upgrading until the level-up is applied.
// With no tenant data the result is the last status, so callers check for a tenant first.
TenantStatus GameManagerTenantItem::GetTenantStatus(const ZoneCard &room) {
    if (room.Zone.RoomReqProtest)
        return TenantStatus::RoomReqProtestTrouble;
    const auto &t = room.Tenant;
    if (t && t->CanLevelUp)
        return TenantStatus::Upgrading;
    if (t && t->LeaseExpired)
        return TenantStatus::Expired;
    if (t && t->IsMaxLevel)
        return TenantStatus::MaxLevelNotExpired;
    return TenantStatus::NotMaxLevelNotExpired;
}

void GameManagerTenantItem::awake() {
    // Builds a click handler for a given page. The returned lambda holds the cell pointer and the
    // page id by value, so it outlives this local helper, and it reads the room id only when
    // clicked.
    auto open = [this](UIPageId id) {
        return [this, id] {
            if (_devZoneModel)
                svc().OpenTenantPage(id, _devZoneModel->Zone.Id);
        };
    };
    Bind(G<engine::Button>("bg/@_rectNoTenantRoot/@_btnNewTenant"), this, "tenant.new",
         open(UIPageId::TenantApplicationListPage));
    Bind(G<engine::Button>(kHave + "@_btnCanLevelUp"), this, "tenant.levelup", [this] { OnCanLevelUp(); });
    Bind(G<engine::Button>(kHave + "@_rectExpiredRoot/@_btnExpiredReContract"), this, "tenant.recontract", [this] {
        if (!_devZoneModel)
            return;
        AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
        svc().OpenTenantPage(UIPageId::TenantRenewContractConfirmPage, _devZoneModel->Zone.Id);
    });
    // Replacing a tenant asks first: the unsign page ends the lease once confirmed.
    Bind(G<engine::Button>(kHave + "@_rectExpiredRoot/@_btnExpriedRenew"), this, "tenant.replace",
         open(UIPageId::TenantUnSignPage));
    Bind(G<engine::Button>(kHave + "@_rectMaxLevelNotExpiredRoot/@_btnMaxLevelNotExpiredRenew"), this,
         "tenant.replaceMax", open(UIPageId::TenantUnSignPage));
    Bind(G<engine::Button>(kHave + "@_rectNotMaxLevelNotExpiredRoot/@_btnUseTenantExpCard"), this, "tenant.card",
         [this] { OnUseTenantExpCard(); });
    Bind(G<engine::Button>(kHave + "@_rectNotMaxLevelNotExpiredRoot/@_btnNotMaxLevelNotExpired"), this,
         "tenant.unsign", open(UIPageId::TenantUnSignPage));
    Bind(G<engine::Button>(kHave + "@_rectRoomReqMoodProtestRoot/@_btnRoomReqMoodProtest"), this, "tenant.protest",
         open(UIPageId::DevZoneRoomReqMoodProtestPage));
}

void GameManagerTenantItem::onEnable() {
    _tokens = svc().OnTenantCellEvents([this] { Reload(); });
}

void GameManagerTenantItem::onDisable() {
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
}

// Fetches the room again before drawing, since the card is a copy and doesn't follow changes in
// the simulation. Tenant events and OnCanLevelUp both come through here.
void GameManagerTenantItem::Reload() {
    Refetch(_devZoneModel);
    RefreshPanel();
}

void GameManagerTenantItem::SetData(const ZoneCard &room) {
    _devZoneModel = room;
    RefreshPanel();
}

void GameManagerTenantItem::RefreshPanel() {
    if (!_devZoneModel)
        return;
    const ZoneCard &r = *_devZoneModel;
    // A signed lease alone is not enough: the tenant data must be there too, because it is
    // dereferenced in the block below.
    const bool has = r.Zone.IsSignTalent && r.Tenant;
    SetActive(W("bg/@_rectNoTenantRoot"), !has);
    SetActive(W("bg/@_rectlHaveTenantRoot"), has);
    // The room name sits outside both views, so it is set for empty rooms as well.
    SetText(G<engine::Text>("bg/_txtRoomNanmeBg/@_txtRoomName"), r.Zone.Name);
    if (has) {
        const auto &t = *r.Tenant;
        SetText(G<engine::Text>(kHave + "@_txtTenantName"), t.Name);
        SetText(G<engine::Text>(kHave + "@_txtTenantStars"),
                std::to_string(t.Level) + "/" + std::to_string(t.MaxLevel));
        SetSpriteAt(G<engine::Image>(kHave + "@_imgTenantIconBg/Mask/@_imgTenantIcon"), t.IconPath);
        SetSpriteAt(G<engine::Image>(kHave + "@_imgTenantIconBg"), t.BgPath);
        // The status is worked out once and compared five times, so exactly one of the five areas
        // is visible. A new status needs its own line here, or the cell would show none of them.
        const auto s = GetTenantStatus(r);
        SetActive(W(kHave + "@_btnCanLevelUp"), s == TenantStatus::Upgrading);
        SetActive(W(kHave + "@_rectExpiredRoot"), s == TenantStatus::Expired);
        SetActive(W(kHave + "@_rectMaxLevelNotExpiredRoot"), s == TenantStatus::MaxLevelNotExpired);
        SetActive(W(kHave + "@_rectNotMaxLevelNotExpiredRoot"), s == TenantStatus::NotMaxLevelNotExpired);
        SetActive(W(kHave + "@_rectRoomReqMoodProtestRoot"), s == TenantStatus::RoomReqProtestTrouble);
        if (auto *bar = G<engine::Image>(kHave + "expProgress/@_slicedExpProgress"))
            bar->setFillAmount(t.ExpFraction);
        SetText(G<engine::Text>(kHave + "expProgress/@_slicedExpProgress/@_txtExpProgress"), t.ExpText);
        RefreshUpTenantExpBtn();
    }
    UpdateTimeCount();
}

// Decides whether the experience card button appears and which hint it carries. The button sits
// under the root for tenants below maximum level with a running lease, so it is seen only in that
// status, even if it is active here.
void GameManagerTenantItem::RefreshUpTenantExpBtn() {
    const std::string nm = kHave + "@_rectNotMaxLevelNotExpiredRoot/@_btnUseTenantExpCard";
    auto *button = W(nm);
    if (!_devZoneModel || !_devZoneModel->Tenant) {
        SetActive(button, false);
        return;
    }
    const auto &t = *_devZoneModel->Tenant;
    const bool shown = svc().TenantExpCardSystemOpen() && _devZoneModel->Zone.IsSignTalent && !t.IsMaxLevel;
    SetActive(button, shown);
    // Both hints are cleared first because at most one may be shown, and a reused cell may still
    // have the other one on.
    SetActive(W(nm + "/@_canOneLevelUpTenantAnime"), false);
    SetActive(W(nm + "/@_canOneLevelUpTenant"), false);
    if (!shown)
        return;
    // Enough cards for a whole level give the animated hint. Holding some cards, but too few,
    // gives the plain one; with no cards the button stays without a hint.
    if (t.CardsCoverOneLevel)
        SetActive(W(nm + "/@_canOneLevelUpTenantAnime"), true);
    else if (AccountManager::Instance() &&
             AccountManager::Instance()->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::TenantExpCard) > 0)
        SetActive(W(nm + "/@_canOneLevelUpTenant"), true);
}

// Writes the remaining lease time onto the button of the current status. Only the two
// running-lease states have such a label, so the others are left alone. It repeats the tenant
// checks because RefreshPanel calls it for empty rooms too.
void GameManagerTenantItem::UpdateTimeCount() {
    if (!_devZoneModel || !_devZoneModel->Zone.IsSignTalent || !_devZoneModel->Tenant)
        return;
    const auto s = GetTenantStatus(*_devZoneModel);
    const auto left = FormatUtility::FormatTimeLocalize(_devZoneModel->Tenant->SecondsToLeaseExpired, "0");
    if (s == TenantStatus::NotMaxLevelNotExpired)
        SetText(G<engine::Text>(kHave +
                                "@_rectNotMaxLevelNotExpiredRoot/@_btnNotMaxLevelNotExpired/@_txtNotMaxLevelNotExpired"),
                left);
    else if (s == TenantStatus::MaxLevelNotExpired)
        SetText(G<engine::Text>(kHave +
                                "@_rectMaxLevelNotExpiredRoot/@_btnMaxLevelNotExpiredRenew/@_txtMaxLevelNotExpired"),
                left);
}

void GameManagerTenantItem::OnCanLevelUp() {
    if (!_devZoneModel)
        return;
    // The animation plays only if at least one level was really applied. The reload happens either
    // way, so the button and the progress bar match the tenant's state afterwards.
    if (svc().ApplyTenantLevelUps(_devZoneModel->Zone.Id) > 0)
        svc().FlyLevelFrame(&transform());
    Reload();
}

// Opens the experience card page, unless a level-up is waiting. In that case a hint asks for it to
// be collected first, and no page opens.
void GameManagerTenantItem::OnUseTenantExpCard() {
    if (!_devZoneModel || !_devZoneModel->Zone.IsSignTalent || !_devZoneModel->Tenant)
        return;
    if (_devZoneModel->Tenant->CanLevelUp) {
        IHintToastView::Info info;
        info.Description = GetText("Exp_Card_Tips_Collect_Heart");
        // The id is derived from the text, so repeated clicks produce the same id for the same
        // message during a run. The cast cuts the hash down to 32 bits.
        info.MessageId = static_cast<std::int32_t>(std::hash<std::string>{}(info.Description));
        GameMessageManager::AddHintToast(info);
        return;
    }
    svc().OpenTenantPage(UIPageId::TenantExpOperatePage, _devZoneModel->Zone.Id);
}

void GameManagerTenantItem::describe(engine::data::Describe<GameManagerTenantItem> &d) {
    d.base<engine::GridCell>();
}

} // namespace AppLogic::UI
