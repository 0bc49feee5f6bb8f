/*
 * Draws the battle pass screens and turns taps into claims, jumps and purchases, while season
 * state stays in the manager reached through the shared PassPageServices. BattlePassPage gathers
 * pointers to the current season's levels, a recycling grid asks it to fill rows, and a row passes
 * its free and premium halves to two reward buttons. Claims go back to the manager, then the
 * reward is paid out and its effects are shown. Events published on the global bus refresh what is
 * visible. Init must run before SetData, since the grid is filled from the gathered levels.
 */
#include "game/shop/BattlePassPages.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbIAP.h"
#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItem.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/RewardUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/RecordManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ItemTipsPages.h"
#include "game/shop/ShopPageRoads.h"

#include <algorithm>
#include <cstdio>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
using Nerith::LightWeightUI::UIPageId;
using ShopRoads::ClosePage;
using ShopRoads::OpenPage;
using ShopRoads::Show;

// A function-local static, so the callers here share one set of services, built on first use. The
// pass, store and boost hooks in it may be unset, which is why the pages test them before use and
// show or do nothing when one is absent.
PassPageServices &PassPageServices::Installed() {
    static PassPageServices services;
    return services;
}

namespace {

namespace ui = Nerith::Framework::UiUtility;
constexpr const char *kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/";

PassPageServices &svc() { return PassPageServices::Installed(); }
BattlePassManager *pass() { return svc().Pass; }

void setText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
// An empty address leaves the current picture in place instead of clearing it. Callers rely on
// this when a reward or buff has no icon of its own, so a recycled image can keep its earlier
// sprite until something else sets or hides it.
void setSprite(engine::Image *img, const std::string &address) {
    if (img && !address.empty())
        img->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}
// The owner and key together identify the listener on the button, so two bindings made by one
// component need different keys. The stored function usually captures its component, which ties
// the listener's use to that component's life.
void bind(engine::Button *b, engine::Component *owner, const char *key, std::function<void()> f) {
    if (b) b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(f)});
}
engine::GameObject *objOf(engine::Component *c) { return c ? &c->gameObject() : nullptr; }

// Gives null both when the reward holds no item and when the item is of another kind, because
// dynamic_cast of a null pointer yields null. Callers can therefore use the result as the type
// test without looking at Reward first. The pointer is borrowed from the reward model.
template <class T> const T *itemAs(const BattlePassRewardModel &reward) {
    return dynamic_cast<const T *>(reward.Reward.get());
}

// A reward's picture: the pass's own icon, else the currency's, else a pet's head.
void setRewardIcon(engine::Image *icon, const BattlePassRewardModel &reward, bool isFree) {
    if (!icon || !pass()) return;
    const std::string address = pass()->GetBattlePassRewardIcon(reward, isFree);
    // The order decides which picture wins: an address from the manager beats the currency sprite,
    // which beats the pet's head. A pet whose source is not installed or finds nothing gets a null
    // sprite, while an item matching none of the cases leaves the icon as it was.
    if (!address.empty()) {
        icon->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
    } else if (reward.Reward_Currency) {
        icon->sprite = GameCurrencyUtility::GetCurrencySprite(reward.Reward_Currency->Type,
                                                              GameCurrencySpriteType::Moderate).get();
    } else if (const auto *pet = itemAs<cfg::Hearthold::GameItemPet>(reward)) {
        auto &find = ItemTipsSources::Installed().Pet;
        const auto tip = find ? find(pet->PetId) : std::nullopt;
        icon->sprite = tip ? tip->head : nullptr;
    }
}

// Shows the tenant's buff on a root with an icon and one of three quality frames below it.
void showBuff(engine::GameObject *root, engine::Image *icon, const std::optional<BattlePassTenantBuff> &buff) {
    // The root is switched off when there is no buff, so a recycled button does not keep showing
    // the buff of an earlier tenant.
    Show(root, buff.has_value());
    if (!buff || !root) return;
    setSprite(icon, buff->icon);
    // Turns on the one frame whose number equals the quality and turns off the others: quality 2
    // shows Frame2 and hides Frame1 and Frame3. A quality outside 1 to 3 hides the three of them.
    // Frames missing from the scene are skipped.
    for (int q = 1; q <= 3; ++q)
        if (auto *t = root->transform().find(("Frame" + std::to_string(q)).c_str()))
            t->gameObject().setActive(q == buff->quality);
}

} // namespace

// The season number is a folder name without padding, so season 3 gives a path ending in
// BattlePass/3/. Callers append a file name directly, which is why the trailing slash has to stay.
std::string BattlePassSeasonPrefix(int seasonId) {
    return std::string(kSprites) + "BattlePass/" + std::to_string(seasonId) + "/";
}

// Unlike the sprite folder, the text key pads the season to two digits: 3 gives
// Season_Pass_Title_03 and 12 gives Season_Pass_Title_12. Sixteen bytes hold the longest 32-bit
// int with its sign and terminator.
std::string BattlePassSeasonTitleKey(int seasonId) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", seasonId);
    return std::string("Season_Pass_Title_") + digits;
}

// Finds the zero-based row to open the page on. Rows below the reached level are searched from the
// top, and an untaken premium reward counts just when the premium is bought. At level 3 with the
// free rewards of rows 0 and 1 taken and no premium, the answer is 2. With everything taken it is
// the last reached row, Level - 1, which is -1 at level 0.
int BattlePassFirstUnclaimedRow(const BattlePassManager &manager) {
    const BattlePassModel *model = manager.CurrBattlePass();
    if (!model) return -1;
    for (int i = 0; i < model->Level && i < static_cast<int>(model->LevelsData.size()); ++i) {
        const auto &level = model->LevelsData[static_cast<std::size_t>(i)];
        if (!level.BattlePassReward_Free.HasBeenCollected ||
            (model->HasUnlockedPremium && !level.BattlePassReward_Premium.HasBeenCollected))
            return i;
    }
    return model->Level - 1;
}

// The bubble advertises a super reward further down, so it shows while the last visible row lies
// above the final super row. With super rows 4 and 9, a lastIndex of 8 shows it and 9 hides it.
// Without super rows lastSuper stays -1, and no valid index is below that.
bool BattlePassBubbleShown(const std::vector<BattlePassLevelModel *> &rows, int lastIndex) {
    int lastSuper = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<std::size_t>(i)]->IsSuperReward) lastSuper = i;
    return lastIndex < lastSuper;
}

