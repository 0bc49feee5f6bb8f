/*
 * Turns the box and reward pool tables into two previews of what a box can give and how likely it
 * is. Both build a LuckDropRewardPreviewModel per reward, pairing a table row with the drawable
 * weight of its pool, and take chance, lock and odds from the same free functions, so their
 * numbers agree. One page fills a fixed list of sections and entries; the other flattens the
 * models into a list that a recycling grid reads by index. Models point at table rows without
 * owning them, so the rows must outlive the models.
 */
#include "game/liveops/LuckDropPreviewPages.h"

#include "cfg/Tables.h"
#include "cfg/TbLuckDropConfig.h"
#include "cfg/TbLuckDropRewardPoolConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/ConditionBase.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "cfg/rows/LuckDropConfig.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/ConditionUtility.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/config/TableManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/liveops/LuckDropPage.h"
#include "game/liveops/RewardFaceViews.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <cstdio>
#include <map>

namespace AppLogic {

namespace {
namespace H = cfg::Hearthold;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPageId;

// This and setText accept null, so the result of a widget lookup can be passed straight in and an
// absent widget is skipped.
void setActive(engine::GameObject *o, bool on) {
    if (o)
        o->setActive(on);
}
void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}
void rebuild(engine::Transform *t) {
    // The cast gives null both for a null pointer and for a transform that is not a RectTransform,
    // so neither needs a check of its own.
    if (auto *r = dynamic_cast<engine::RectTransform *>(t))
        engine::layout::forceRebuildImmediate(*r);
}

// Returns the first player-level condition in list order, whether or not it is met; conditions of
// other kinds are passed over.
const H::Condition_GlobalPlayerLevel *levelLock(const H::LuckDropRewardPoolConfig &row) {
    for (const auto &c : row.UnlockConditions)
        if (const auto *level = dynamic_cast<const H::Condition_GlobalPlayerLevel *>(c.get()))
            return level;
    return nullptr;
}

bool isCardPack(H::GameCurrencyType t) {
    return t == H::GameCurrencyType::CardPackBase || t == H::GameCurrencyType::CardPackRare ||
           t == H::GameCurrencyType::CardPackLegend;
}

// The localization key and sprite path that stand for a pet draw of one type.
struct PetCard {
    const char *key, *sprite;
};
PetCard petCard(H::PetGachaType type) {
    switch (type) {
    case H::PetGachaType::PremiumUnboxing:
        return {"Info_Popup_AdvancedPet", "Assets/Diduzodiz/UI/Sprites/Addressable/Pet/宠物卡紫色icon157.png"};
    case H::PetGachaType::NormalUnboxing:
        return {"Info_Popup_RarePet", "Assets/Diduzodiz/UI/Sprites/Addressable/Pet/宠物卡蓝色icon157.png"};
    // Any type other than the two above gets the basic card, so a new enum value shows as basic
    // until it has a case here.
    default:
        return {"Info_Popup_BasicPet", "Assets/Diduzodiz/UI/Sprites/Addressable/Pet/宠物卡绿色icon157.png"};
    }
}

} // namespace

// Null does not mean that the row can be drawn: it may still be locked by a condition of another
// kind. Use this for the level label and LuckDropRowUnlocked for the chance.
const H::Condition_GlobalPlayerLevel *UnmetLevelLock(const H::LuckDropRewardPoolConfig &row) {
    const auto *lock = levelLock(row);
    return lock && !ConditionUtility::Check(*lock) ? lock : nullptr;
}

bool HasOdds(const H::CommonRewardInfo &reward) {
    // The currency reward takes precedence, so the item is looked at only when there is none.
    // OpenLuckDropRewardOdds follows the same order; if the two drift apart, the odds button could
    // show and do nothing.
    return reward.GameCurrencyReward ? isCardPack(reward.GameCurrencyReward->Type)
                                     : dynamic_cast<const H::GameItemPetGacha *>(reward.GameItemReward.get()) != nullptr;
}

// Checks the whole condition list, not just the level lock.
bool LuckDropRowUnlocked(const H::LuckDropRewardPoolConfig &row) {
    return ConditionUtility::Check(row.UnlockConditions, nullptr, nullptr);
}

