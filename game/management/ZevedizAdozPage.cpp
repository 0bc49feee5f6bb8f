/*
 * Shows the story event's page and the reward cells on it. OnOpenBefore fills the cells from the
 * reward table, puts the reward tenant in a cell of its own, and picks the go or the take button
 * by whether the task level was entered. Each cell turns one reward into an icon and a value text
 * and keeps a pointer to it for the detail tip. Taking the reward closes the page, passes its cash
 * value to the account's limit check and leaves the grant to the story manager, which builds its
 * own list.
 */
#include "cfg/Tables.h"
#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/TbZevedizAdozRewardConfig.h"
#include "cfg/TbZevedizAdozSystemConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "cfg/rows/ZevedizAdozRewardConfig.h"
#include "cfg/rows/ZevedizAdozSystemConfig.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/RewardUtility.h"
#include "game/account/format/FormatUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/management/ManagementPages.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/messages/GameMessageManager.h"

#include <sstream>

namespace AppLogic::UI {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::GameAssetHelper;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
const std::string kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/";
// Built from kSprites, so it has to stay below it: constants in one file are initialised from top
// to bottom.
const std::string kCashIcon = kSprites + "MainPage/少量现金双倍收益2.png";
std::string Separated(std::int64_t amount) {
    return FormatUtility::FormatNumber(static_cast<double>(amount), true).value_or(std::to_string(amount));
}
// A stream drops trailing zeros: 30 minutes gives 30 and 1.5 gives 1.5, where std::to_string would
// give 30.000000.
std::string FloatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

// ---- Reward cell ------------------------------------------------------------------------------------------------

void ZevedizAdozRewardCell::awake() {
    if (auto *b = G<engine::Button>("BG/@_btnReward"))
        b->onClick.addListener({engine::DelegateKey{this, "reward.tip"}, [this] { OnRewardClick(); }});
}

// A sprite that can't be found leaves the image's current one in place. The native size is applied
// last because it follows the sprite set by then.
void ZevedizAdozRewardCell::SetSprite(const std::string &path, const std::string &address, bool nativeSize) {
    auto *image = G<engine::Image>(path);
    if (!image)
        return;
    if (auto sprite = GameAssetHelper::FindAsset<engine::Sprite>(address))
        image->sprite = sprite.get();
    if (nativeSize)
        image->setNativeSize();
}

// Draws one reward; a currency wins over an item when both are set. Only the address of info is
// kept, so the reward must live until the next SetData or as long as the cell can be clicked.
void ZevedizAdozRewardCell::SetData(const cfg::Hearthold::CommonRewardInfo &info) {
    _commonRewardInfo = &info;
    // Cells are filled again on each opening, so the icon roots are hidden first and the branch
    // taken shows just its own.
    for (const char *path : {"BG/@_imgIcon", "BG/Mask/@_imgAircraftIcon", "BG/@_imgTenantExp", "BG/@_rectpet_IconRoot",
                             "BG/@_imgLuckyDrop"})
        SetActive(W(path), false);
    // The minutes label sits under the icon that currencies also use; without this a cell that
    // last showed dynamic cash would keep its minutes.
    SetText(G<engine::Text>("BG/@_imgIcon/@_textDynMin"), "");
    auto *value = G<engine::Text>("BG/@_textRewardValue");
    if (info.GameCurrencyReward) {
        const auto &c = *info.GameCurrencyReward;
        SetActive(W("BG/@_imgIcon"), true);
        SetText(value, Separated(c.Num));
        switch (c.Type) {
        case GameCurrencyType::Cash:
            SetSprite("BG/@_imgIcon", kCashIcon);
            SetText(value, FormatUtility::FormatMoney(c.Num));
            break;
        case GameCurrencyType::Diamond:
            SetSprite("BG/@_imgIcon", kSprites + "Common/钻石1.png");
            break;
        case GameCurrencyType::Tin:
            SetSprite("BG/@_imgIcon", kSprites + "Common/罐头icon.png", true);
            break;
        case GameCurrencyType::NormalPetCoin:
            SetSprite("BG/@_imgIcon", kSprites + "Common/宠物币紫色.png", true);
            break;
        case GameCurrencyType::AdvancePetCoin:
            SetSprite("BG/@_imgIcon", kSprites + "Common/宠物币金色.png", true);
            break;
        default:
            if (auto *image = G<engine::Image>("BG/@_imgIcon"))
                if (auto sprite = GameCurrencyUtility::GetCurrencySprite(c.Type, GameCurrencySpriteType::Standard))
                    image->sprite = sprite.get();
            break;
        }
        return;
    }
    const auto *item = info.GameItemReward.get();
    if (!item)
        return;
    using namespace cfg::Hearthold;
    // The type id tells which class the item is, which is what makes each static_cast below valid.
    switch (item->GetTypeId()) {
    case GameItemDynamicCash::kTypeId: {
        const auto &dyn = static_cast<const GameItemDynamicCash &>(*item);
        SetActive(W("BG/@_imgIcon"), true);
        SetSprite("BG/@_imgIcon", kCashIcon);
        // The amount depends on the current income, so it is worked out at each filling, while the
        // label beneath shows the configured minutes.
        SetText(value, FormatUtility::FormatMoney(svc().EvaluateDynamicCashByRealTime(dyn.RewardMinutes)));
        SetText(G<engine::Text>("BG/@_imgIcon/@_textDynMin"),
                FloatText(dyn.RewardMinutes) + " " + GetText("Money_Time_Minute"));
        break;
    }
    case GameItemTenantExp::kTypeId: {
        const auto &exp = static_cast<const GameItemTenantExp &>(*item);
        SetActive(W("BG/@_imgTenantExp"), true);
        // Its own sprite, so a reused cell keeps no other kind's.
        if (auto *image = G<engine::Image>("BG/@_imgTenantExp"))
            if (auto sprite =
                    GameCurrencyUtility::GetCurrencySprite(GameCurrencyType::TenantExpCard, GameCurrencySpriteType::Standard))
                image->sprite = sprite.get();
        // Minutes become seconds for this call: 30 minutes are passed as 1800.
        SetText(value, FormatUtility::FormatMoney(svc().ActiveTenantTotalExpByAds(exp.RewardMinutes * 60.0f)));
        break;
    }
    case GameItemLuckDrop::kTypeId: {
        const auto &box = static_cast<const GameItemLuckDrop &>(*item);
        auto *root = W("BG/@_imgLuckyDrop");
        SetActive(root, true);
        SetSprite("BG/@_imgLuckyDrop", kSprites + "Common/箱子1.png");
        if (root && root->transform().childCount() > 0) {
            auto *stars = root->transform().child(0);
            // The type counts from 0 and the stars from 1: type 0 shows one star, type 2 shows the
            // first three.
            const int shown = static_cast<int>(box.LuckDropType) + 1;
            for (int i = 0; i < stars->childCount(); ++i)
                SetActive(&stars->child(i)->gameObject(), i < shown);
        }
        SetText(value, "");
        break;
    }
    case GameItemPet::kTypeId: {
        const auto &pet = static_cast<const GameItemPet &>(*item);
        SetActive(W("BG/@_rectpet_IconRoot"), true);
        if (auto card = svc().PetCard(pet.PetId)) {
            SetSprite("BG/@_rectpet_IconRoot/@PetIcon", card->BustSpritePath);
            SetText(G<engine::Text>("BG/@_rectpet_IconRoot/Image/@pet_name"), card->Name);
        }
        SetText(value, "1");
        break;
    }
    case GameItemTenant::kTypeId: {
        const auto &tenant = static_cast<const GameItemTenant &>(*item);
        SetActive(W("BG/Mask/@_imgAircraftIcon"), true);
        if (auto card = svc().TenantCard(tenant.TenantId)) {
            SetSprite("BG/Mask/@_imgAircraftIcon", card->IconPath);
            SetSprite("BG/Mask/@_imgAircraftIcon/@_imgAircraftType", card->IapIconBg);
            // A tenant has no amount, so its talent name takes the value's place.
            SetText(value, GetText(card->TalentName));
        }
        break;
    }
    // The item kinds from here on borrow the tenant experience image for a picture of their own
    // and show no amount.
    case GameItemApartmentStarDailyRewardUpgrade::kTypeId:
        SetActive(W("BG/@_imgTenantExp"), true);
        SetSprite("BG/@_imgTenantExp", kSprites + "ApartmentStarLevel/每日收益.png");
        SetText(value, "");
        break;
    case GameItemApartmentStarUpgrade::kTypeId:
        SetActive(W("BG/@_imgTenantExp"), true);
        SetSprite("BG/@_imgTenantExp", kSprites + "ApartmentStarLevel/公寓升级.png");
        SetText(value, "");
        break;
    case GameItemPeripheryBuild::kTypeId: {
        const auto &shop = static_cast<const GameItemPeripheryBuild &>(*item);
        // Only these IDs have a picture; any other leaves name null and skips the sprite load.
        const char *name = shop.ID == 1011   ? "便利店小1"
                           : shop.ID == 1010 ? "便利店小2"
                           : shop.ID == 2016 ? "便利店小3"
                           : shop.ID == 2017 ? "咖啡店小"
                           : shop.ID == 2018 ? "汉堡店小"
                                             : nullptr;
        SetActive(W("BG/@_imgTenantExp"), true);
        if (name)
            SetSprite("BG/@_imgTenantExp", kSprites + "ApartmentStarLevel/" + name + ".png");
        SetText(value, "");
        break;
    }
    // An unhandled item kind shows no icon, since they were hidden at the start, and leaves an
    // error in the log.
    default:
        engine::logError("未适配的物品图标，请联系程序");
        break;
    }
}

std::string ZevedizAdozRewardCell::ValueText() {
    auto *t = G<engine::Text>("BG/@_textRewardValue");
    return t ? t->text : std::string();
}

// The tip opens at the button, or at the cell itself when there is no button. A cell that was
// never filled ignores the click.
void ZevedizAdozRewardCell::OnRewardClick() {
    if (!_commonRewardInfo)
        return;
    auto *b = G<engine::Button>("BG/@_btnReward");
    engine::Transform *at = b ? &b->transform() : &transform();
    if (_commonRewardInfo->GameCurrencyReward)
        GameMessageManager::OnClickItemDetail(at, ShopItemType::Currency, nullptr, _commonRewardInfo->GameCurrencyReward);
    else
        GameMessageManager::OnClickItemDetail(at, ShopItemType::GameItem, _commonRewardInfo->GameItemReward.get(),
                                              std::nullopt);
}

void ZevedizAdozRewardCell::describe(engine::data::Describe<ZevedizAdozRewardCell> &d) {
    d.base<engine::Behaviour>();
}

// ---- Story event page -------------------------------------------------------------------------------------------

namespace {
const std::string kTenantCell = "MainLayer/Reward/TenantRewardCell/";
}

void ZevedizAdozPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = G<engine::Button>("MainLayer/Title/@_btnCloseBg"))
        b->onClick.addListener({engine::DelegateKey{this, "story.close"}, [this] { OnBtnCloseClick(); }});
    if (auto *b = G<engine::Button>("MainLayer/TaskRoot/@_btnGoto"))
        b->onClick.addListener({engine::DelegateKey{this, "story.goto"}, [this] { OnGotoClick(); }});
    if (auto *b = G<engine::Button>("MainLayer/TaskRoot/@_btnFinished"))
        b->onClick.addListener({engine::DelegateKey{this, "story.take"}, [this] { OnTakeReward(); }});
}

void ZevedizAdozPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    const auto &tables = cfg::TableManager::Tables();
    const auto &rows = tables.TbZevedizAdozRewardConfig().DataList();
    for (std::size_t i = 0; i < rewardCells.size(); ++i) {
        auto *cell = rewardCells[i].get();
        if (!cell)
            continue;
        // Cells pair with table rows by index. With four cells and three rows the fourth is
        // hidden; a row with no reward hides its own cell, and the later ones don't move up.
        const bool shown = i < rows.size() && rows[i] && rows[i]->Reward;
        SetActive(&cell->gameObject(), shown);
        if (shown)
            cell->SetData(*rows[i]->Reward);
    }
    const int tenantId = tables.TbZevedizAdozSystemConfig().Data().RewardTenantId;
    // Created once and kept as a member, because the cell holds a pointer to it after this method
    // returns. The tenant id is written again on each opening.
    if (!_tenantReward) {
        _tenantReward = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
        _tenantReward->GameItemReward = std::make_shared<cfg::Hearthold::GameItemTenant>();
    }
    static_cast<cfg::Hearthold::GameItemTenant &>(*_tenantReward->GameItemReward).TenantId = tenantId;
    if (auto *cell = TenantReward.get())
        cell->SetData(*_tenantReward);
    // No story manager counts as not finished, which leaves the go button.
    const bool finished = svc().Story() && svc().Story()->CheckIsZevedizAdozFinished();
    if (auto *b = G<engine::Button>("MainLayer/TaskRoot/@_btnGoto"))
        SetActive(&b->gameObject(), !finished);
    if (auto *b = G<engine::Button>("MainLayer/TaskRoot/@_btnFinished"))
        SetActive(&b->gameObject(), finished);
    const auto card = svc().TenantCard(tenantId);
    auto *buffRoot = widgets_.Obj(transform(), kTenantCell + "@_rectBuffRoot");
    SetActive(buffRoot, card && card->HaveBuff);
    // The buff row is looked up only when the card names a buff; a type missing from the table
    // leaves the icon and its backgrounds untouched.
    if (card && card->HaveBuff && card->FirstBuff) {
        if (const auto *row = tables.TbTenantBuffTypeData().GetOrDefault(*card->FirstBuff)) {
            if (auto *icon = G<engine::Image>(kTenantCell + "@_rectBuffRoot/@_imgBuffIcon"))
                if (auto sprite = GameAssetHelper::FindAsset<engine::Sprite>(
                        "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/" + row->BuffIcon.str() + ".png"))
                    icon->sprite = sprite.get();
            // Shows the one background whose number equals the quality: quality 2 shows Bg2 and
            // hides 1 and 3. A quality outside 1 to 3 hides all three.
            const int q = static_cast<int>(row->Quality);
            for (int i = 1; i <= 3; ++i)
                SetActive(widgets_.Obj(transform(), kTenantCell + "@_rectBuffRoot/@_imgBuffIconBg" + std::to_string(i)),
                          i == q);
        }
    }
    // Gives (1/1) when finished, otherwise (0/1) with the 0 in red.
    const std::string counter = finished ? "1" : "<color=#FF0000>0</color>";
    SetText(G<engine::Text>("MainLayer/TaskRoot/@_txtTaskDesc"),
            GetText("Emergency_Task_Desc") + " <b><color=#000000>(" + counter + "/1)</color></b>");
}