// Joins two sources: the installed tenant lookup gives the buff type and its description at
// maximum level, the table gives icon and quality. An absent lookup, an unknown tenant or a tenant
// without a buff gives none. When only the table row is absent, the description is still returned,
// with no icon set.
std::optional<BattlePassTenantBuff> BattlePassTenantBuffOf(int tenantId) {
    auto &find = ItemTipsSources::Installed().Tenant;
    const auto tip = find ? find(tenantId) : std::nullopt;
    if (!tip || !tip->hasBuff) return std::nullopt;
    const auto *row = cfg::TableManager::Tables().TbTenantBuffTypeData().GetOrDefault(
        static_cast<cfg::Hearthold::TenantBuffType>(tip->buffType));
    BattlePassTenantBuff buff;
    buff.desc = tip->maxLevelBuffDesc;
    if (row) {
        buff.icon = std::string(kSprites) + "Tenant/Buff/" + row->BuffIcon.str() + ".png";
        buff.quality = static_cast<int>(row->Quality);
    }
    return buff;
}

// ---- A reward button ------------------------------------------------------------------------------------------

void BattlePassRewardBtn::awake() {
    bind(button.get(), this, "battlePassReward.click", [this] { OnBtnClick(); });
}

void BattlePassRewardBtn::RefreshSeasonSprite(BattlePassRewardType type) {
    // Season 1 art stands in when no pass is installed. Premium uses the left-hand pictures and
    // free the right-hand ones, the same pairing LoadSeasonPhoto uses for the column backgrounds.
    const std::string prefix = BattlePassSeasonPrefix(pass() ? pass()->CurrentId() : 1);
    const bool premium = type == BattlePassRewardType::Premium;
    setSprite(bg.get(), prefix + (premium ? "reward_bg_left.png" : "reward_bg_right.png"));
    setSprite(reward_bg.get(), prefix + (premium ? "grid_left.png" : "grid_right.png"));
}

// Grid rows are recycled, so this may run on a button that showed another reward before. The parts
// a tenant reward switches are therefore put back to their plain state first. The model is kept as
// a raw pointer into the season's level data and must outlive its use here; a null model gets the
// season art and nothing more.
void BattlePassRewardBtn::Init(BattlePassRewardModel *model, BattlePassRewardType type, BattlePassPage *page) {
    _battlePassReward = model;
    _rewardType = type;
    _fatherPage = page;
    RefreshSeasonSprite(type);
    if (!model || !pass()) return;
    const bool isFree = type == BattlePassRewardType::Free;
    Show(objOf(rewardIcon.get()), true);
    Show(objOf(rewardValueText.get()), true);
    Show(tenant_bg.get(), false);
    Show(special_BG.get(), false);
    const std::string icon = pass()->GetBattlePassRewardIcon(*model, isFree);
    setRewardIcon(rewardIcon.get(), *model, isFree);
    // Runs after the icon was shown and given its sprite, because a luck drop replaces that icon
    // with the box. Done earlier, the plain reset above would bring the icon back beside the box.
    BattlePassManager::ShowLuckyDropIcon(*model, rewardIcon.get(), luckyDropIcon.get());
    BattlePassManager::isSetNativeSizeSprite(*model, rewardIcon.get());
    // A tenant has its own portrait frame, so the ordinary icon and the count text are hidden and
    // the portrait, special background and buff take their place. The portrait uses the address
    // fetched above, since setRewardIcon wrote it to the now hidden icon.
    if (const auto *tenant = itemAs<cfg::Hearthold::GameItemTenant>(*model)) {
        Show(objOf(rewardIcon.get()), false);
        Show(tenant_bg.get(), true);
        setSprite(tenantIcon.get(), icon);
        Show(special_BG.get(), true);
        Show(objOf(rewardValueText.get()), false);
        engine::GameObject *root = tenant_bg.get();
        if (auto *t = root ? root->transform().find("_rectBuffRoot") : nullptr) {
            auto *buffIcon = t->find("_imgBuffIcon");
            showBuff(&t->gameObject(), buffIcon ? buffIcon->gameObject().getComponent<engine::Image>() : nullptr,
                     BattlePassTenantBuffOf(tenant->TenantId));
        }
    }
    setText(rewardValueText.get(), pass()->GetBattlePassRewardCountText(*model));
}

// Sets the marks from scratch for the state of this reward. A locked level shows the lock, an
// unbought premium shows no get icon, and a taken reward shows the collected mark. Locked is
// tested first, so a taken reward on a locked level still shows the lock. It is called again after
// a claim, a level change or a row refill.
void BattlePassRewardBtn::SetData(bool locked) {
    Show(lockedMark.get(), false);
    Show(collectedMark.get(), false);
    Show(getIcon.get(), true);
    Show(glow.get(), false);
    if (!_battlePassReward) return;
    const bool premium = _rewardType == BattlePassRewardType::Premium;
    const bool bought = pass() && pass()->HasCurrBattlePassPremiumUnlocked();
    const bool collected = _battlePassReward->HasBeenCollected;
    if (locked) {
        Show(lockedMark.get(), true);
        Show(getIcon.get(), false);
    } else if (premium && !bought) {
        Show(getIcon.get(), false);
    } else if (collected) {
        Show(collectedMark.get(), true);
    }
    if (collected) Show(getIcon.get(), false);
    // The purchase is left out of this test on purpose of display: a reached, untaken premium
    // reward glows before the premium is bought, though its get icon is hidden.
    Show(glow.get(), premium && !locked && !collected);
    BattlePassManager::isSetNativeSizeSprite(*_battlePassReward, rewardIcon.get());
}

void BattlePassRewardBtn::UpdateData() {
    // A reward is locked while the pass level is below the level it requires: at level 4 a reward
    // of level 5 is locked, at level 5 it opens. This matches fillCell, which compares the
    // zero-based row index with the level instead.
    if (_battlePassReward && pass()) SetData(pass()->GetCurrBattlePassLevel() < _battlePassReward->BattlePassLevelRequired);
}

// The item pointer is passed just for item rewards, so an item remembered from an earlier tap
// cannot appear for a currency. The type, item and currency fields must be set by OnBtnClick
// before this is called.
void BattlePassRewardBtn::OnClickItemDetail() {
    GameMessageManager::OnClickItemDetail(&transform(), _shopItemType,
                                          _shopItemType == ShopItemType::GameItem ? gameItem.get() : nullptr,
                                          gameCurrencyNum);
}