// Adds up the unlocked rows only. With unlocked weights 30 and 10 and a locked row of 60 the total
// is 40, so the rows read 75.000%, 25.000% and 0.000%.
int LuckDropDrawableWeight(const std::vector<const H::LuckDropRewardPoolConfig *> &rows) {
    int total = 0;
    for (const auto *row : rows)
        if (row && LuckDropRowUnlocked(*row))
            total += row->Weight;
    return total;
}

std::string LuckDropChanceText(const LuckDropRewardPreviewModel &model) {
    const auto *row = model.LuckDropRewardPoolConfig;
    float chance = 0;
    // TotalWeight must come from LuckDropDrawableWeight over the row's own pool. The test for a
    // positive total prevents a division by zero, and the unlock test is needed because a locked
    // row's weight is not part of the total.
    if (row && model.TotalWeight > 0 && LuckDropRowUnlocked(*row))
        chance = static_cast<float>(row->Weight) / static_cast<float>(model.TotalWeight) * 100.f;
    char buf[32];
    // The doubled percent sign prints a single one. A full share gives "100.000%", which fits the
    // buffer easily.
    std::snprintf(buf, sizeof buf, "%.3f%%", static_cast<double>(chance));
    return buf;
}

// ---- Entry ------------------------------------------------------------------------------------------------------

struct PetCachaNewSmllItem::Found {
    engine::Ref<engine::GameObject> condition;
    engine::Ref<engine::Text> level, weight, num;
    engine::Ref<engine::Button> area, odds;
    engine::Ref<engine::Image> icon;
};

PetCachaNewSmllItem::Found &PetCachaNewSmllItem::found() {
    // Created on first use, so the accessors work no matter which of them is called first, even
    // before awake.
    if (!found_)
        found_ = std::make_shared<Found>();
    return *found_;
}

engine::GameObject *PetCachaNewSmllItem::_rectConditionRoot() {
    return FindWidget(*this, found().condition, "@_rectConditionRoot");
}
engine::Text *PetCachaNewSmllItem::_txtPlayerLevel() {
    return FindWidget(*this, found().level, "@_rectConditionRoot/bg/@_txtPlayerLevel");
}
engine::Button *PetCachaNewSmllItem::_btnRewordBgClcik() {
    return FindWidget(*this, found().area, "@_btnRewordBgClcik");
}
engine::Button *PetCachaNewSmllItem::_btnPrevew() {
    return FindWidget(*this, found().odds, "@_btnRewordBgClcik/bg/@_btnPrevew");
}
engine::Text *PetCachaNewSmllItem::_txtWeightText() {
    return FindWidget(*this, found().weight, "@_btnRewordBgClcik/bg/@_txtWeightText");
}
engine::Image *PetCachaNewSmllItem::rewardIcon() {
    return FindWidget(*this, found().icon, "@_btnRewordBgClcik/@rewardIcon");
}
engine::Text *PetCachaNewSmllItem::num() { return FindWidget(*this, found().num, "@_btnRewordBgClcik/@num"); }

void PetCachaNewSmllItem::awake() {
    if (auto *b = _btnRewordBgClcik())
        b->onClick.addListener({this, &PetCachaNewSmllItem::OnClick});
    if (auto *b = _btnPrevew())
        b->onClick.addListener({this, &PetCachaNewSmllItem::OnClickPrevew});
}

engine::Sprite *PetCachaNewSmllItem::GetSprite(H::GameCurrencyType type) const {
    // The first pair with a matching type wins. Without a match the caller gets null and a warning
    // is logged, so a currency must be added to currencySprites to get an icon here.
    for (const auto &pair : currencySprites)
        if (pair.Type == type)
            return pair.Icon.get();
    engine::logWarning("未找到货币类型 " + std::string(H::EnumName(type)) + " 对应的图标！");
    return nullptr;
}

