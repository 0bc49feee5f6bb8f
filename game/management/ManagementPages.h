/*
 * Declares the pages, tab contents and cells of the management panel, the story event and the
 * income statistics, which reach the game through svc(). List classes act as the source of a
 * recycling grid: the grid asks them for count, size and template, then has them fill a cell. A
 * list's vector must therefore be refreshed before the grid is laid out. Cells hold copies of
 * zones or level ids, so what they show is a snapshot until they are filled again. Widgets come
 * from described references or from path lookups below the object's own transform.
 */
#pragma once
// The management panel (its page, the four tab contents and their cells), the story event's page with the
// shared reward cell, and the income statistics pages. Widgets are found below their object by path on first
// use and kept (found again when the kept one was destroyed).
#include "cfg/Enums.h"
#include "cfg/Fwd.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RecyclingGrid.h"
#include "game/framework/events/Event.h"
#include "game/management/GameManager.h"
#include "game/management/ManagementPageServices.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
namespace engine::data {
template <class T> class Describe;
}
namespace Hearthold {
class RedDotNode;
}
namespace AppLogic {
class UITab;
class UITabGroup;
} // namespace AppLogic

namespace AppLogic::UI {

using AppLogic::GameManagerDevZoneType;
// GameManagerPage starts at None, which stands for no tab chosen yet.
enum class GameManagerTabType : std::int32_t { None = 0, Gold = 1, Build = 2, Tenant = 3, Pet = 4 };
// The values equal the level numbers, which are not level ids: number 1 belongs to id 101, and the
// services convert between the two.
enum class GameManagerLevelType : std::int32_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4 };
// GetTenantStatus reduces a room to exactly one of these, so where several conditions hold, such
// as an expired lease at maximum level, one of them has to win.
enum class TenantStatus : std::int32_t {
    Upgrading = 0,
    Expired = 1,
    MaxLevelNotExpired = 2,
    NotMaxLevelNotExpired = 3,
    RoomReqProtestTrouble = 4
};

// Finds widgets below an object by path once and keeps them.
class PathWidgets {
public:
    // Can return null, and callers have to test for it, as Get does.
    engine::GameObject *Obj(engine::Transform &root, const std::string &path);
    // The object is kept but the component is not: getComponent runs on each call, so a component
    // replaced on the same object is picked up. Null means that either the object or the component
    // is missing.
    template <class T> T *Get(engine::Transform &root, const std::string &path) {
        auto *go = Obj(root, path);
        return go ? go->getComponent<T>() : nullptr;
    }

private:
    // The key is the path alone, without the root, so one PathWidgets must serve a single root
    // object; with two roots, equal paths would collide. This is why each cell and page has an
    // instance of its own.
    std::map<std::string, engine::Ref<engine::GameObject>> cache_;
};

// Asks Get() on each call instead of keeping a reference, so services installed later take effect
// at the next call.
inline ManagementPageServices &svc() {
    return ManagementPageServices::Get();
}
// The statistics pages call it first in their click and back handlers, ahead of any check that may
// refuse, so a refused press clicks too.
void PlayClick();
// The general number format: no trailing zeros.
std::string GeneralNumber(double v);
// Call sites pass G results straight in, and these are null when the path or the component is
// missing.
void SetText(engine::Text *text, const std::string &value);
// Works on a whole object, so callers that hide a button pass its gameObject and not the
// component.
void SetActive(engine::GameObject *go, bool on);
// "+{0}/{1}s" with the amount through FormatDiamond and the settlement period.
std::string IncomeLine(std::int64_t amount);
// The level progress text: the max text at 100 %, else "F2" and "%".
std::string ProgressText(float p);
// The i-th active cell of a reset list fades and slides in 0.06 s after the one before.
void AnimateListEntry(engine::RecyclingGrid &grid);

// ---- Story event ----------------------------------------------------------------------------------------------

class ZevedizAdozRewardCell final : public engine::Behaviour {
public:
    void SetData(const cfg::Hearthold::CommonRewardInfo &info);
    void OnRewardClick();
    // Null before a reward has been set.
    const cfg::Hearthold::CommonRewardInfo *Shown() const { return _commonRewardInfo; }
    // The text the cell shows as its value (tests and the page's report).
    std::string ValueText();