void BattlePassRewardBtn::OnBtnClick() {
    BattlePassRewardModel *model = _battlePassReward;
    BattlePassManager *manager = pass();
    if (!model || !manager) return;
    // Remembers what the detail popup would show before any branch can open it, including the
    // refused claim inside the callback below. If a reward carried both a currency and an item,
    // the currency would be used.
    if (model->Reward_Currency) {
        gameCurrencyNum = model->Reward_Currency;
        _shopItemType = ShopItemType::Currency;
    } else if (model->Reward) {
        gameItem = model->Reward;
        _shopItemType = ShopItemType::GameItem;
    }
    // A reward taken already: its pages may still be up, a second tap does nothing.
    if (model->HasBeenCollected) return;
    // An unbought premium reward cannot be claimed here. It leads to the purchase page when its
    // level is reached and it is marked as a poster reward; otherwise the tap shows the item's
    // details. At level 5, a marked reward of level 5 opens the page and one of level 6 opens the
    // details.
    if (_rewardType == BattlePassRewardType::Premium && !manager->HasCurrBattlePassPremiumUnlocked()) {
        if (manager->GetCurrBattlePassLevel() >= model->BattlePassLevelRequired && model->IsJumpPoster)
            OpenPage(UIPageId::BattlePassPurchasePage);
        else
            OnClickItemDetail();
        return;
    }
    // The reward's cash value is worked out before claiming, because the account's cash limit
    // prompt needs it. A reward with no table entry counts as zero.
    const auto info = manager->GetRewardInfo(model->BattlePassLevelRequired, _rewardType);
    const std::int64_t cashValue = info ? RewardUtility::GetRewardCashValue(*info) : 0;
    // Handed over as a callback, so the claim may be decided elsewhere before it runs. The manager
    // checks the claim again through TryClaimCurrBattlePassReward, and a refusal falls back to the
    // item details. The button, model and manager are captured as raw pointers and have to be
    // alive when it runs.
    auto claim = [this, model, manager] {
        bool granted = false;
        {
            // Marked and granted together: a crash between the two loses neither.
            RecordTransaction transaction(ETransactionName::BattlePassClaimReward);
            if (manager->TryClaimCurrBattlePassReward(_rewardType, *model)) granted = PlayClaimEffect(model);
            else {
                OnClickItemDetail();
                return;
            }
        }
        // Redrawn after the transaction's scope has closed. Passing false for locked is right here
        // because the claim has just been granted, so the level was reached, and the model now
        // reads as collected.
        if (granted) SetData(false);
    };
    if (auto *account = AccountManager::Instance()) account->TryPopCashLimitMessagePage(cashValue, claim);
    else claim();
}

// Despite being called an effect, this is the step that pays out: ApplyReward is called here, with
// callbacks for flights and analytics. TryClaimCurrBattlePassReward has to succeed first, as no
// level, purchase or collected check is made here. False means there was no button model, no pass
// or no table reward, and nothing was applied.
bool BattlePassRewardBtn::PlayClaimEffect(BattlePassRewardModel *model) {
    BattlePassManager *manager = pass();
    if (!model || !manager) return false;
    const auto info = manager->GetRewardInfo(model->BattlePassLevelRequired, _rewardType);
    if (!info) return false;
    const bool isFree = _rewardType == BattlePassRewardType::Free;
    // Items open their result pages, except dynamic cash, which is shown as cash flying to the
    // counter like a currency. A pure currency reward has no item and opens none.
    const bool openPages = model->Reward && !itemAs<cfg::Hearthold::GameItemDynamicCash>(*model);
    engine::Transform *from = &transform();
    BattlePassPage *page = _fatherPage;
    auto onCurrency = [from, page, isFree](const cfg::Hearthold::GameCurrencyNum &num) {
        const GameCurrencyType type = num.Type;
        // Pet coins have their own popup; other currencies fly from the button to the page's
        // counter. Without installed effects the flight is skipped, but the analytics below are
        // still sent. FlyTarget may give null for a currency that has no counter on the page.
        if (type == GameCurrencyType::NormalPetCoin || type == GameCurrencyType::AdvancePetCoin) {
            GameMessageManager::ShowPetCoinGet(type, from, static_cast<int>(num.Num));
        } else if (auto *effects = PassPageServices::Installed().effects()) {
            effects->FlyItem(type, from, page ? page->FlyTarget(type) : nullptr, {}, false);
        }
        const std::string source = isFree ? "通行证免费档位" : "通行证付费档位";
        switch (type) {
        case GameCurrencyType::Cash: AnalyticsManager::OnCashGet(source, num.Num); break;
        case GameCurrencyType::Diamond: AnalyticsManager::OnGemGet(source, num.Num, nullptr); break;
        case GameCurrencyType::TenantExpCard: AnalyticsManager::OnExpCardGet(source, num.Num); break;
        // Only diamonds are a diamond gain: a first-aid kit is no gem.
        default: break;
        }
    };
    auto onItem = [from, page](const cfg::Hearthold::GameItem &item) {
        if (dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(&item)) {
            if (auto *effects = PassPageServices::Installed().effects())
                effects->FlyItem(GameCurrencyType::Cash, from, page ? page->FlyTarget(GameCurrencyType::Cash) : nullptr,
                                 {}, false);
        } else if (const auto *box = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(&item)) {
            AnalyticsManager::OnLuckyDropGet("通行证", box->LuckDropType);
        }
    };
    // The const is cast away because ApplyReward takes a mutable shared reward, while the manager
    // hands out the table's own entry. That entry is shared configuration data, so it must not be
    // changed on the way. The last callback lets the manager count received premium items.
    RewardUtility::ApplyReward(std::const_pointer_cast<cfg::Hearthold::CommonRewardInfo>(info), openPages, onCurrency,
                               onItem, [manager] { manager->AddReceivePremiumCount(); }, std::nullopt, true, "通行证",
                               false);
    return true;
}

void BattlePassRewardBtn::describe(engine::data::Describe<BattlePassRewardBtn> &d) {
    using T = BattlePassRewardBtn;
    d.base<engine::Behaviour>()
        .field("bg", &T::bg).field("reward_bg", &T::reward_bg).field("rewardIcon", &T::rewardIcon)
        .field("tenantIcon", &T::tenantIcon).field("tenant_bg", &T::tenant_bg).field("lockedMark", &T::lockedMark)
        .field("collectedMark", &T::collectedMark).field("getIcon", &T::getIcon).field("glow", &T::glow)
        .field("special_BG", &T::special_BG).field("luckyDropIcon", &T::luckyDropIcon).field("button", &T::button)
        .field("rewardValueText", &T::rewardValueText);
}

// ---- A row ----------------------------------------------------------------------------------------------------

void BattlePassRewardArea::Init(BattlePassLevelModel &level, BattlePassPage *page) {
    // The two buttons receive addresses of the rewards inside the level, not copies, so a claim
    // made by a button is visible in the season model at once. The level must stay in place while
    // the row is bound to it.
    setText(levelText.get(), std::to_string(level.Level()));
    if (auto *b = rewardBtn_free.get()) b->Init(&level.BattlePassReward_Free, BattlePassRewardType::Free, page);
    if (auto *b = rewardBtn_premium.get()) b->Init(&level.BattlePassReward_Premium, BattlePassRewardType::Premium, page);
}