void PetCachaNewSmllItem::SetData(const LuckDropRewardPreviewModel &model) {
    // The entry keeps its own copy because the odds button reads it later, when the list it came
    // from may have been rebuilt.
    _luckDropRewardPreviewModel = model;
    const auto *row = model.LuckDropRewardPoolConfig;
    const auto *reward = row ? row->RewardInfo.get() : nullptr;
    // A model without a row, such as a heading, or a row without a reward leaves the widgets
    // untouched. The dereferences of row and reward further down depend on this return.
    if (!reward)
        return;
    if (reward->GameCurrencyReward)
        SetData(*reward->GameCurrencyReward);
    else
        SetData(reward->GameItemReward);
    setText(_txtWeightText(), LuckDropChanceText(model));
    const auto *lock = UnmetLevelLock(*row);
    if (lock)
        setText(_txtPlayerLevel(), GetText("Tips_Text_Preview", lock->Level));
    // Set on both outcomes, because the entry is filled again on refresh and a label from an
    // earlier fill must disappear once the lock is met.
    setActive(_rectConditionRoot(), lock != nullptr);
    if (auto *b = _btnPrevew())
        b->gameObject().setActive(HasOdds(*reward));
}

void PetCachaNewSmllItem::SetData(const H::GameCurrencyNum &reward) {
    _shopItemType = ShopItemType::Currency;
    gameCurrencyNum = reward;
    // Exactly one of gameItem and gameCurrencyNum is kept per fill. Clearing the other stops a
    // reused entry from passing an old reward to the detail view; the item overload does the
    // reverse.
    gameItem.reset();
    if (auto *i = rewardIcon())
        i->sprite = GetSprite(reward.Type);
    setText(num(), GetText(reward.GetNameIdt()) + " x" + std::to_string(reward.Num));
}

void PetCachaNewSmllItem::SetData(const std::shared_ptr<const H::GameItem> &rewardInfo) {
    // Pet draws carry no amount and are shown as one card. Dynamic cash is stored as minutes and
    // has to be converted into money at the time of the fill.
    if (const auto *pet = dynamic_cast<const H::GameItemPetGacha *>(rewardInfo.get())) {
        const PetCard card = petCard(pet->PetGachaType);
        if (auto *i = rewardIcon())
            i->sprite = LiveOpsViews::FindSprite(card.sprite);
        setText(num(), GetText(card.key) + " x1");
    } else if (const auto *cash = dynamic_cast<const H::GameItemDynamicCash *>(rewardInfo.get())) {
        if (auto *i = rewardIcon())
            i->sprite = GetSprite(H::GameCurrencyType::Cash);
        auto &worth = LuckDropPageHooks::Installed().DynamicCash;
        // The amount of 0 is never shown: this object exists only to supply the name of the cash
        // currency.
        const H::GameCurrencyNum cashNum{H::GameCurrencyType::Cash, 0};
        // The worth comes from an installed hook; while none is set, the amount is formatted as 0.
        setText(num(), GetText(cashNum.GetNameIdt()) + " x" +
                           FormatUtility::FormatMoney(worth ? worth(cash->RewardMinutes) : 0));
    }
    _shopItemType = ShopItemType::GameItem;
    gameItem = rewardInfo;
    gameCurrencyNum.reset();
}

void PetCachaNewSmllItem::OnClick() {
    if (_shopItemType == ShopItemType::GameItem)
        if (const auto *pet = dynamic_cast<const H::GameItemPetGacha *>(gameItem.get())) {
            if (auto &odds = LuckDropPageHooks::Installed().OpenPetOdds)
                odds(pet->PetGachaType);
            // A pet draw ends here even when no hook is installed, so it never reaches the item
            // detail below.
            return;
        }
    // The detail is anchored at the tapped button, or at the entry itself when the button is not
    // found.
    GameMessageManager::OnClickItemDetail(_btnRewordBgClcik() ? &_btnRewordBgClcik()->transform() : &transform(),
                                          _shopItemType, gameItem.get(), gameCurrencyNum);
}

void PetCachaNewSmllItem::OnClickPrevew() { OpenLuckDropRewardOdds(_luckDropRewardPreviewModel); }