    void awake() override;
    static void describe(engine::data::Describe<ZevedizAdozRewardCell> &d);

private:
    // W gives an object and G a component, both searched below this object's own transform, so
    // paths are relative to the cell. The classes below repeat these helpers.
    engine::GameObject *W(const std::string &path) { return widgets_.Obj(transform(), path); }
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    void SetSprite(const std::string &path, const std::string &address, bool nativeSize = false);
    // A plain pointer that owns nothing: the holder of the reward info has to keep it alive for as
    // long as the cell can show it or be clicked.
    const cfg::Hearthold::CommonRewardInfo *_commonRewardInfo = nullptr;
    PathWidgets widgets_;
};

class ZevedizAdozPage final : public Nerith::LightWeightUI::UIPage {
public:
    std::vector<engine::Ref<ZevedizAdozRewardCell>> rewardCells;
    engine::Ref<ZevedizAdozRewardCell> TenantReward;

    void OnCreate() override;
    void OnOpenBefore() override;
    // The back key goes through the close button's handler, so a change to closing holds for both.
    bool OnMobileNativeBackEvent() override {
        OnBtnCloseClick();
        return false;
    }
    void OnGotoClick();
    void OnTakeReward();
    void OnBtnCloseClick();
    // "story page: task 0/1, go" or "task 1/1, take".
    std::string StatusLine();
    static void describe(engine::data::Describe<ZevedizAdozPage> &d);

private:
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    PathWidgets widgets_;
    // Shared ownership keeps this reward info alive while the page holds it, which matters because
    // a reward cell stores only a bare pointer.
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> _tenantReward;
};

// ---- Management panel: building tab ---------------------------------------------------------------------------

class GameManagerBuildItem final : public engine::GridCell {
public:
    engine::Ref<engine::Image> _imgBuildProcess;
    void SetData(const ZoneCard &zone, GameManagerDevZoneType type);
    void RefreshPanel();
    void OnClickGoto();
    void OnClickApartmentStarLevel();
    void OnClick_Close();
    const std::optional<ZoneCard> &Zone() const { return _devZoneModel; }

    std::string cellType() const override { return "GameManagerBuildItem"; }
    void awake() override;
    static void describe(engine::data::Describe<GameManagerBuildItem> &d);

private:
    engine::GameObject *W(const std::string &path) { return widgets_.Obj(transform(), path); }
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    GameManagerDevZoneType _gameManagerDevZoneType = GameManagerDevZoneType::Room;
    // A copy held by value, so it does not follow the sim: new figures appear only after the field
    // is assigned again. Empty before the first zone is set.
    std::optional<ZoneCard> _devZoneModel;
    PathWidgets widgets_;
};

// A list of a level's zones in a recycling grid, filled by one cell class.
class ManagementZoneList : public engine::Behaviour, public engine::GridSource {
public:
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::RecyclingGrid> SimObjectGrid;

    const std::vector<ZoneCard> &Zones() const { return _devZoneModels; }
    // The count is taken from _devZoneModels as it stands, so a change of the vector needs a
    // Relayout after it, or the grid goes on with the old count.
    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_devZoneModels.size()); }
    // One size serves all cells; the index is ignored.
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellProperties; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return CellTemplate; }
    // The building, pet and tenant lists do not override this, so a change here reaches all three.
    void awake() override;

protected:
    void Relayout(bool resetPosition);
    std::vector<ZoneCard> _devZoneModels;
    engine::CellSize _cellProperties;
};

class GameManagerBuildContent final : public ManagementZoneList {
public:
    void RefreshScroller(int levelId, GameManagerDevZoneType type, bool resetPosition);
    // Whether a zone belongs to a sub-tab.
    static bool Lists(const ManagedZone &zone, GameManagerDevZoneType type);
    // The base class supplies count, size and template; a derived list adds the fill for its own
    // cell class.
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
    static void describe(engine::data::Describe<GameManagerBuildContent> &d);

private:
    // A cell's SetData takes the type as well as the zone, while fillCell receives just an index,
    // so the list has to remember the type.
    GameManagerDevZoneType _gameManagerDevZoneType = GameManagerDevZoneType::Room;
};

// ---- Management panel: income tab -----------------------------------------------------------------------------

class GameManagerGoldTabItem final : public engine::Behaviour {
public:
    engine::Ref<AppLogic::UITab> _uiTab;
    void SetData(const cfg::Hearthold::GameManagerBuffSheet &row);
    static void describe(engine::data::Describe<GameManagerGoldTabItem> &d);

private:
    PathWidgets widgets_;
};