// Both halves share the lock because they need the same level; whether the premium is bought is
// settled inside the button. The current flag marks the single row of the level just reached.
void BattlePassRewardArea::SetData(bool locked, bool current) {
    if (auto *b = rewardBtn_free.get()) b->SetData(locked);
    if (auto *b = rewardBtn_premium.get()) b->SetData(locked);
    Show(black_mask.get(), locked);
    Show(lockedMask.get(), locked);
    Show(unlockedMark.get(), !locked);
    Show(reach_current_level.get(), current);
}

void BattlePassRewardArea::onEnable() {
    // A claim event refreshes both buttons through UpdateData, which reads the level anew. The
    // handler captures this row, so the subscription lasts only while the row is enabled and is
    // disposed in onDisable; kept longer, it could call into a hidden or destroyed row.
    onBattlePassRewardClaimedToken = EventBus::Global().Subscribe<ClaimBattlePassRewardEvent>([this](auto &) {
        if (auto *b = rewardBtn_free.get()) b->UpdateData();
        if (auto *b = rewardBtn_premium.get()) b->UpdateData();
    });
}

void BattlePassRewardArea::onDisable() { onBattlePassRewardClaimedToken.Dispose(); }

void BattlePassRewardArea::describe(engine::data::Describe<BattlePassRewardArea> &d) {
    using T = BattlePassRewardArea;
    d.base<engine::GridCell>()
        .field("levelText", &T::levelText).field("lockedMask", &T::lockedMask).field("unlockedMark", &T::unlockedMark)
        .field("black_mask", &T::black_mask).field("reach_current_level", &T::reach_current_level)
        .field("rewardBtn_free", &T::rewardBtn_free).field("rewardBtn_premium", &T::rewardBtn_premium);
}

// ---- The page -------------------------------------------------------------------------------------------------

void BattlePassPage::OnCreate() {
    UIPage::OnCreate();
    bind(closeBtn.get(), this, "battlePass.close", [this] { OnCloseBtnClick(); });
    bind(BuyBtn.get(), this, "battlePass.buy", [this] { OnPremiumBtnClick(); });
    bind(season_txt.get(), this, "battlePass.season", [this] { OnPremiumBtnClick(); });
    bind(_btnBG_Star.get(), this, "battlePass.star", [this] { PickStar(); });
    // The start index only sets the length of the scroll. Three is taken off lastIndex because it
    // names the lowest row in view, while OnScroll places a jump's target three rows above that,
    // so the distance is measured between comparable rows.
    bind(super_reward_bg.get(), this, "battlePass.bubble", [this] { JumpToExtraReward(JumpIndex, lastIndex - 3); });
    if (auto *row = rowTemplate.get()) {
        // The template's own size becomes the minimum cell size, and the template is then hidden
        // so that it does not appear as a row. An expansion weight of zero goes with this size.
        // These properties are set before the grid is initialised with the page as its source.
        const auto *rt = dynamic_cast<const engine::RectTransform *>(&row->transform());
        if (rt) _cellProperty.minSize = rt->sizeDelta;
        row->setActive(false);
    }
    _cellProperty.expansionWeight = 0;
    if (auto *grid = battlePassRewardAreaContainer.get()) {
        grid->init(this);
        if (auto *scroll = grid->gameObject().getComponent<engine::ScrollRect>())
            scroll->onValueChanged.addListener({engine::DelegateKey{this, "battlePass.scroll"},
                                                [this](engine::vec2) { OnScroll(0); }});
    }
}

void BattlePassPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The order matters: Init gathers the levels, SetData lays the grid out from the top with
    // them, and only then can the redirect scroll to the first unclaimed row. A redirect made
    // before the layout would be undone by the reset.
    Init();
    SetData(true);
    RedirectToTargetBattlePassReward();
    RefreshBuyBtn();
    if (pass()) AnalyticsManager::OnShowPass(pass()->CurrentId());
}

void BattlePassPage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    // A level-up keeps the scroll position, since the player may be reading further down, while an
    // unlocked pass starts again at the top. The handlers capture the page, so their tokens are
    // collected here and disposed together in onDisable.
    tokens_.push_back(bus.Subscribe<CurrBattlePassLevelUp>([this](auto &) { SetData(false); }));
    tokens_.push_back(bus.Subscribe<CurrBattlePassUnlockedEvent>([this](auto &) { SetData(true); }));
    tokens_.push_back(bus.Subscribe<CurrBattlePassChangeEvent>([this](auto &) { LoadSeasonPhoto(); }));
    tokens_.push_back(bus.Subscribe<BattlePassBuySuccessEvent>([this](auto &) { RefreshBuyBtn(); }));
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](auto &) { RefreshGlobalLevel(); }));
    RefreshGlobalLevel();
    LoadSeasonPhoto();
    CheckOpenTipPage();
}

void BattlePassPage::onDisable() {
    for (auto &t : tokens_) t.Dispose();
    tokens_.clear();
    UIPage::onDisable();
}

void BattlePassPage::update() {
    // The boost's red dot: shown while the boost does not run.
    Show(redPoint.get(), !svc().boostRunning());
    if (!isAutoScroll) return;
    // Unscaled time is used, so the jump also ends when the game's time scale is zero.
    jumpLeft_ -= engine::time().unscaledDeltaTime;
    if (jumpLeft_ > 0) return;
    // The flag is cleared before the call because OnScroll returns at once while it is set. The
    // target is passed along so that the bubble is worked out for the row the jump was meant to
    // reach.
    isAutoScroll = false;
    OnScroll(jumpTarget_);
}

bool BattlePassPage::OnMobileNativeBackEvent() {
    OnCloseBtnClick();
    return false;
}

void BattlePassPage::Init() {
    // Stores pointers into the model's level vector, in level order, so index 0 is level 1. They
    // hold only while that vector is neither resized nor destroyed, which is why the list is
    // cleared and gathered again on opening. With no current season it stays empty and the grid
    // has nothing to fill.
    _battlePassLevelsData.clear();
    if (auto *model = pass() ? pass()->CurrBattlePass() : nullptr)
        for (auto &level : model->LevelsData) _battlePassLevelsData.push_back(&level);
}