// Shared by both kinds of entry. Rewards without odds, and hooks that are not installed, make this
// a silent no-op.
void OpenLuckDropRewardOdds(const LuckDropRewardPreviewModel &model) {
    const auto *row = model.LuckDropRewardPoolConfig;
    const auto *reward = row ? row->RewardInfo.get() : nullptr;
    if (!reward)
        return;
    auto &hooks = LuckDropPageHooks::Installed();
    if (reward->GameCurrencyReward) {
        const auto type = reward->GameCurrencyReward->Type;
        // The cast relies on the card pack currencies lying exactly 10 above their CardPackType
        // values, so renumbering either enum breaks it. The isCardPack test keeps other currencies
        // from being cast at all.
        if (isCardPack(type) && hooks.OpenCardPackOdds)
            hooks.OpenCardPackOdds(static_cast<H::CardPackType>(static_cast<int>(type) - 10));
        // Returns for every currency, card pack or not, so the item is not consulted when a
        // currency is present.
        return;
    }
    if (const auto *pet = dynamic_cast<const H::GameItemPetGacha *>(reward->GameItemReward.get()))
        if (hooks.OpenPetOdds)
            hooks.OpenPetOdds(pet->PetGachaType);
}

void PetCachaNewSmllItem::describe(engine::data::Describe<PetCachaNewSmllItem> &d) {
    d.base<engine::Behaviour>().field("currencySprites", &PetCachaNewSmllItem::currencySprites);
}

// ---- Section ----------------------------------------------------------------------------------------------------

void PetGachaPreviewNewItem::SetData(const H::LuckDropConfig &box,
                                     const std::vector<const H::LuckDropRewardPoolConfig *> &rows) {
    _models.clear();
    const int boxId = static_cast<int>(box.BoxID);
    for (int i = 0; i < static_cast<int>(_starList.size()); ++i)
        if (auto *s = _starList[i].get())
            s->setActive(boxId >= i);
    // Computed once for the pool and copied into its models, so all entries of a section share the
    // same denominator.
    const int total = LuckDropDrawableWeight(rows);
    for (const auto *row : rows)
        _models.push_back({false, box.BoxID, row, total});
    // Entry i shows model i. A null entry still uses up its index, so its reward is not shown;
    // rewards beyond the end of the list stay in _models without an entry, and surplus entries are
    // hidden.
    for (std::size_t i = 0; i < PetCachaNewSmllItemList.size(); ++i) {
        auto *entry = PetCachaNewSmllItemList[i].get();
        if (!entry)
            continue;
        entry->gameObject().setActive(i < _models.size());
        if (i < _models.size())
            entry->SetData(_models[i]);
        // Layout is rebuilt from the inside out: entries first, then itemRoot, then the section,
        // and last the page's root in Refresh. The outer layouts can then measure content that
        // already has its final size.
        rebuild(&entry->transform());
    }
    if (auto *r = itemRoot.get())
        rebuild(r);
    rebuild(&transform());
}

void PetGachaPreviewNewItem::describe(engine::data::Describe<PetGachaPreviewNewItem> &d) {
    using T = PetGachaPreviewNewItem;
    d.base<engine::Behaviour>()
        .field("_starList", &T::_starList)
        .field("PetCachaNewSmllItemList", &T::PetCachaNewSmllItemList)
        .field("itemRoot", &T::itemRoot);
}

// ---- Page -------------------------------------------------------------------------------------------------------

void ShopLuckDropRewardPreviewNewPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &ShopLuckDropRewardPreviewNewPage::OnBtnClose});
}

void ShopLuckDropRewardPreviewNewPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    Refresh();
}

void ShopLuckDropRewardPreviewNewPage::Refresh() {
    const auto &tables = cfg::TableManager::Tables();
    // Groups the rows by pool in table order, which becomes the order of the entries. The pointers
    // refer to rows owned by the table.
    std::map<int, std::vector<const H::LuckDropRewardPoolConfig *>> pools;
    for (const auto &row : tables.TbLuckDropRewardPoolConfig().DataList())
        if (row)
            pools[row->PoolID].push_back(row.get());
    const auto &boxes = tables.TbLuckDropConfig().DataList();
    // Sections and boxes are paired by position, and the loop ends at the shorter of the two
    // lists.
    for (std::size_t i = 0; i < boxes.size() && i < PetGachaPreviewNewItemList.size(); ++i)
        if (auto *section = PetGachaPreviewNewItemList[i].get(); section && boxes[i]) {
            // Indexing creates an empty list for an unknown pool, so such a box still shows its
            // stars, with all its entries hidden.
            section->SetData(*boxes[i], pools[boxes[i]->PoolID]);
            rebuild(&section->transform());
        }
    if (auto *r = itemRoot.get())
        rebuild(r);
}

