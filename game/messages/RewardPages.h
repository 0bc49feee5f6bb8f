#pragma once
// The pages that show what the player has just received: one reward at a time, large (54), and a grid of
// currency cells with one confirm button (50). The rewards are granted before; these pages only show them.
#include "game/messages/MessagePages.h"
#include "game/messages/MessageViewServices.h"
#include "game/ui/framework/UIPage.h"

#include "engine/ui/RecyclingGrid.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

// SingleRewardDialogPage (54).
class SingleRewardDialogPage final : public Nerith::LightWeightUI::UIPage, public ISingleRewardDialogPage {
public:
    static constexpr const char *kTenantExpSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Shop/免广告经理buff.png";
    static constexpr const char *kStarDailySprite =
        "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/每日收益.png";
    static constexpr const char *kWealthLine = "{0}  <b><color=#49AA14>+ {1} </color></b>";
    static constexpr const char *kBuffIconFolder = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/";

    void Init(const cfg::Hearthold::GameCurrencyNum &currency, std::function<void()> onGetButtonClick) override;
    // Shows the first currency of the batch; without one the amount stays as it was.
    void Init(const RewardsDisplayData &rewards, std::function<void()> onGetButtonClick) override;
    void Init(const cfg::Hearthold::GameItem &item, std::function<void()> onGetButtonClick) override;
    void UpdateUI();
    // Runs the callback, closes the page, then plays the click.
    void OnCloseBtnPressed();
    const cfg::Hearthold::GameCurrencyNum &CurrencyInfo() const { return _currencyInfo; }

    // Any object of the page by its field name (the object "@" + name below the page, found once); null when
    // the template lacks it.
    engine::GameObject *Object(const std::string &name);
    template <class T> T *Widget(const std::string &name) {
        auto *go = Object(name);
        return go ? go->getComponent<T>() : nullptr;
    }

    void OnCreate() override;
    // The back key closes like the button.
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<SingleRewardDialogPage> &d);

private:
    void CurrencyLayout();
    void SetActive(const std::string &name, bool active);
    void ShowTenantBuff(const MessageViewServices::TenantLook &tenant);
    std::function<void()> _onGetButtonClickCallback;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> objects_;
    cfg::Hearthold::GameCurrencyNum _currencyInfo{};
};

class RewardsDialogPageCell;

// RewardsDialogPage (50) and its grid of currency cells.
class RewardsDialogPage final : public Nerith::LightWeightUI::UIPage {
public:
    struct RewardItemModel {
        virtual ~RewardItemModel() = default;
        engine::Ref<engine::GameObject> Template;
        engine::CellSize CellSizeData;
    };
    struct RewardCurrencyModel final : RewardItemModel {
        cfg::Hearthold::GameCurrencyNum Data{};
    };
    struct RewardGameItemModel final : RewardItemModel {};

    void Init(const RewardsDisplayData &rewards, std::function<void()> onGetButtonClick);
    void OnGetButtonClick();
    class RewardsDialogPageGrid *ItemOrCurrencyScroller();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<RewardsDialogPage> &d);

private:
    std::function<void()> _onGetButtonClickCallback;
};

class RewardsDialogPageGrid final : public engine::Behaviour, public engine::GridSource {
public:
    void RebuildData(const RewardsDisplayData &rewards);
    int ItemModelCount() const { return static_cast<int>(_itemModels.size()); }
    const std::vector<RewardsDialogPage::RewardItemModel *> &ItemModels() const { return _itemModels; }
    engine::RecyclingGrid *MainScroller();

    int cellCount(engine::RecyclingGrid &) override { return ItemModelCount(); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int index) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int index) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;
    void SetViewPortState(bool) {}

    ~RewardsDialogPageGrid() override;
    void awake() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<RewardsDialogPageGrid> &d);

    engine::Ref<engine::GameObject> CurrencyCellTemplate;

private:
    void ReturnModels();
    std::vector<RewardsDialogPage::RewardItemModel *> _itemModels;
    engine::CellSize _cellSizeCurrencyItem;
};

class RewardsDialogPageCell : public engine::GridCell {
public:
    virtual void SetData(const RewardsDialogPage::RewardItemModel *model) = 0;
    static void describe(engine::data::Describe<RewardsDialogPageCell> &d);
};

class RewardsDialogPageCell_Currency final : public RewardsDialogPageCell {
public:
    std::string cellType() const override { return "Currency"; }
    // A currency model only; anything else changes nothing.
    void SetData(const RewardsDialogPage::RewardItemModel *model) override;
    engine::Image *ImgCurrencyIcon();
    engine::Text *TextValue();
    static void describe(engine::data::Describe<RewardsDialogPageCell_Currency> &d);

private:
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Text> value_;
};

void RegisterRewardPageTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