// Refreshes the time left, the rows, the title and the progress together; the remaining time is
// written here and not in each frame. Without a current season the page keeps what it showed. The
// reset flag chooses between a layout from the top and one that keeps the first visible row.
void BattlePassPage::SetData(bool resetPosition) {
    BattlePassManager *manager = pass();
    if (!manager || !manager->CurrBattlePass()) return;
    const BattlePassModel &model = *manager->CurrBattlePass();
    setText(timeLeftText.get(), FormatUtility::FormatTimeLocalize(manager->GetCurrStateRemainingTime(), "0"));
    if (auto *grid = battlePassRewardAreaContainer.get()) {
        if (resetPosition) grid->reLayout(engine::vec2(0, 1));
        else grid->reLayoutKeepFirstIndex();
        // Rows already in view are filled again.
        for (auto *cell : grid->activeCells())
            if (cell) fillCell(*grid, *cell, cell->dataIndex, cell->repeatIndex);
    }
    setText(TextBattlePassTitle.get(),
            ui::GetText("Season_Pass_Season_Title", engine::textfmt::Arg(std::to_string(manager->CurrentId()))));
    setText(levelText.get(), std::to_string(model.Level));
    const int required = manager->GetCurrBattlePassExpRequired();
    // At the cap there is no next level to measure against, so the bar is full and the text says
    // maximum. Below it, 5 of 20 experience gives a bar of 0.25 and the text 5/20; a requirement
    // of zero gives an empty bar instead of a division by zero.
    if (model.IsMaxLevel()) {
        if (auto *s = upgradeProgressBarSlider.get()) s->setValue(1);
        setText(upgradeProgressText.get(), ui::GetText("Common_Guest_Info_Max"));
    } else {
        if (auto *s = upgradeProgressBarSlider.get())
            s->setValue(required > 0 ? static_cast<float>(model.CurrExp) / static_cast<float>(required) : 0.f);
        setText(upgradeProgressText.get(), std::to_string(model.CurrExp) + "/" + std::to_string(required));
    }
}

void BattlePassPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    auto *row = dynamic_cast<BattlePassRewardArea *>(&cell);
    if (!row || dataIndex < 0 || dataIndex >= static_cast<int>(_battlePassLevelsData.size()) || !pass()) return;
    const int level = pass()->GetCurrBattlePassLevel();
    row->Init(*_battlePassLevelsData[static_cast<std::size_t>(dataIndex)], this);
    // Row indexes start at 0 and levels at 1. At level 3, rows 0 to 2 are open, row 3 onwards is
    // locked and row 2 is marked current; at level 0 the rows are locked and none is current.
    row->SetData(dataIndex >= level, level == dataIndex + 1);
}

// The grid keeps cells for part of the list, so callers must accept null for a row that has none.
// Null also comes back without a grid or when the cell is of another type.
BattlePassRewardArea *BattlePassPage::RowInView(int dataIndex) const {
    auto *grid = battlePassRewardAreaContainer.get();
    return grid ? dynamic_cast<BattlePassRewardArea *>(grid->cellAt(dataIndex)) : nullptr;
}

void BattlePassPage::RefreshBuyBtn() {
    const bool bought = pass() && pass()->HasCurrBattlePassPremiumUnlocked();
    // Without a pass the state falls back to Uninitialized, which hides the button. A bought
    // premium keeps it visible in a season that runs or settles, but greyed and not tappable.
    const BattlePassState s = pass() ? pass()->GetCurrBattlePassState() : BattlePassState::Uninitialized;
    setText(buy_premium_txt.get(),
            ui::GetText(bought ? "Season_Pass_Button_Purchased" : "Season_Pass_Button_Purchase"));
    if (auto *b = BuyBtn.get()) {
        b->setInteractable(!bought);
        setSprite(b->gameObject().getComponent<engine::Image>(),
                  std::string(kSprites) + (bought ? "GrowthFundPage/79灰.png" : "BattlePass/106橙.png"));
        // Only a running or settling season sells its premium.
        b->gameObject().setActive(s == BattlePassState::Activation || s == BattlePassState::Settlement);
    }
}

void BattlePassPage::RefreshGlobalLevel() {
    if (auto *account = AccountManager::Instance()) setText(globalLevel_txt.get(), std::to_string(account->GlobalPlayerLevel));
}

// Repaints the page in the current season's art and fills the two tenant showcases. It reads the
// levels gathered by Init, so with an empty list just the backgrounds change.
void BattlePassPage::LoadSeasonPhoto() {
    const int season = pass() ? pass()->CurrentId() : 1;
    const std::string prefix = BattlePassSeasonPrefix(season);
    setSprite(bottom_bg.get(), prefix + "bottom_bg.png");
    setSprite(top_bg.get(), prefix + "top_bg.png");
    if (auto *b = super_reward_bg.get()) setSprite(b->gameObject().getComponent<engine::Image>(), prefix + "super_reward_bg.png");
    setSprite(_imgFree_BG.get(), prefix + "grid_right.png");
    setSprite(_imgPremium_BG.get(), prefix + "grid_left.png");
    setSprite(_imgBuffRoot1.get(), prefix + "tenant_buff_bg_1.png");
    setSprite(_imgBuffRoot2.get(), prefix + "tenant_buff_bg_2.png");
    // The season's premium tenants: the first fills the first showcase, the last the second.
    int found = 0;
    for (BattlePassLevelModel *level : _battlePassLevelsData) {
        const auto &premium = level->BattlePassReward_Premium;
        const auto *tenant = premium.Reward_Currency ? nullptr : itemAs<cfg::Hearthold::GameItemTenant>(premium);
        if (!tenant) continue;
        const auto buff = BattlePassTenantBuffOf(tenant->TenantId);
        // Counted before the buff is checked, so a first tenant without a buff still uses up the
        // first showcase and the second tenant goes to the second. With three tenants the third
        // overwrites the second, which is how the last one ends up there.
        ++found;
        if (!buff) continue;
        const bool first = found == 1;
        engine::Image *root = first ? _imgBuffRoot1.get() : _imgBuffRoot2.get();
        showBuff(objOf(root), first ? _imgBuff1Icon.get() : _imgBuff2Icon.get(), buff);
        setText(first ? _txtBuff1Desc.get() : _txtBuff2Desc.get(),
                std::string("<color=#") + (first ? "3FFF23" : "72FF9A") + ">" + buff->desc + "</color>");
    }
}