void ShopLuckDropRewardPreviewNewPage::OnBtnClose() {
    LiveOpsViews::click();
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::ShopLuckDropRewardPreviewNewPage), true);
}

bool ShopLuckDropRewardPreviewNewPage::OnMobileNativeBackEvent() {
    OnBtnClose();
    return false;
}

void ShopLuckDropRewardPreviewNewPage::describe(engine::data::Describe<ShopLuckDropRewardPreviewNewPage> &d) {
    using T = ShopLuckDropRewardPreviewNewPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("PetGachaPreviewNewItemList", &T::PetGachaPreviewNewItemList)
        .field("_btnClose", &T::_btnClose)
        .field("itemRoot", &T::itemRoot);
}

// ---- Grid page --------------------------------------------------------------------------------------------------

void PetCachaRewardShowTitleItem::SetData(const LuckDropRewardPreviewModel &model) {
    const int boxId = static_cast<int>(model.LuckDropType);
    for (int i = 0; i < static_cast<int>(_starList.size()); ++i)
        if (auto *s = _starList[i].get())
            s->setActive(boxId >= i);
}

void PetCachaRewardShowTitleItem::describe(engine::data::Describe<PetCachaRewardShowTitleItem> &d) {
    d.base<engine::GridCell>().field("_starList", &PetCachaRewardShowTitleItem::_starList);
}

// The same caching scheme as in the entry above, but with the paths of the grid cell's own
// hierarchy. There is no slot for a click area, since the button sits on the cell itself.
struct PetCachaRewardShowItem::Found {
    engine::Ref<engine::GameObject> condition;
    engine::Ref<engine::Text> level, weight, num;
    engine::Ref<engine::Button> odds;
    engine::Ref<engine::Image> icon;
};

PetCachaRewardShowItem::Found &PetCachaRewardShowItem::found() {
    if (!found_)
        found_ = std::make_shared<Found>();
    return *found_;
}

engine::GameObject *PetCachaRewardShowItem::_rectConditionRoot() {
    return FindWidget(*this, found().condition, "bg/@_rectConditionRoot");
}
engine::Text *PetCachaRewardShowItem::_txtPlayerLevel() {
    return FindWidget(*this, found().level, "bg/@_rectConditionRoot/@_txtPlayerLevel");
}
engine::Image *PetCachaRewardShowItem::rewardIcon() { return FindWidget(*this, found().icon, "bg/RewordBg/@rewardIcon"); }
engine::Text *PetCachaRewardShowItem::num() { return FindWidget(*this, found().num, "bg/RewordBg/@num"); }
engine::Button *PetCachaRewardShowItem::_btnPrevew() { return FindWidget(*this, found().odds, "bg/bg/@_btnPrevew"); }
engine::Text *PetCachaRewardShowItem::_txtWeightText() {
    return FindWidget(*this, found().weight, "bg/bg/@_txtWeightText");
}

void PetCachaRewardShowItem::awake() {
    if (auto *b = gameObject().getComponent<engine::Button>())
        b->onClick.addListener({this, &PetCachaRewardShowItem::OnClick});
    if (auto *b = _btnPrevew())
        b->onClick.addListener({this, &PetCachaRewardShowItem::OnClickPrevew});
}