class GameManagerGoldItem final : public engine::GridCell {
public:
    void SetData(cfg::Hearthold::TenantBuffType type);
    // Static, so it reads no cell state and can be called without a cell.
    static std::string GetBuffDesc(cfg::Hearthold::TenantBuffType type, int value, const char *colorstring);
    void OnTipClick();
    std::string cellType() const override { return "GameManagerGoldItem"; }
    void awake() override;
    static void describe(engine::data::Describe<GameManagerGoldItem> &d);

private:
    cfg::Hearthold::TenantBuffType _tenantBuffTypes{};
    PathWidgets widgets_;
};

class GameManagerInComeItem final : public engine::GridCell {
public:
    void SetData(cfg::Hearthold::IncomeType type);
    // This string differs from the class name, unlike those of the other cells here, so a search
    // or match by cell type has to use GameManagerIncomeCell.
    std::string cellType() const override { return "GameManagerIncomeCell"; }
    static void describe(engine::data::Describe<GameManagerInComeItem> &d);

private:
    PathWidgets widgets_;
};

class GameManagerIncomeRootItem final : public engine::Behaviour, public engine::GridSource {
public:
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::RecyclingGrid> SimObjectGrid;
    void RefreshContent();
    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_incomeTypeList.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellProperties; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return CellTemplate; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
    void awake() override;
    static void describe(engine::data::Describe<GameManagerIncomeRootItem> &d);

private:
    // Its length is the cell count, so it has to be filled before the grid is laid out.
    std::vector<cfg::Hearthold::IncomeType> _incomeTypeList;
    engine::CellSize _cellProperties;
};

class GameManagerGoldContentItem final : public engine::Behaviour, public engine::GridSource {
public:
    engine::Ref<GameManagerGoldTabItem> _gameManagerGoldTabItem;
    engine::Ref<AppLogic::UITabGroup> _UITabGroup;
    // The member has the same name as its type. The UI:: qualifier is what keeps the type
    // reachable, as the plain name means the member inside this class.
    engine::Ref<UI::GameManagerIncomeRootItem> GameManagerIncomeRootItem;
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::RecyclingGrid> SimObjectGrid;
    // An ordered map, so a walk over the tabs goes by ascending key and not by order of creation.
    std::map<int, engine::Ref<GameManagerGoldTabItem>> sheetDict;

    void RefreshPanel();
    void RefreshContent(int id);
    int ShownSheet() const { return _shownSheet; }
    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_tenantBuffTypesList.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellProperties; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return CellTemplate; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
    void awake() override;
    static void describe(engine::data::Describe<GameManagerGoldContentItem> &d);

private:
    // The income types below a sheet live in GameManagerIncomeRootItem with a grid of their own;
    // this list feeds only the buff grid of this class.
    std::vector<cfg::Hearthold::TenantBuffType> _tenantBuffTypesList;
    engine::CellSize _cellProperties;
    // 0 before any sheet was shown, so ShownSheet() can be asked at any time.
    int _shownSheet = 0;
    PathWidgets widgets_;
};

// ---- Management panel: pet and tenant tabs --------------------------------------------------------------------

class GameManagerPetItem final : public engine::GridCell {
public:
    void SetData(const ZoneCard &room);
    void UpdatePetUI();
    // Returns a bare pointer, so the text must outlive the call, as a string literal does.
    static const char *RaritySprite(cfg::Hearthold::PetRarityType rarity);
    std::string cellType() const override { return "GameManagerPetItem"; }
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<GameManagerPetItem> &d);

private:
    void OpenPetSelect();
    engine::GameObject *W(const std::string &path) { return widgets_.Obj(transform(), path); }
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    std::optional<ZoneCard> _refDevZoneModel;
    // OnPetCellEvents answers one handler with a list of tokens, so the cell keeps a vector and
    // not a single token.
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
    PathWidgets widgets_;
};

// The built rooms of a level, one cell each (the pet and tenant tabs).
template <class Item> class BuiltRoomList : public ManagementZoneList {
public:
    // Has no type parameter, unlike the building list's RefreshScroller: these tabs show built
    // rooms and have no sub-tabs to filter by.
    void RefreshScroller(int levelId, bool resetPosition);
    // Both classes used as Item have a SetData that takes a ZoneCard, which lets one fill serve
    // the two tabs.
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
};

class GameManagerPetContent final : public BuiltRoomList<GameManagerPetItem> {
public:
    static void describe(engine::data::Describe<GameManagerPetContent> &d);
};