void BattlePassPage::CheckOpenTipPage() {
    BattlePassManager *manager = pass();
    if (!manager) return;
    // Captures nothing and closes the page by its id, so the warning page can run it without
    // holding a pointer to this page.
    auto closeMe = [] { ClosePage(UIPageId::BattlePassPage); };
    if (!manager->IsSystemUnlock()) {
        const int level = cfg::TableManager::Tables().TbGlobalSystemConfig().Data().BattlePassStarDropUnlockLevel;
        GameMessageManager::OpenWarningPage(
            ui::GetText("General_Tips"),
            ui::GetText("Season_Pass_Preview_Desc", engine::textfmt::Arg(std::to_string(level))), closeMe);
    }
    // A cooling season has nothing to play, so the warning carries the time remaining until it
    // ends. The time is formatted once, when the warning is opened.
    if (manager->GetCurrBattlePassState() == BattlePassState::Cooling)
        GameMessageManager::OpenWarningPage(ui::GetText("General_Tips"),
                                            ui::GetText("Season_Pass_Preparation_Desc"),
                                            FormatUtility::FormatTimeLocalize(manager->GetCurrStateRemainingTime(), "0"),
                                            closeMe);
}

void BattlePassPage::RedirectToTargetBattlePassReward() {
    if (!pass()) return;
    const int target = BattlePassFirstUnclaimedRow(*pass());
    // Equal start and target give the shortest scroll, 0.05 seconds. A target of -1 or 0 is
    // dropped by the jump itself, and the page then stays at the top, where row 0 already is.
    JumpToExtraReward(target, target);
}

void BattlePassPage::JumpToExtraReward(int index, int startIndex) {
    if (index < 1) return;
    auto *grid = battlePassRewardAreaContainer.get();
    if (!grid) return;
    // Raised before jumpTo so that scroll callbacks caused by the moving grid are ignored until
    // update ends the jump.
    isAutoScroll = true;
    // The time grows with the distance: from row 2 to row 9 it is 0.05 + 0.2 * 7 = 1.45 seconds.
    // The same value feeds the grid and the page's countdown, so the two finish together.
    const float seconds = 0.05f + 0.2f * static_cast<float>(std::abs(index - startIndex));
    grid->jumpTo(index, seconds, engine::Ease::InOutQuart);
    // The grid's jump has no end callback: the page's frame tick ends it once its time has passed.
    jumpTarget_ = index;
    jumpLeft_ = seconds;
}

// Works out the lowest visible row and from it the next super reward to advertise in the bubble.
// Scroll events pass 0 and have the row measured; the end of a jump passes its target and has it
// calculated.
void BattlePassPage::OnScroll(int needJumpIndex) {
    if (isAutoScroll) return;
    auto *grid = battlePassRewardAreaContainer.get();
    lastIndex = 0;
    if (grid) {
        const float top = grid->offset(), bottom = top + grid->viewLength();
        for (auto *cell : grid->activeCells()) {
            if (!cell || !cell->gameObject().activeSelf()) continue;
            const auto r = grid->cellRect(cell->dataIndex);
            // A row counts when any part of it overlaps the view. With the view from 300 to 900
            // and rows 100 high, row 8 starts at 800 and counts, while row 9 starts at 900 and
            // does not.
            if (r.y < bottom && r.y + r.height > top) lastIndex = std::max(lastIndex, cell->dataIndex);
        }
    }
    const int rows = static_cast<int>(_battlePassLevelsData.size());
    // After a jump the target replaces the measured row, with three more rows assumed visible
    // below it and the end of the list as the limit: in 30 rows, target 5 gives 8 and target 28
    // gives 29.
    if (needJumpIndex >= 1) lastIndex = std::min(needJumpIndex + 3, rows - 1);
    // Row 0 also stands for nothing measured, for instance without active cells, so in that case
    // the bubble keeps its present visibility.
    if (lastIndex > 0) Show(_rectBottomBubble.get(), BattlePassBubbleShown(_battlePassLevelsData, lastIndex));
    // Takes the nearest super reward at or below the last visible row and stores it for a tap on
    // the bubble. With super rows 4 and 9 and lastIndex 5, JumpIndex becomes 9. Past the final
    // super row nothing matches, and the previous choice remains.
    for (int k = lastIndex; k < rows; ++k) {
        if (!_battlePassLevelsData[static_cast<std::size_t>(k)]->IsSuperReward) continue;
        JumpIndex = k;
        RefreshBottomExtraReward(*_battlePassLevelsData[static_cast<std::size_t>(k)], k);
        return;
    }
}

void BattlePassPage::RefreshBottomExtraReward(BattlePassLevelModel &level, int i) {
    BattlePassManager *manager = pass();
    if (!manager) return;
    // Both halves go through the same steps in a fixed order: sprite, luck drop box, size, count.
    // The box replaces the icon, so it has to follow the sprite, and sizing comes after the sprite
    // it is meant for.
    auto fill = [manager](const BattlePassRewardModel &reward, bool isFree, engine::Image *icon,
                          engine::GameObject *box, engine::Text *count) {
        setRewardIcon(icon, reward, isFree);
        BattlePassManager::ShowLuckyDropIcon(reward, icon, box);
        BattlePassManager::isSetNativeSizeSprite(reward, icon);
        setText(count, manager->GetBattlePassRewardCountText(reward));
    };
    fill(level.BattlePassReward_Premium, false, rewardIcon.get(), luckyDropIcon.get(), rewardContent.get());
    fill(level.BattlePassReward_Free, true, rewardIcon_free.get(), luckyDropIcon_free.get(), rewardContent_free.get());
    setText(super_reward_level.get(), std::to_string(i + 1));
}

void BattlePassPage::OnPremiumBtnClick() {
    if (pass() && !pass()->HasCurrBattlePassPremiumUnlocked()) OpenPage(UIPageId::BattlePassPurchasePage);
}

void BattlePassPage::OnCloseBtnClick() { ClosePage(UIPageId::BattlePassPage); }

void BattlePassPage::PickStar() {
    // The boost is not offered while it is already running, the same condition that hides the red
    // dot in update. Otherwise the ad page opens, with the boost started through its callback.
    if (svc().boostRunning()) return;
    GameMessageManager::OpenCommonPopAdPage(ui::GetText("Season_Pass_Title_Auto"),
                                            ui::GetText("Season_Pass_Desc_Auto"),
                                            [this] { StartStarBuff(); });
}

void BattlePassPage::StartStarBuff() {
    if (auto &trigger = svc().TriggerBoost) trigger();
    else engine::logInfo("通行证: 星星自动拾取加成不可用");
}

// Gives the counter a claimed currency flies to. Contracts, tins and medical kits share one
// anchor; a currency without a counter on this page gives null, which the claim effect passes on
// as it is.
engine::Transform *BattlePassPage::FlyTarget(GameCurrencyType type) const {
    switch (type) {
    case GameCurrencyType::Cash: return rectCurrencyEffectTargetCash.get();
    case GameCurrencyType::Diamond: return rectCurrencyEffectTargetDiamond.get();
    case GameCurrencyType::Contract:
    case GameCurrencyType::Tin:
    case GameCurrencyType::MedicalKit: return rectCurrencyEffectTargetGold.get();
    default: return nullptr;
    }
}