// Runs again whenever the grid gives this cell another index, so everything that differs between
// rewards must be set here on both outcomes. The level label shows the bare number, without the
// localized sentence of the other entry.
void PetCachaRewardShowItem::SetData(const LuckDropRewardPreviewModel &model) {
    _luckDropRewardPreviewModel = model;
    const auto *row = model.LuckDropRewardPoolConfig;
    const auto *reward = row ? row->RewardInfo.get() : nullptr;
    if (!reward)
        return;
    if (reward->GameCurrencyReward)
        SetData(*reward->GameCurrencyReward);
    else
        SetData(reward->GameItemReward);
    setText(_txtWeightText(), LuckDropChanceText(model));
    const auto *lock = UnmetLevelLock(*row);
    if (lock)
        setText(_txtPlayerLevel(), std::to_string(lock->Level));
    setActive(_rectConditionRoot(), lock != nullptr);
    if (auto *b = _btnPrevew())
        b->gameObject().setActive(HasOdds(*reward));
}

void PetCachaRewardShowItem::SetData(const H::GameCurrencyNum &reward) {
    _shopItemType = ShopItemType::Currency;
    gameCurrencyNum = reward;
    gameItem.reset();
    if (auto *i = rewardIcon())
        i->sprite = GameCurrencyUtility::GetCurrencySprite(reward.Type, GameCurrencySpriteType::Moderate).get();
    setText(num(), GetText(reward.GetNameIdt()) + "   " + std::to_string(reward.Num));
}

void PetCachaRewardShowItem::SetData(const std::shared_ptr<const H::GameItem> &rewardInfo) {
    // Unlike the other entry, all pet draw types share one picture and the count alone is shown.
    if (dynamic_cast<const H::GameItemPetGacha *>(rewardInfo.get())) {
        if (auto *i = rewardIcon())
            i->sprite = LiveOpsViews::FindSprite("Assets/Diduzodiz/UI/Sprites/Addressable/Pet/PetCard/11001.png");
        setText(num(), "1");
    } else if (const auto *cash = dynamic_cast<const H::GameItemDynamicCash *>(rewardInfo.get())) {
        if (auto *i = rewardIcon())
            i->sprite = LiveOpsViews::FindSprite("Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/少量现金双倍收益2.png");
        auto &worth = LuckDropPageHooks::Installed().DynamicCash;
        const H::GameCurrencyNum cashNum{H::GameCurrencyType::Cash, 0};
        setText(num(), GetText(cashNum.GetNameIdt()) + "   " +
                           FormatUtility::FormatMoney(worth ? worth(cash->RewardMinutes) : 0));
    }
    _shopItemType = ShopItemType::GameItem;
    gameItem = rewardInfo;
    gameCurrencyNum.reset();
}

void PetCachaRewardShowItem::OnClick() {
    // Pet draws go to the item detail here as well; their odds open only through the preview
    // button.
    GameMessageManager::OnClickItemDetail(&transform(), _shopItemType, gameItem.get(), gameCurrencyNum);
}

void PetCachaRewardShowItem::OnClickPrevew() { OpenLuckDropRewardOdds(_luckDropRewardPreviewModel); }

void PetCachaRewardShowItem::describe(engine::data::Describe<PetCachaRewardShowItem> &d) {
    // No fields of its own: the widgets are found by path at run time.
    d.base<engine::GridCell>();
}

namespace {
// Takes the cell size from the template's own rectangle. Without a template, or with one that has
// no RectTransform, minSize keeps its default; the weight of 0 is set either way.
engine::CellSize sizeOf(const engine::GameObject *cellTemplate) {
    engine::CellSize size;
    if (const auto *r = cellTemplate ? dynamic_cast<const engine::RectTransform *>(&cellTemplate->transform()) : nullptr)
        size.minSize = r->sizeDelta;
    size.expansionWeight = 0;
    return size;
}
} // namespace

void ShopLuckDropRewardPreviewPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &ShopLuckDropRewardPreviewPage::OnBtnClose});
    // Both sizes must be ready before init, because the grid receives this page as its source
    // there and may ask for cell sizes from then on.
    CellProperties = sizeOf(rewardCellTemplate.get());
    CellTitleProperties = sizeOf(titleCellTemplate.get());
    if (auto *grid = mainScroller.get())
        grid->init(this);
}

void ShopLuckDropRewardPreviewPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    Refresh();
}