class GameManagerTenantItem final : public engine::GridCell {
public:
    void SetData(const ZoneCard &room);
    void RefreshPanel();
    // Static and fed with a ZoneCard, so a status can be worked out for a room that no cell is
    // showing.
    static TenantStatus GetTenantStatus(const ZoneCard &room);
    void RefreshUpTenantExpBtn();
    void UpdateTimeCount();
    std::string cellType() const override { return "GameManagerTenantItem"; }
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<GameManagerTenantItem> &d);

private:
    void Reload();
    void OnCanLevelUp();
    void OnUseTenantExpCard();
    engine::GameObject *W(const std::string &path) { return widgets_.Obj(transform(), path); }
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    std::optional<ZoneCard> _devZoneModel;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
    PathWidgets widgets_;
};

class GameManagerTenantContent final : public BuiltRoomList<GameManagerTenantItem> {
public:
    static void describe(engine::data::Describe<GameManagerTenantContent> &d);
};

// ---- Management panel ----------------------------------------------------------------------------------------

class GameManagerPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<GameManagerGoldContentItem> _gameManagerGoldContentItem;
    engine::Ref<GameManagerBuildContent> gameManagerBuildContent;
    engine::Ref<GameManagerTenantContent> gameManagerTenantContent;
    engine::Ref<GameManagerPetContent> gameManagerPetContent;
    engine::Ref<engine::Image> _imgLevelProgress;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override {
        OnBtnClose();
        return false;
    }
    void onEnable() override;
    void onDisable() override;

    void RefreshPanel();
    void RefreshRedPoint();
    void RefreshGoldPanel();
    int GetLevelId() const;
    // Takes a level number such as 1, not an id such as 101. LevelNumber in the services converts,
    // and gives 0 for an id that names no level.
    static GameManagerLevelType GetCurrentLevel(int targetLevelNumber);
    void SwitchTabPanel(GameManagerTabType type);
    void SwitchLevelTabPanel(GameManagerLevelType levelType);
    void SwitchDevZoneTabPanel(GameManagerDevZoneType type);
    void OnGoldTabCClick();
    void OnBuildTabClick();
    void OnTenantTabClick();
    void OnPetTabClick();
    void OnLevelTabClick(GameManagerLevelType level);
    void OnDevZoneTypeTabClick(GameManagerDevZoneType type);
    void OnBtnOneLevelUp();
    // The confirmation's confirm action.
    void ConfirmOneLevelUp();
    void OnBtnClose();
    // The parameters match the handler that OnPetSign takes: the pet's name first, then the
    // zone's. Both are strings, so the compiler would not notice a swap.
    void OnPetSignEvent(const std::string &petName, const std::string &zoneName);
    void OnRedDotDefineGameManagerEntry(Hearthold::RedDotNode &);

    GameManagerTabType Tab() const { return _gameManagerTabType; }
    GameManagerLevelType Level() const { return _gameManagerLevelType; }
    GameManagerDevZoneType SubTab() const { return _gameManagerDevZoneType; }
    // "management page: Build level 1 (101) sub Room, cells 2".
    std::string StatusLine() const;
    static void describe(engine::data::Describe<GameManagerPage> &d);

private:
    engine::GameObject *W(const std::string &path) { return widgets_.Obj(transform(), path); }
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    AppLogic::UITab *LevelTab(int n);
    AppLogic::UITab *MainTab(GameManagerTabType type);
    AppLogic::UITab *SubTabWidget(GameManagerDevZoneType type);
    void SetDot(const std::string &path, const std::string &node);
    void RefreshBuildHeader(int levelId);

    // Level and sub-tab start on real choices, while the main tab below starts at None, which
    // equals no real tab, so the first switch cannot look like a repeat.
    GameManagerLevelType _gameManagerLevelType = GameManagerLevelType::Level1;
    GameManagerTabType _gameManagerTabType = GameManagerTabType::None;
    GameManagerDevZoneType _gameManagerDevZoneType = GameManagerDevZoneType::Room;
    Nerith::Framework::SubscriptionToken _onPetSignEventToken;
    bool _dotCallback = false;
    PathWidgets widgets_;
};

// ---- Income statistics ---------------------------------------------------------------------------------------

class IncomeStatisticsLevelItem final : public engine::GridCell {
public:
    engine::Ref<engine::Button> _btnGoTo;
    engine::Ref<engine::Text> _nameText, _fillText_NotHere, _fillText_Here, _textTotalIncome;
    engine::Ref<engine::Image> _iconImage;
    // Widgets with Here show for the level the player is in, those with NotHere for the others;
    // _urHear, _BGHear and _BGNotHear follow the same split. UpdateUI shows one side and hides the
    // other. _lowRankObj is hidden on each fill.
    engine::Ref<engine::GameObject> _fillObj_NotHere, _fillObj_Here, _urHear, _BGHear, _BGNotHear, _lowRankObj;
    // Held as RectTransforms because progress is shown by width. The shared full size comes from
    // _fillImage_NotHere alone, and _fillImage_Here is scaled to it as well.
    engine::Ref<engine::RectTransform> _fillImage_NotHere, _fillImage_Here;