// The level page takes this page's place first; the map is moved last, to the level the task asks
// for.
void ZevedizAdozPage::OnGotoClick() {
    svc().CloseAndOpenPage(UIPageId::ZevedizAdozPage, UIPageId::LevelSystemPage);
    svc().OpenPage(UIPageId::TopInfoPage, true);
    svc().FocusWorldMapOn(cfg::TableManager::Tables().TbZevedizAdozSystemConfig().Data().TaskLevelId);
}

void ZevedizAdozPage::OnTakeReward() {
    // Closes first, before anything the limit check or the grant puts on screen.
    OnBtnCloseClick();
    const auto &rows = cfg::TableManager::Tables().TbZevedizAdozRewardConfig().DataList();
    // This list serves only to value the cash. The grant takes its rewards from the manager's
    // settings, so changing this list changes the limit check, not what the player gets.
    RewardUtility::Rewards rewards;
    for (const auto &row : rows)
        if (row && row->Reward)
            rewards.push_back(row->Reward);
    if (_tenantReward)
        rewards.push_back(_tenantReward);
    // Captures nothing and fetches the manager when it runs, so it doesn't depend on the page,
    // which has already been told to close.
    auto take = [] {
        if (auto *story = ManagementPageServices::Get().Story())
            story->TaskZevedizAdozReward();
    };
    if (auto *account = AccountManager::Instance())
        account->TryPopCashLimitMessagePage(RewardUtility::GetRewardCashValue(rewards), take);
    else
        take();
}

void ZevedizAdozPage::OnBtnCloseClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_page_close);
    svc().ClosePage(UIPageId::ZevedizAdozPage, true);
}

// Asks the story manager afresh rather than reading the buttons, so it can differ from a page
// filled before the level was entered.
std::string ZevedizAdozPage::StatusLine() {
    const bool finished = svc().Story() && svc().Story()->CheckIsZevedizAdozFinished();
    return std::string("story page: task ") + (finished ? "1/1, take" : "0/1, go");
}

// The code here doesn't assign these two, and OnOpenBefore checks the cells for null before use;
// the names tie them to the page's data.
void ZevedizAdozPage::describe(engine::data::Describe<ZevedizAdozPage> &d) {
    d.base<UIPage>()
        .field("rewardCells", &ZevedizAdozPage::rewardCells)
        .field("TenantReward", &ZevedizAdozPage::TenantReward);
}

} // namespace AppLogic::UI
