#pragma once
// The preview of the luck-drop pools: one section per box with its stars and one entry per reward of the box's
// pool, each with its chance of the draw the player gets now, its level lock and, for card packs and pet draws,
// a button to their own odds.
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/scene/Component.h"
#include "engine/ui/RecyclingGrid.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/CurrencySpritePair.h"
#include "game/ui/widgets/ShopItemType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class CommonRewardInfo;
class Condition_GlobalPlayerLevel;
class GameItem;
class LuckDropConfig;
class LuckDropRewardPoolConfig;
} // namespace cfg::Hearthold
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace AppLogic {

struct LuckDropRewardPreviewModel {
    bool IsTitle = false;
    cfg::Hearthold::LuckDropType LuckDropType{};
    const cfg::Hearthold::LuckDropRewardPoolConfig *LuckDropRewardPoolConfig = nullptr;
    // The weight of the rows the player can draw now: locked rows have no chance.
    int TotalWeight = 0;
};

// Whether a pool row can be drawn now, and a pool's weight of the draw the player gets.
bool LuckDropRowUnlocked(const cfg::Hearthold::LuckDropRewardPoolConfig &row);
int LuckDropDrawableWeight(const std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> &rows);
// The row's first player-level lock when it does not hold now, else null.
const cfg::Hearthold::Condition_GlobalPlayerLevel *UnmetLevelLock(const cfg::Hearthold::LuckDropRewardPoolConfig &row);
// Card packs and pet draws have odds pages of their own.
bool HasOdds(const cfg::Hearthold::CommonRewardInfo &reward);
void OpenLuckDropRewardOdds(const LuckDropRewardPreviewModel &model);
// "25.000%": the row's share of the drawable weight, "0.000%" for a locked row or a pool of weight 0.
std::string LuckDropChanceText(const LuckDropRewardPreviewModel &model);

class PetCachaNewSmllItem final : public engine::Behaviour {
public:
    std::vector<CurrencySpritePair> currencySprites;

    void awake() override;
    void SetData(const LuckDropRewardPreviewModel &model);
    void SetData(const cfg::Hearthold::GameCurrencyNum &reward);
    void SetData(const std::shared_ptr<const cfg::Hearthold::GameItem> &rewardInfo);
    engine::Sprite *GetSprite(cfg::Hearthold::GameCurrencyType type) const;
    void OnClick();
    void OnClickPrevew();

    engine::GameObject *_rectConditionRoot();
    engine::Text *_txtPlayerLevel();
    engine::Button *_btnRewordBgClcik();
    engine::Button *_btnPrevew();
    engine::Text *_txtWeightText();
    engine::Image *rewardIcon();
    engine::Text *num();

    static void describe(engine::data::Describe<PetCachaNewSmllItem> &d);

private:
    struct Found;
    std::shared_ptr<Found> found_;
    Found &found();
    ShopItemType _shopItemType = ShopItemType::Currency;
    std::shared_ptr<const cfg::Hearthold::GameItem> gameItem;
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;
    LuckDropRewardPreviewModel _luckDropRewardPreviewModel;
};

class PetGachaPreviewNewItem final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> _starList;
    std::vector<engine::Ref<PetCachaNewSmllItem>> PetCachaNewSmllItemList;
    engine::Ref<engine::RectTransform> itemRoot;

    void SetData(const cfg::Hearthold::LuckDropConfig &box,
                 const std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> &rows);
    const std::vector<LuckDropRewardPreviewModel> &Models() const { return _models; }

    static void describe(engine::data::Describe<PetGachaPreviewNewItem> &d);

private:
    std::vector<LuckDropRewardPreviewModel> _models;
};

class ShopLuckDropRewardPreviewNewPage final : public Nerith::LightWeightUI::UIPage {
public:
    std::vector<engine::Ref<PetGachaPreviewNewItem>> PetGachaPreviewNewItemList;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RectTransform> itemRoot;

    ShopLuckDropRewardPreviewNewPage() { LayerName = "Popup"; }
    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void OnBtnClose();
    // Fills every section from the tables as they are now.
    void Refresh();

    static void describe(engine::data::Describe<ShopLuckDropRewardPreviewNewPage> &d);
};

// The second form of the preview: every box and every reward of its pool in one virtualised grid, a heading
// with the box's stars before the rewards of each box.
class PetCachaRewardShowTitleItem final : public engine::GridCell {
public:
    std::vector<engine::Ref<engine::GameObject>> _starList;
    void SetData(const LuckDropRewardPreviewModel &model);
    std::string cellType() const override { return "PetCachaRewardShowTitleItem"; }
    static void describe(engine::data::Describe<PetCachaRewardShowTitleItem> &d);
};

class PetCachaRewardShowItem final : public engine::GridCell {
public:
    void awake() override;
    void SetData(const LuckDropRewardPreviewModel &model);
    void SetData(const cfg::Hearthold::GameCurrencyNum &reward);
    void SetData(const std::shared_ptr<const cfg::Hearthold::GameItem> &rewardInfo);
    void OnClick();
    void OnClickPrevew();
    std::string cellType() const override { return "PetCachaRewardShowItem"; }

    engine::GameObject *_rectConditionRoot();
    engine::Text *_txtPlayerLevel();
    engine::Image *rewardIcon();
    engine::Text *num();
    engine::Button *_btnPrevew();
    engine::Text *_txtWeightText();

    static void describe(engine::data::Describe<PetCachaRewardShowItem> &d);

private:
    struct Found;
    std::shared_ptr<Found> found_;
    Found &found();
    ShopItemType _shopItemType = ShopItemType::Currency;
    std::shared_ptr<const cfg::Hearthold::GameItem> gameItem;
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;
    LuckDropRewardPreviewModel _luckDropRewardPreviewModel;
};

class ShopLuckDropRewardPreviewPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RecyclingGrid> mainScroller;
    engine::Ref<engine::GameObject> rewardCellTemplate, titleCellTemplate;
    engine::CellSize CellProperties, CellTitleProperties;

    ShopLuckDropRewardPreviewPage() { LayerName = "Popup"; }
    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void OnBtnClose();
    // Rebuilds the rows from the tables as they are now.
    void Refresh();
    const std::vector<LuckDropRewardPreviewModel> &Models() const { return _models; }
    // A heading per box, then one row per reward of its pool in table order; a box without a pool keeps its
    // heading alone, with a warning.
    static std::vector<LuckDropRewardPreviewModel>
    BuildModels(const std::vector<const cfg::Hearthold::LuckDropConfig *> &boxes,
                const std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> &rows);

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_models.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int dataIndex) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int dataIndex) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    static void describe(engine::data::Describe<ShopLuckDropRewardPreviewPage> &d);

private:
    std::vector<LuckDropRewardPreviewModel> _models;
};

} // namespace AppLogic