    void UpdateUI(int levelID);
    void OnGoToPressed();
    int LevelId() const { return _levelId; }
    std::string cellType() const override { return "IncomeStatisticsLevelItem"; }
    void awake() override;
    static void describe(engine::data::Describe<IncomeStatisticsLevelItem> &d);

private:
    // Written by UpdateUI together with _areaState and read by OnGoToPressed. As the state starts
    // at Locked, a press before the first fill ends in the refusal toast.
    int _levelId = 0;
    ManagementAreaState _areaState = ManagementAreaState::Locked;
};

// Declared for a country header of the statistics list; no page makes it yet.
class IncomeStatisticsCountryItem final : public engine::GridCell {
public:
    engine::Ref<engine::Text> _countryNameText;
    engine::Ref<engine::Image> _countryIconImage;
    engine::Ref<engine::RectTransform> _itemContent;
    engine::Ref<engine::GameObject> _levelItemTemplate;
    int _countryDataInfo = 0;
    std::vector<engine::Ref<IncomeStatisticsLevelItem>> _items;
    std::string cellType() const override { return "IncomeStatisticsCountryItem"; }
    static void describe(engine::data::Describe<IncomeStatisticsCountryItem> &d);
};

class IncomeStatisticsPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RecyclingGrid> _incomeStatisticsLevelContainer;
    // LevelItemTemplate serves twice: as the template returned to the grid and as the object whose
    // size OnCreate measures. _pack is the part that the buff pop-up hides.
    engine::Ref<engine::GameObject> LevelItemTemplate, _pack;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void RefreshLevelList();
    void UpdateUI();
    void UpdateIncomeText();
    void SetPackInActive(bool active);
    const std::vector<int> &Levels() const { return _levels; }
    // "income statistics: 101 +N/5s" per listed level.
    std::string StatusLine() const;

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_levels.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellProperty; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return LevelItemTemplate; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
    static void describe(engine::data::Describe<IncomeStatisticsPage> &d);

private:
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    // Taken from TargetCountryId() at each opening, so the list keeps to that country while the
    // page stays open.
    int _currentSelectCountryID = 0;
    std::vector<int> _levels;
    // Keeps its default value if the template or its rectTransform is missing in OnCreate.
    engine::CellSize _cellProperty;
    Nerith::Framework::SubscriptionToken _totalTipUpdateEventToken, _doubleIncomeActiveStateChangeEventToken;
    PathWidgets widgets_;
};

class IncomeStatisticsBuffPopPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose;
    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void update() override;
    void UpdateUI();
    static void describe(engine::data::Describe<IncomeStatisticsBuffPopPage> &d);

private:
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    // Unscaled seconds since the last refresh; goes back to 0 once it passes 1.
    float _timeCount = 0;
    // Kept across openings. The pop-up does not own the statistics page, so each use tests the
    // reference first.
    engine::Ref<IncomeStatisticsPage> _incomePage;
    PathWidgets widgets_;
};

class IncomeStatisticsApartmentPopPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _currentLevelLayer;
    // Progress goes into the fill amount here, not into a width as on the level line, so no full
    // size has to be known.
    engine::Ref<engine::Image> _imgProgress;
    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void update() override;
    void UpdateUI(int levelID);
    void OnMainBtnPressed();
    static void describe(engine::data::Describe<IncomeStatisticsApartmentPopPage> &d);

private:
    template <class T> T *G(const std::string &path) { return widgets_.Get<T>(transform(), path); }
    // 0 means no level: OnCloseBefore puts it back, update() closes a fresh opening that still has
    // it, and the main button does nothing but click while it lasts. A real level can therefore
    // not have the id 0.
    int _levelId = 0;
    // True from OnOpenBefore to the end of the next update(), the one frame in which a missing
    // level is looked for.
    bool _opened = false;
    // Locked until UpdateUI stores the real state; the main button's check reads this copy.
    ManagementAreaState _areaState = ManagementAreaState::Locked;
    PathWidgets widgets_;
};

} // namespace AppLogic::UI