void BattlePassPage::describe(engine::data::Describe<BattlePassPage> &d) {
    using T = BattlePassPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("battlePassRewardAreaContainer", &T::battlePassRewardAreaContainer).field("rowTemplate", &T::rowTemplate)
        .field("closeBtn", &T::closeBtn).field("BuyBtn", &T::BuyBtn).field("season_txt", &T::season_txt)
        .field("_btnBG_Star", &T::_btnBG_Star).field("super_reward_bg", &T::super_reward_bg)
        .field("buy_premium_txt", &T::buy_premium_txt).field("timeLeftText", &T::timeLeftText)
        .field("levelText", &T::levelText).field("upgradeProgressText", &T::upgradeProgressText)
        .field("TextBattlePassTitle", &T::TextBattlePassTitle).field("globalLevel_txt", &T::globalLevel_txt)
        .field("super_reward_level", &T::super_reward_level).field("rewardContent", &T::rewardContent)
        .field("rewardContent_free", &T::rewardContent_free).field("_txtBuff1Desc", &T::_txtBuff1Desc)
        .field("_txtBuff2Desc", &T::_txtBuff2Desc).field("upgradeProgressBarSlider", &T::upgradeProgressBarSlider)
        .field("top_bg", &T::top_bg).field("bottom_bg", &T::bottom_bg).field("rewardIcon", &T::rewardIcon)
        .field("rewardIcon_free", &T::rewardIcon_free).field("_imgPremium_BG", &T::_imgPremium_BG)
        .field("_imgFree_BG", &T::_imgFree_BG).field("_imgBuffRoot1", &T::_imgBuffRoot1)
        .field("_imgBuffRoot2", &T::_imgBuffRoot2).field("_imgBuff1Icon", &T::_imgBuff1Icon)
        .field("_imgBuff2Icon", &T::_imgBuff2Icon).field("redPoint", &T::redPoint)
        .field("_rectBottomBubble", &T::_rectBottomBubble).field("luckyDropIcon", &T::luckyDropIcon)
        .field("luckyDropIcon_free", &T::luckyDropIcon_free)
        .field("rectCurrencyEffectTargetCash", &T::rectCurrencyEffectTargetCash)
        .field("rectCurrencyEffectTargetDiamond", &T::rectCurrencyEffectTargetDiamond)
        .field("rectCurrencyEffectTargetGold", &T::rectCurrencyEffectTargetGold);
}

// ---- The purchase page's reward entries -----------------------------------------------------------------------

void BattlePasRewardShowItem::awake() {
    Show(special_bg.get(), false);
    bind(button.get(), this, "passShowItem.click", [this] { OnClick(); });
}

// Fills the entry from a plain currency total. Entries are pooled, so the tenant portrait and the
// luck drop star of a previous use are hidden here, and the icon is shown again in case a luck
// drop had replaced it.
void BattlePasRewardShowItem::SetData(const cfg::Hearthold::GameCurrencyNum &reward) {
    Show(TenantIconRoot.get(), false);
    _shopItemType = ShopItemType::Currency;
    gameCurrencyNum = reward;
    if (auto *i = rewardIcon.get())
        i->sprite = GameCurrencyUtility::GetCurrencySprite(reward.Type, GameCurrencySpriteType::Moderate).get();
    Show(objOf(rewardIcon.get()), true);
    Show(drop_star.get(), false);
    setText(num.get(), std::to_string(reward.Num));
}

// Fills the entry from an item reward; without a model or a pass it leaves the entry untouched.
// The item is held through a shared pointer for the detail popup, whereas the reward model itself
// is only read during the call.
void BattlePasRewardShowItem::SetData(const PremiumGameItemReward &reward) {
    if (!reward.RewardModel || !pass()) return;
    const auto *tenant = itemAs<cfg::Hearthold::GameItemTenant>(*reward.RewardModel);
    Show(TenantIconRoot.get(), tenant != nullptr);
    Show(special_bg.get(), tenant != nullptr);
    const std::string icon = pass()->GetBattlePassRewardIcon(*reward.RewardModel, false);
    BattlePassManager::ShowLuckyDropIcon(*reward.RewardModel, rewardIcon.get(), drop_star.get());
    if (tenant) {
        auto &find = ItemTipsSources::Installed().Tenant;
        const auto tip = find ? find(tenant->TenantId) : std::nullopt;
        setText(tenant_name.get(), tip ? tip->name : std::string());
        setSprite(TenantIcon.get(), icon);
    }
    _shopItemType = ShopItemType::GameItem;
    gameItem = reward.RewardModel->Reward;
    setRewardIcon(rewardIcon.get(), *reward.RewardModel, false);
    setText(num.get(), FormatUtility::FormatMoney(reward.Num));
}

void BattlePasRewardShowItem::OnClick() {
    GameMessageManager::OnClickItemDetail(&transform(), _shopItemType,
                                          _shopItemType == ShopItemType::GameItem ? gameItem.get() : nullptr,
                                          gameCurrencyNum);
}

void BattlePasRewardShowItem::describe(engine::data::Describe<BattlePasRewardShowItem> &d) {
    using T = BattlePasRewardShowItem;
    d.base<engine::Behaviour>()
        .field("rewardIcon", &T::rewardIcon).field("TenantIcon", &T::TenantIcon)
        .field("TenantIconRoot", &T::TenantIconRoot).field("special_bg", &T::special_bg)
        .field("drop_star", &T::drop_star).field("tenant_name", &T::tenant_name).field("num", &T::num)
        .field("button", &T::button);
}

// ---- Buying the premium ---------------------------------------------------------------------------------------

void BattlePassPremiumBought(UIPageId page) {
    IHintToastView::Info toast;
    toast.DescriptionIdt = "Season_Pass_Iap_Desc";
    GameMessageManager::AddHintToast(toast);
    EventBus::Global().Publish(BattlePassBuySuccessEvent{});
    ClosePage(page);
}

void BattlePassPurchasePage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose_bg.get(), this, "passPurchase.close", [this] { Close(); });
    Show(itemTemplate.get(), false);
}

void BattlePassPurchasePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    if (!pass()) return;
    // The exposure is reported only when the goods entry, its info and its store item are all
    // found, so a season without a linked store item sends nothing.
    if (auto *goods = ShopRoads::Goods(pass()->GetGoodsItemId()))
        if (const auto *iap = goods->Info ? goods->Info->IAPId_Ref : nullptr)
            AnalyticsManager::OnIAPExposure("1", iap->Sku(), std::string(iap->DescEAS));
}