std::vector<LuckDropRewardPreviewModel>
ShopLuckDropRewardPreviewPage::BuildModels(const std::vector<const H::LuckDropConfig *> &boxes,
                                           const std::vector<const H::LuckDropRewardPoolConfig *> &rows) {
    // Works on the passed lists alone and skips null boxes and rows. Two boxes with three and two
    // rewards give seven models: heading, three rewards, heading, two rewards.
    std::map<int, std::vector<const H::LuckDropRewardPoolConfig *>> pools;
    for (const auto *row : rows)
        if (row)
            pools[row->PoolID].push_back(row);
    std::vector<LuckDropRewardPreviewModel> models;
    for (const auto *box : boxes) {
        if (!box)
            continue;
        // The heading goes in before the pool is looked up, which is why a box without a pool
        // still appears.
        models.push_back({true, box->BoxID, nullptr, 0});
        // A find instead of indexing, so that a missing pool can be told apart and no empty one is
        // created.
        auto pool = pools.find(box->PoolID);
        if (pool == pools.end() || pool->second.empty()) {
            engine::logWarning("OnOpenBefore: No RewardPool found for PoolID = " + std::to_string(box->PoolID));
            continue;
        }
        const int total = LuckDropDrawableWeight(pool->second);
        for (const auto *row : pool->second)
            models.push_back({false, box->BoxID, row, total});
    }
    return models;
}

void ShopLuckDropRewardPreviewPage::Refresh() {
    const auto &tables = cfg::TableManager::Tables();
    std::vector<const H::LuckDropConfig *> boxes;
    for (const auto &box : tables.TbLuckDropConfig().DataList())
        boxes.push_back(box.get());
    std::vector<const H::LuckDropRewardPoolConfig *> rows;
    for (const auto &row : tables.TbLuckDropRewardPoolConfig().DataList())
        rows.push_back(row.get());
    // The models must be replaced before reLayout, since the count, size, template and fill
    // callbacks all read _models.
    _models = BuildModels(boxes, rows);
    if (auto *grid = mainScroller.get())
        grid->reLayout({0, 0});
}

engine::CellSize ShopLuckDropRewardPreviewPage::cellSize(engine::RecyclingGrid &, int dataIndex) {
    // Must use the same test as cellTemplate, or a heading would get the size of a reward cell. An
    // index outside the list counts as a reward.
    const bool title = dataIndex >= 0 && dataIndex < static_cast<int>(_models.size()) && _models[dataIndex].IsTitle;
    return title ? CellTitleProperties : CellProperties;
}

engine::Ref<engine::GameObject> ShopLuckDropRewardPreviewPage::cellTemplate(engine::RecyclingGrid &, int dataIndex) {
    const bool title = dataIndex >= 0 && dataIndex < static_cast<int>(_models.size()) && _models[dataIndex].IsTitle;
    return title ? titleCellTemplate : rewardCellTemplate;
}

void ShopLuckDropRewardPreviewPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_models.size()))
        return;
    // The casts must match what cellTemplate chose for this index; a cell of another type is left
    // unfilled.
    const auto &model = _models[dataIndex];
    if (model.IsTitle) {
        if (auto *title = dynamic_cast<PetCachaRewardShowTitleItem *>(&cell))
            title->SetData(model);
    } else if (auto *reward = dynamic_cast<PetCachaRewardShowItem *>(&cell)) {
        reward->SetData(model);
    }
}

void ShopLuckDropRewardPreviewPage::OnBtnClose() {
    LiveOpsViews::click();
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::ShopLuckDropRewardPreviewPage), true);
}

bool ShopLuckDropRewardPreviewPage::OnMobileNativeBackEvent() {
    // Same path as the close button.
    OnBtnClose();
    return false;
}

void ShopLuckDropRewardPreviewPage::describe(engine::data::Describe<ShopLuckDropRewardPreviewPage> &d) {
    using T = ShopLuckDropRewardPreviewPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("mainScroller", &T::mainScroller)
        .field("rewardCellTemplate", &T::rewardCellTemplate)
        .field("titleCellTemplate", &T::titleCellTemplate);
}

} // namespace AppLogic
