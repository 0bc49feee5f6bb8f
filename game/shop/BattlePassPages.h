#pragma once
// The battle pass's pages: the pass page (one row per level with its free and premium reward, the level, the
// bar, the time left, the buy button, the super-reward bubble and the star boost button), its rows and reward
// buttons, the premium purchase page with its reward list, the poster and the star pick-up page.
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/ui/RecyclingGrid.h"
#include "game/shop/BattlePassEvents.h"
#include "game/shop/PassPageServices.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/ShopItemType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GameItem;
}
namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine

namespace AppLogic {

class BattlePassManager;
class CommonBtnPurchaseIap;
struct BattlePassLevelModel;
struct BattlePassRewardModel;
struct PremiumGameItemReward;
class BattlePassPage;

// The sprite folder of a season's art: ".../BattlePass/<id>/".
std::string BattlePassSeasonPrefix(int seasonId);
// The season's title key: "Season_Pass_Title_" and the id in two digits or more.
std::string BattlePassSeasonTitleKey(int seasonId);
// The first reached row with a reward still to claim (premium only once bought), else the current level's row.
int BattlePassFirstUnclaimedRow(const BattlePassManager &pass);
// The bubble hides once the last row in view reaches the season's last super-reward row.
bool BattlePassBubbleShown(const std::vector<BattlePassLevelModel *> &rows, int lastIndex);
// What the tenant showcase and a tenant reward show of a buff: none for a tenant without one.
struct BattlePassTenantBuff {
    std::string icon, desc;
    int quality = 0;
};
std::optional<BattlePassTenantBuff> BattlePassTenantBuffOf(int tenantId);

class BattlePassRewardBtn final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bg, reward_bg, rewardIcon, tenantIcon;
    engine::Ref<engine::GameObject> tenant_bg, lockedMark, collectedMark, getIcon, glow, special_BG, luckyDropIcon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> rewardValueText;

    void awake() override;
    void Init(BattlePassRewardModel *model, BattlePassRewardType type, BattlePassPage *page);
    void SetData(bool isLockedByBattlePassLevel);
    void UpdateData();
    void RefreshSeasonSprite(BattlePassRewardType type);
    void OnBtnClick();
    void OnClickItemDetail();
    bool PlayClaimEffect(BattlePassRewardModel *model);
    BattlePassRewardModel *Model() const { return _battlePassReward; }
    static void describe(engine::data::Describe<BattlePassRewardBtn> &d);

private:
    BattlePassRewardModel *_battlePassReward = nullptr;
    BattlePassRewardType _rewardType = BattlePassRewardType::Free;
    BattlePassPage *_fatherPage = nullptr;
    ShopItemType _shopItemType = ShopItemType::Currency;
    std::shared_ptr<const cfg::Hearthold::GameItem> gameItem;
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;
};

class BattlePassRewardArea final : public engine::GridCell {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> lockedMask, unlockedMark, black_mask, reach_current_level;
    engine::Ref<BattlePassRewardBtn> rewardBtn_free, rewardBtn_premium;

    void Init(BattlePassLevelModel &level, BattlePassPage *page);
    void SetData(bool isLockedByBattlePassLevel, bool isExactlyReachLevel);
    void onEnable() override;
    void onDisable() override;
    std::string cellType() const override { return "BattlePassRewardArea"; }
    int drawPriority() const override { return dataIndex; }
    static void describe(engine::data::Describe<BattlePassRewardArea> &d);

private:
    Nerith::Framework::SubscriptionToken onBattlePassRewardClaimedToken;
};

class BattlePassPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::RecyclingGrid> battlePassRewardAreaContainer;
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Button> closeBtn, BuyBtn, season_txt, _btnBG_Star, super_reward_bg;
    engine::Ref<engine::Text> buy_premium_txt, timeLeftText, levelText, upgradeProgressText, TextBattlePassTitle,
        globalLevel_txt, super_reward_level, rewardContent, rewardContent_free, _txtBuff1Desc, _txtBuff2Desc;
    engine::Ref<engine::Slider> upgradeProgressBarSlider;
    engine::Ref<engine::Image> top_bg, bottom_bg, rewardIcon, rewardIcon_free, _imgPremium_BG, _imgFree_BG,
        _imgBuffRoot1, _imgBuffRoot2, _imgBuff1Icon, _imgBuff2Icon;
    engine::Ref<engine::GameObject> redPoint, _rectBottomBubble, luckyDropIcon, luckyDropIcon_free;
    engine::Ref<engine::RectTransform> rectCurrencyEffectTargetCash, rectCurrencyEffectTargetDiamond,
        rectCurrencyEffectTargetGold;

    int JumpIndex = 0;
    int lastIndex = 0;
    bool isAutoScroll = false;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override;
    void update() override;

    void Init();
    void SetData(bool resetPosition);
    void RefreshBuyBtn();
    void RefreshGlobalLevel();
    void LoadSeasonPhoto();
    void CheckOpenTipPage();
    void RedirectToTargetBattlePassReward();
    void JumpToExtraReward(int index, int startIndex);
    void OnScroll(int needJumpIndex);
    void RefreshBottomExtraReward(BattlePassLevelModel &level, int i);
    void OnPremiumBtnClick();
    void OnCloseBtnClick();
    void PickStar();
    void StartStarBuff();
    // Where a granted currency flies: none for the fly effect's own end point.
    engine::Transform *FlyTarget(cfg::Hearthold::GameCurrencyType type) const;
    const std::vector<BattlePassLevelModel *> &Rows() const { return _battlePassLevelsData; }
    // The row of a level that is in view, else none.
    BattlePassRewardArea *RowInView(int dataIndex) const;

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_battlePassLevelsData.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellProperty; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return rowTemplate; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;
    static void describe(engine::data::Describe<BattlePassPage> &d);

private:
    // The season's rows when the page opened (the manager's own models, which claims mark).
    std::vector<BattlePassLevelModel *> _battlePassLevelsData;
    engine::CellSize _cellProperty;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
    int jumpTarget_ = 0;
    float jumpLeft_ = 0;
};

// One entry of the purchase page's reward list.
class BattlePasRewardShowItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> rewardIcon, TenantIcon;
    engine::Ref<engine::GameObject> TenantIconRoot, special_bg, drop_star;
    engine::Ref<engine::Text> tenant_name, num;
    engine::Ref<engine::Button> button;

    void awake() override;
    void SetData(const cfg::Hearthold::GameCurrencyNum &reward);
    void SetData(const PremiumGameItemReward &reward);
    void OnClick();
    static void describe(engine::data::Describe<BattlePasRewardShowItem> &d);

private:
    ShopItemType _shopItemType = ShopItemType::Currency;
    std::shared_ptr<const cfg::Hearthold::GameItem> gameItem;
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;
};

class BattlePassPurchasePage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose_bg;
    engine::Ref<engine::RectTransform> _rectRewardShow_root;
    engine::Ref<engine::GameObject> _rectseason1, _rectseason2, itemTemplate;
    engine::Ref<CommonBtnPurchaseIap> commonBtnPurchaseIap;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override;
    void LoadSeasonPhoto();
    void InitData();
    void purchase();
    void Close();
    const std::vector<engine::Ref<BattlePasRewardShowItem>> &Items() const { return items_; }
    static void describe(engine::data::Describe<BattlePassPurchasePage> &d);

private:
    std::vector<engine::Ref<BattlePasRewardShowItem>> items_, pool_;
    Nerith::Framework::SubscriptionToken OnCurrBattlePassChangeToken;
};

class BattlePassPosterPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> close_btn, buy_btn;
    engine::Ref<engine::Text> price_txt;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override { return false; }
    void InitPrice();
    void OnBuyClick();
    void OnCloseButtonClick();
    static void describe(engine::data::Describe<BattlePassPosterPage> &d);
};

class PickupStarPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> close, watch;

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void OnWatch();
    void OnCloseBtnClick();
    static void describe(engine::data::Describe<PickupStarPage> &d);
};

// What a successful premium purchase does on the page that started it.
void BattlePassPremiumBought(Nerith::LightWeightUI::UIPageId page);

} // namespace AppLogic