void BattlePassPurchasePage::onEnable() {
    UIPage::onEnable();
    LoadSeasonPhoto();
    InitData();
    // The price button is tied to the goods of the season on sale and calls purchase when used. It
    // is set on each enable, because the goods id comes from the manager and can differ once the
    // season has moved on.
    if (auto *price = commonBtnPurchaseIap.get(); price && pass())
        price->SetModelId(pass()->GetGoodsItemId(), [this] { purchase(); }, true);
    OnCurrBattlePassChangeToken =
        EventBus::Global().Subscribe<CurrBattlePassChangeEvent>([this](auto &) { LoadSeasonPhoto(); });
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
}

void BattlePassPurchasePage::onDisable() {
    OnCurrBattlePassChangeToken.Dispose();
    UIPage::onDisable();
}

bool BattlePassPurchasePage::OnMobileNativeBackEvent() {
    Close();
    return true;
}

void BattlePassPurchasePage::LoadSeasonPhoto() {
    // There are two layouts: season 1 has its own and later seasons share the other, so season 5
    // shows the second. A missing pass counts as season 1.
    const bool first = !pass() || pass()->CurrentId() == 1;
    Show(_rectseason1.get(), first);
    Show(_rectseason2.get(), !first);
}

// Rebuilds the list of premium rewards. Old entries are hidden and pooled before the checks that
// can return early, so without a pass or template the list ends empty instead of showing a former
// season's rewards.
void BattlePassPurchasePage::InitData() {
    // The entries go back to the pool; a second fill reuses them.
    for (auto &item : items_)
        if (auto *i = item.get()) {
            i->gameObject().setActive(false);
            pool_.push_back(item);
        }
    items_.clear();
    auto *root = _rectRewardShow_root.get();
    auto *tmpl = itemTemplate.get();
    if (!root || !tmpl || !pass()) return;
    // Hands out one visible entry, from the pool if it has any, else as a new copy of the
    // template. Null comes back when the copy fails or lacks the component, and callers skip that
    // reward.
    auto take = [&]() -> BattlePasRewardShowItem * {
        engine::Ref<BattlePasRewardShowItem> item;
        if (!pool_.empty()) {
            item = pool_.back();
            pool_.pop_back();
        } else {
            engine::GameObject *copy = engine::world().instantiate(*tmpl, root, false);
            item = copy ? copy->getComponent<BattlePasRewardShowItem>() : nullptr;
        }
        if (auto *i = item.get()) {
            // Needed for both origins: pooled entries were switched off on return, and copies come
            // from a template hidden in OnCreate.
            i->gameObject().setActive(true);
            items_.push_back(item);
        }
        return item.get();
    };
    // Currencies are filled before items, so they take the first entries handed out.
    for (const auto &currency : pass()->GetCurrBattlePassCurrencyRewardsData(BattlePassRewardType::Premium))
        if (auto *i = take()) i->SetData(currency);
    for (const auto &reward : pass()->GetCurrBattlePassGameItemRewardsData(BattlePassRewardType::Premium))
        if (auto *i = take()) i->SetData(reward);
}

void BattlePassPurchasePage::purchase() {
    // The success callback captures nothing and names the page by id, so it can run after this
    // page object has gone. A refused start is reported by the manager in the log, and the page
    // stays open.
    if (pass()) pass()->StartPurchasePremiumBattlePass([] { BattlePassPremiumBought(UIPageId::BattlePassPurchasePage); });
}

void BattlePassPurchasePage::Close() { ClosePage(UIPageId::BattlePassPurchasePage); }

void BattlePassPurchasePage::describe(engine::data::Describe<BattlePassPurchasePage> &d) {
    using T = BattlePassPurchasePage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose_bg", &T::_btnClose_bg).field("_rectRewardShow_root", &T::_rectRewardShow_root)
        .field("_rectseason1", &T::_rectseason1).field("_rectseason2", &T::_rectseason2)
        .field("itemTemplate", &T::itemTemplate).field("commonBtnPurchaseIap", &T::commonBtnPurchaseIap);
}

void BattlePassPosterPage::OnCreate() {
    UIPage::OnCreate();
    bind(buy_btn.get(), this, "passPoster.buy", [this] { OnBuyClick(); });
    bind(close_btn.get(), this, "passPoster.close", [this] { OnCloseButtonClick(); });
    // The price is written when the page is created, not on each opening.
    InitPrice();
}

void BattlePassPosterPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    AnalyticsManager::OnMainpageGift("com.tavi.brickhaven.android.passiap", "通行证付费档位");
}

void BattlePassPosterPage::InitPrice() {
    // When the pass, the store, the goods or the store id is missing, the price label keeps the
    // text it has.
    if (!pass() || !svc().Iap) return;
    auto *goods = ShopRoads::Goods(pass()->GetGoodsItemId());
    if (goods && goods->Info && goods->Info->IAPId) setText(price_txt.get(), svc().Iap->GetPriceStr(*goods->Info->IAPId));
}

void BattlePassPosterPage::OnBuyClick() {
    if (pass()) pass()->StartPurchasePremiumBattlePass([] { BattlePassPremiumBought(UIPageId::BattlePassPosterPage); });
}

void BattlePassPosterPage::OnCloseButtonClick() { ClosePage(UIPageId::BattlePassPosterPage); }

void BattlePassPosterPage::describe(engine::data::Describe<BattlePassPosterPage> &d) {
    using T = BattlePassPosterPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("close_btn", &T::close_btn).field("buy_btn", &T::buy_btn).field("price_txt", &T::price_txt);
}

void PickupStarPage::OnCreate() {
    UIPage::OnCreate();
    bind(watch.get(), this, "pickupStar.watch", [this] { OnWatch(); });
    bind(close.get(), this, "pickupStar.close", [this] { OnCloseBtnClick(); });
}

bool PickupStarPage::OnMobileNativeBackEvent() {
    OnCloseBtnClick();
    return false;
}

void PickupStarPage::OnWatch() {
    // Goes straight to the same boost hook that StartStarBuff uses. With no hook installed the tap
    // has no effect.
    if (auto &trigger = svc().TriggerBoost) trigger();
}

void PickupStarPage::OnCloseBtnClick() { ClosePage(UIPageId::PickupStarPage); }

void PickupStarPage::describe(engine::data::Describe<PickupStarPage> &d) {
    d.base<Nerith::LightWeightUI::UIPage>().field("close", &PickupStarPage::close).field("watch", &PickupStarPage::watch);
}

} // namespace AppLogic
