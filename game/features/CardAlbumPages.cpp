/*
 * Runs the card album's screens: themes, sub-themes, single cards, the pack shop, a pack's chances
 * and the show played when packs are opened. The theme, sub-theme and card pages are opened
 * through the page state machine and then handed a model by SetData, kept as a plain pointer. The
 * theme, sub-theme and shop pages hold bus subscriptions while enabled and redraw when an event
 * comes. An opened pack's result joins the show's queue, is animated card by card in a coroutine
 * and ends on a result layout whose buttons can open the next pack.
 */
#include "game/features/CardAlbumPages.h"

#include "cfg/Enums.h"
#include "cfg/rows/CardCollectionCardInfo.h"
#include "cfg/rows/CardCollectionCongigInfo.h"
#include "cfg/rows/CardCollectionSubThemeInfo.h"
#include "cfg/rows/CardCollectionThemeInfo.h"
#include "cfg/rows/CardPackGuaranteeInfo.h"
#include "cfg/rows/CardPackInfo.h"
#include "cfg/rows/CardPackProbabilityInfo.h"
#include "cfg/rows/CardQualityInfo.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/RewardUtility.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/FeatureServices.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/GuideIds.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/StoreEvents.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/ui/widgets/CommonRewardCell.h"

#include <cstdio>
#include <functional>

namespace AppLogic {

namespace {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPageId;
using cfg::Hearthold::GameCurrencyType;
namespace kit = PageKit;

constexpr const char *kAlbumGuide = Nerith::Framework::GuideIds::CardAlbum;
constexpr int kPackPageGoodsId = 54;
constexpr const char *kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/";

// Treated as possibly null: callers here test it before use.
CardCollectionManager *album() { return CardCollectionManager::Instance(); }

Nerith::LightWeightUI::UIManager *ui() { return Nerith::LightWeightUI::UIManager::Instance(); }

bool pageOpen(UIPageId id) { return ui() && ui()->IsPageOpen(id); }

// Opens a page through the state machine and hands back the instance.
template <class P> P *openPage(UIPageId id) {
    // The id and P have to belong together, and the dynamic_cast is what checks it. Null comes
    // back without a UI manager, without an instance under the id, or when the page is of another
    // class, so callers test the result before handing over data.
    if (auto *states = NxGame::GameApp::PageStates())
        states->OpenPage(static_cast<int>(id));
    return ui() ? dynamic_cast<P *>(ui()->GetPage(id)) : nullptr;
}

void closePage(UIPageId id) {
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(id), true);
}

void playClose() { AudioManager::PlaySound(AudioClipName::sfx_ui_common_page_close); }

engine::Sprite *findSprite(const std::string &address) {
    // An empty address and a call before the asset system is ready both give null, which setSprite
    // takes as "leave the picture alone".
    if (address.empty() || !Nerith::Framework::GameAssetHelper::IsInit())
        return nullptr;
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

// Keeps the image's own look when the picture is missing.
void setSprite(const engine::Ref<engine::Image> &img, const std::string &address) {
    if (auto *i = img.get())
        if (auto *s = findSprite(address))
            i->sprite = engine::Ref<engine::Sprite>(s);
}

// Joins the config's common prefix to a table path: "A/" and "b.png" give "A/b.png". No separator
// is added, so any slash between the two has to come from the strings. Without a manager or config
// the path goes on as it is.
std::string prefixed(const std::string &path) {
    auto *a = album();
    return a && a->Config ? a->Config->CommonPathPrefix.str() + path : path;
}

// Reads the size from the template's own rectangle, so the cells are as large as the template was
// laid out. A null template, or one without a rect transform, gives the default size.
engine::CellSize templateSize(engine::Component *tmpl) {
    engine::CellSize size;
    if (auto *rect = tmpl ? tmpl->gameObject().rectTransform() : nullptr)
        size.minSize = {rect->rect().width, rect->rect().height};
    return size;
}

// Stars: child i shows below the rating and wears the band's star; the frame (and background) the band's too.
void showStars(const engine::Ref<engine::RectTransform> &root, const engine::Ref<engine::Image> &frame,
               const engine::Ref<engine::Image> &bg, int stars) {
    auto *a = album();
    const auto *band = a ? a->GetCardQualityInfo(stars) : nullptr;
    if (auto *r = root.get())
        for (int i = 0; i < r->childCount(); ++i) {
            auto *child = r->child(i);
            // A rating of 3 over five children turns children 0 to 2 on and 3 and 4 off. This
            // happens even without a quality band; then just the pictures stay as they were.
            child->gameObject().setActive(i < stars);
            if (band)
                if (auto *img = child->gameObject().getComponent<engine::Image>())
                    if (auto *s = findSprite(prefixed(band->StarIconPath.str())))
                        img->sprite = engine::Ref<engine::Sprite>(s);
        }
    if (band) {
        // Either image may be an empty reference, which setSprite skips; the card page passes one
        // for the background.
        setSprite(frame, prefixed(band->FramePath.str()));
        setSprite(bg, prefixed(band->BackgroundPath.str()));
    }
}

void setFill(const engine::Ref<engine::Image> &img, float v) {
    if (auto *i = img.get())
        i->setFillAmount(v);
}

std::string progressText(int current, int total) { return std::to_string(current) + "/" + std::to_string(total); }

// Held packs are counted as currencies numbered from 10 by pack type, so type 2 is currency 12.
// The currency event handlers below test the same range, 10 to 12, and have to change together
// with this.
int packCurrency(const cfg::Hearthold::CardPackInfo &info) { return 10 + static_cast<int>(info.CardPackType); }

// Guards the cast in heldPacks: a type of 3 would otherwise ask for currency 13, which lies
// outside the range used for packs here.
bool knownPackType(const cfg::Hearthold::CardPackInfo &info) {
    const int t = static_cast<int>(info.CardPackType);
    return t >= 0 && t <= 2;
}

// No account or an unknown pack type counts as none held, so the shop cell then offers to buy
// instead of to open.
std::int64_t heldPacks(const cfg::Hearthold::CardPackInfo &info) {
    auto *account = AccountManager::Instance();
    return account && knownPackType(info) ? account->GetCurrencyLong(static_cast<GameCurrencyType>(packCurrency(info))) : 0;
}

std::string openCardText(std::int64_t held) {
    char buf[32];
    // Held packs over the one needed: three give "3/1". The cast matches %lld whatever type
    // std::int64_t is on the platform, and the longest 64-bit number with "/1" fits the buffer.
    std::snprintf(buf, sizeof buf, "%lld/1", static_cast<long long>(held));
    return GetText("Open_Card", std::string(buf));
}

std::string claimName(CardCollectionRewardClaimState s) { return CardCollectionRewardClaimStateName(s); }

// The claim buttons of both pages: the cash-limit question first, then the claim.
void claimWithCashCheck(const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> &rewards,
                        std::function<bool()> claim, std::function<void()> after) {
    kit::PlayClick();
    // The cash worth of the rewards is added up before anything is claimed, since the account asks
    // its question about this sum. Null entries add nothing.
    std::int64_t cash = 0;
    for (const auto &r : rewards)
        if (r)
            cash += RewardUtility::GetRewardCashValue(*r);
    // Both functions are moved into the closure, so it can still be called after this function has
    // returned. The second runs only when the claim reports success; a refused claim leaves the
    // page as it was.
    auto confirm = [claim = std::move(claim), after = std::move(after)] {
        if (claim())
            after();
    };
    // Without an account there is no limit to ask about and the claim runs at once.
    if (auto *account = AccountManager::Instance())
        account->TryPopCashLimitMessagePage(cash, confirm);
    else
        confirm();
}

void musicOn() {
    // The album has a music layer of its own, the one musicOff mutes. Without an audio config the
    // volume falls back to 1.
    auto *config = Nerith::Framework::Audio::AudioConfig::Instance();
    AudioManager::SetBgmLayer(Nerith::Framework::Audio::AudioBgmLayerId::CollectionBook, AudioClipName::bgm_collection_card,
                              std::nullopt, 0.3f, config ? config->MainBGMVolume : 1.f, 0.3f);
}

void musicOff() { AudioManager::MuteBGM(Nerith::Framework::Audio::AudioBgmLayerId::CollectionBook, 0.3f); }

} // namespace

// ---- Cells ----------------------------------------------------------------------------------------------------

void CardCollectionRewardCell::SetData(const cfg::Hearthold::CommonRewardInfo &reward, CardCollectionRewardClaimState state) {
    // The address is kept, not a copy, so the reward has to live as long as the cell shows it.
    _reward = &reward;
    Refresh(state);
}

void CardCollectionRewardCell::Refresh(CardCollectionRewardClaimState state) {
    if (!_reward)
        return;
    const bool claimed = state == CardCollectionRewardClaimState::Claimed;
    // Cells are pooled and may have shown another kind of reward before. The luck-drop mark, the
    // three icons and the minutes text are therefore switched off first, and the branch for the
    // kind turns its own parts on.
    kit::Show(_objLuckDrop, false);
    // Claimed rewards grey out; the luck-drop mark keeps its colours.
    const float g = claimed ? 150.f / 255.f : 1.f;
    // The tint is written even when it is 1, because a reused cell may still be grey from a
    // claimed reward.
    for (auto *icon : {&_imgIcon, &_imgAircraftIcon, &_imgTenantExp}) {
        kit::ShowOwner(*icon, false);
        if (auto *i = icon->get())
            i->color = engine::Color{g, g, g, 1};
    }
    kit::SetText(_textDynMin, "");
    kit::Show(_objCalimedMask, claimed);
    // Cleared before the early returns, so a click on the detail button can't hand over the item
    // or amount of the reward shown earlier.
    _gameItem = nullptr;
    _gameCurrencyNum.reset();
    // Money is looked at first and returns, so a reward that carries both money and an item is
    // shown as money.
    if (const auto &money = _reward->GameCurrencyReward) {
        _shopItemType = ShopItemType::Currency;
        _gameCurrencyNum = money;
        kit::ShowOwner(_imgIcon, true);
        // Cash and diamonds have fixed pictures. Other currencies take their standard sprite, and
        // when there is none the image keeps the picture it had.
        if (money->Type == GameCurrencyType::Cash)
            setSprite(_imgIcon, "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/少量现金双倍收益2.png");
        else if (money->Type == GameCurrencyType::Diamond)
            setSprite(_imgIcon, "Assets/Diduzodiz/UI/Sprites/Addressable/Common/钻石中量.png");
        else if (auto *i = _imgIcon.get())
            if (auto s = GameCurrencyUtility::GetCurrencySprite(money->Type, GameCurrencySpriteType::Standard); s.get())
                i->sprite = engine::Ref<engine::Sprite>(s.get());
        kit::SetText(_textValue, FormatUtility::FormatNumber(static_cast<double>(money->Num), true, false).value_or(""));
        return;
    }
    const auto *item = _reward->GameItemReward.get();
    if (!item)
        return;
    _shopItemType = ShopItemType::GameItem;
    _gameItem = item;
    // From here the item's own class decides the look; the casts are tried in order and the first
    // that fits wins.
    if (const auto *box = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(item)) {
        kit::Show(_objLuckDrop, true);
        if (auto *luck = _objLuckDrop.get()) {
            if (auto *i = luck->getComponent<engine::Image>())
                setSprite(engine::Ref<engine::Image>(i), "Assets/Diduzodiz/UI/Sprites/Addressable/Common/箱子1.png");
            // The stars are the children of the mark's first child. One more than the type's
            // number is lit: type 0 shows one star, type 2 shows three.
            if (auto *stars = luck->transform().childCount() > 0 ? luck->transform().child(0) : nullptr)
                for (int c = 0; c < stars->childCount(); ++c)
                    stars->child(c)->gameObject().setActive(c < static_cast<int>(box->LuckDropType) + 1);
        }
        kit::SetText(_textValue, FormatUtility::FormatMoney(box->Count));
    } else if (const auto *tenant = dynamic_cast<const cfg::Hearthold::GameItemTenant *>(item)) {
        kit::ShowOwner(_imgAircraftIcon, true);
        const auto &services = CommonRewardCell::Services();
        // The lookup is a service that may not be set. Without it, or when it knows no such
        // tenant, the icon is shown with the picture it already had.
        if (auto look = services.GetTenantModelById ? services.GetTenantModelById(tenant->TenantId) : std::nullopt) {
            setSprite(_imgAircraftIcon, look->IconPath);
            setSprite(_imgAircraftType, look->IapIconBg);
        }
        kit::SetText(_textValue, "1");
    } else if (const auto *cash = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(item)) {
        kit::ShowOwner(_imgIcon, true);
        setSprite(_imgIcon, "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/少量现金双倍收益2.png");
        const auto &services = CommonRewardCell::Services();
        // Worked out by the service at the moment of drawing, so the figure is the one of this
        // refresh and not a stored one. An unset service counts as 0.
        const std::int64_t amount =
            services.EvaluateDynamicCashByRealTime ? services.EvaluateDynamicCashByRealTime(cash->RewardMinutes) : 0;
        kit::SetText(_textValue, FormatUtility::FormatMoney(amount));
        char minutes[32];
        // %.7g writes no needless zeros: 30 reads "30" and 7.5 reads "7.5".
        std::snprintf(minutes, sizeof minutes, "%.7g", static_cast<double>(cash->RewardMinutes));
        kit::SetText(_textDynMin, std::string(minutes) + " " + GetText("Money_Time_Minute"));
    } else if (const auto *exp = dynamic_cast<const cfg::Hearthold::GameItemTenantExp *>(item)) {
        kit::ShowOwner(_imgTenantExp, true);
        const auto &services = CommonRewardCell::Services();
        // The minutes are multiplied by 60 for the service, so 5 are passed as 300. Without the
        // service the cell shows an amount of 0.
        const std::int64_t amount =
            services.GetActiveTenantTotalExpByAds ? services.GetActiveTenantTotalExpByAds(exp->RewardMinutes * 60) : 0;
        kit::SetText(_textValue, FormatUtility::FormatMoney(amount));
    }
    // Other kinds have no picture here and keep the text the template gave.
}

void CardCollectionRewardCell::OnClickItemDetail() {
    // Refresh leaves at most one of the item and the amount set, so both can be passed without
    // asking which kind this is.
    if (_reward)
        GameMessageManager::OnClickItemDetail(&transform(), _shopItemType, _gameItem, _gameCurrencyNum);
}

void CardCollectionRewardCell::describe(engine::data::Describe<CardCollectionRewardCell> &d) {
    using T = CardCollectionRewardCell;
    // The strings are data, not code: renaming a member leaves them untouched, so the two may
    // differ and have to be kept in step by hand.
    d.base<engine::Behaviour>().field("_imgIcon", &T::_imgIcon).field("_textValue", &T::_textValue)
        .field("_objCalimedMask", &T::_objCalimedMask).field("_objLuckDrop", &T::_objLuckDrop)
        .field("_btnDetail", &T::_btnDetail).field("_imgAircraftIcon", &T::_imgAircraftIcon)
        .field("_imgAircraftType", &T::_imgAircraftType).field("_imgTenantExp", &T::_imgTenantExp)
        .field("_textDynMin", &T::_textDynMin);
}

void CardCollectionRewardCell::awake() {
    kit::OnClick(_btnDetail, this, "album.rewardDetail", [this] { OnClickItemDetail(); });
}

// Fills the row from a pool. The cells in use go back first, so a refill takes them again and
// clones the template only when the pool is empty: going from three rewards to five reuses three
// cells and makes two.
void RewardRow::Fill(CardCollectionRewardCell *tmpl, engine::RectTransform *root,
                     const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> &rewards,
                     CardCollectionRewardClaimState state) {
    for (auto *c : cells) {
        c->gameObject().setActive(false);
        pool.push_back(c);
    }
    cells.clear();
    // The template is there to be cloned and is never shown itself, which is why cells are
    // switched on again below.
    if (tmpl)
        tmpl->gameObject().setActive(false);
    for (const auto &r : rewards) {
        // A null reward takes no cell, so it leaves no gap in the row.
        if (!r)
            continue;
        CardCollectionRewardCell *cell = nullptr;
        if (!pool.empty()) {
            cell = pool.back();
            pool.pop_back();
        } else if (tmpl && root) {
            if (auto *go = engine::world().instantiate(tmpl->gameObject(), root))
                cell = go->getComponent<CardCollectionRewardCell>();
        }
        // No template, no root or a clone without the component: the reward is left out and the
        // rest go on.
        if (!cell)
            continue;
        cell->gameObject().setActive(true);
        // The pool is emptied from its back, so reused cells arrive in another order than they
        // had. Moving each to the end makes the sibling order follow the rewards.
        cell->gameObject().transform().setAsLastSibling();
        cell->SetData(*r, state);
        cells.push_back(cell);
    }
}

const char *CardCollectionSubThemeCell::TitleBackground(int lineIndex) {
    switch (lineIndex) {
    case 0:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/圆底1.png";
    case 1:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/圆底2.png";
    default:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/圆底3.png";
    }
}

void CardCollectionSubThemeCell::awake() {
    // _model is read when the click comes, not when the handler is made, so a recycled cell opens
    // the sub-theme it shows now.
    kit::OnClick(_btnSeeSubTheme, this, "album.subtheme", [this] {
        kit::PlayClick();
        if (auto *page = openPage<CardCollectionSubThemePage>(UIPageId::CardCollectionSubThemePage))
            page->SetData(_model);
    });
}

void CardCollectionSubThemeCell::SetData(CardCollectionSubThemeModel *model) {
    _model = model;
    // The null is stored above, but the cell keeps its last look.
    if (!model)
        return;
    setSprite(_imgIcon, model->SubThemeIconPath());
    kit::SetText(_textName, GetText(model->Info.NameIDT.str()));
    setFill(_imgProgress, model->CollectionProgress);
    kit::SetText(_textProgress, progressText(model->CurrentCollectionCardsAmount, model->TotalCardsAmount));
    kit::Show(_objRedPoint, model->HasNew);
    // The tip marks a reward that is waiting: it shows in the UnClaimed state and in no other.
    kit::Show(_objRewardTip, model->RewardClaimState == CardCollectionRewardClaimState::UnClaimed);
    setSprite(_imgTitleBg, TitleBackground(model->LineIndex));
}

void CardCollectionSubThemeCell::describe(engine::data::Describe<CardCollectionSubThemeCell> &d) {
    using T = CardCollectionSubThemeCell;
    d.base<engine::GridCell>().field("_imgIcon", &T::_imgIcon).field("_imgProgress", &T::_imgProgress)
        .field("_imgTitleBg", &T::_imgTitleBg).field("_textName", &T::_textName).field("_textProgress", &T::_textProgress)
        .field("_objRedPoint", &T::_objRedPoint).field("_objRewardTip", &T::_objRewardTip)
        .field("_btnSeeSubTheme", &T::_btnSeeSubTheme);
}

// Chosen by the top rating of the card's quality band, not by the card's own stars: a card rated 4
// in a band that ends at 5 takes the colour of case 5. Tops without a case give white.
engine::Color CardCollectionCardCell::LockedNameColor(int maxStarRating) {
    auto rgb = [](int r, int g, int b) { return engine::Color{r / 255.f, g / 255.f, b / 255.f, 1}; };
    switch (maxStarRating) {
    case 3:
        return rgb(0x75, 0x4F, 0x3B);
    case 5:
        return rgb(0x44, 0x5B, 0x74);
    case 6:
        return rgb(0x6D, 0x46, 0x33);
    default:
        return engine::Color::white();
    }
}

void CardCollectionCardCell::awake() { kit::OnClick(_btnCard, this, "album.card", [this] { OnClickCard(); }); }

void CardCollectionCardCell::SetData(CardCollectionCardModel *model) {
    _model = model;
    RefreshData();
}

// Redraws from the model alone, so it can be called again after the model has changed, as
// OnClickCard does. Without a model the cell is left as it is.
void CardCollectionCardCell::RefreshData() {
    auto *m = _model;
    if (!m)
        return;
    const bool locked = m->CurrentCollectionAmount < 1;
    const std::string name = GetText(m->Info.NameIDT.str());
    kit::Show(_objLocked, locked);
    kit::Show(_objUnlocked, !locked);
    if (locked) {
        kit::SetText(_textLockedName, name);
    } else {
        // The card's picture is set on this side only; a locked card gets its name and nothing
        // that shows what it looks like.
        kit::SetText(_textUnlockedName, name);
        if (auto *a = album())
            setSprite(_imgIcon, m->CardIconPath(*a));
        // The badge starts at the second copy, so one owned card shows no number.
        kit::Show(_objCount, m->CurrentCollectionAmount > 1);
        kit::SetText(_textCount, std::to_string(m->CurrentCollectionAmount));
    }
    showStars(_transStarRoot, _imgFrame, _imgBg, m->Info.StarRating);
    kit::Show(_objNew, m->IsNew);
    auto *a = album();
    // Without a band for the rating the locked name keeps the colour it has.
    if (const auto *band = a ? a->GetCardQualityInfo(m->Info.StarRating) : nullptr)
        if (auto *t = _textLockedName.get())
            t->color = LockedNameColor(band->MaxStarRating);
}

void CardCollectionCardCell::OnClickCard() {
    kit::PlayClick();
    auto *m = _model;
    if (!m)
        return;
    // A card not yet owned answers with a toast and opens no page, so the card page is reached
    // from here with owned cards only.
    if (m->CurrentCollectionAmount <= 0) {
        IHintToastView::Info info;
        info.Description = GetText("Unlock_Film_Card");
        GameMessageManager::AddHintToast(info);
        return;
    }
    if (auto *page = openPage<CardCollectionCardPage>(UIPageId::CardCollectionCardPage))
        page->SetData(m);
    // Told to the manager by id and whether or not the page opened.
    if (auto *a = album())
        a->ViewCard(m->ID);
    // Redrawn last, because ViewCard may have changed the flag the "new" mark is drawn from.
    RefreshData();
}

void CardCollectionCardCell::describe(engine::data::Describe<CardCollectionCardCell> &d) {
    using T = CardCollectionCardCell;
    d.base<engine::GridCell>().field("_objLocked", &T::_objLocked).field("_objUnlocked", &T::_objUnlocked)
        .field("_objNew", &T::_objNew).field("_objCount", &T::_objCount).field("_textLockedName", &T::_textLockedName)
        .field("_textUnlockedName", &T::_textUnlockedName).field("_textCount", &T::_textCount)
        .field("_imgIcon", &T::_imgIcon).field("_imgBg", &T::_imgBg).field("_imgFrame", &T::_imgFrame)
        .field("_transStarRoot", &T::_transStarRoot).field("_btnCard", &T::_btnCard);
}

// ---- Theme page ---------------------------------------------------------------------------------------------------

void CardCollectionThemePage::OnCreate() {
    UIPage::OnCreate();
    // The size is taken and the template hidden before init hands this page to the grid as its
    // source of cells.
    _cellSize = templateSize(_subThemeCell.get());
    if (auto *c = _subThemeCell.get())
        c->gameObject().setActive(false);
    if (auto *g = _grid.get())
        g->init(this);
    kit::OnClick(_btnClaim, this, "album.themeClaim", [this] { OnClaim(); });
    kit::OnClick(_btnCardPack, this, "album.packs", [] {
        playClose();
        // The pack shop has two page ids. This one is the form inside the phone; the show's shop
        // button opens the other.
        openPage<CardCollectionCardPackPage>(UIPageId::CardCollectionCardPackPage2);
    });
    kit::OnClick(_btnHelp, this, "album.help", [] {
        playClose();
        openPage<CardCollectionHelpPage>(UIPageId::CardCollectionHelpPage);
    });
    if (auto *frame = PhoneUI.get())
        frame->Init([this] { Close(); }, UIPageId::CardCollectionThemePage);
}

void CardCollectionThemePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Brought up to date on each opening; while the page is enabled the currency events keep it
    // so.
    RefreshCardPackRedPoint();
    musicOn();
}

void CardCollectionThemePage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    musicOff();
}

// Subscribes for as long as the page is enabled. The returned tokens hold the subscriptions, and
// onDisable drops them.
void CardCollectionThemePage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    // One generic lambda serves events of several types, since a refresh doesn't look at the
    // event. It passes false so the player's place in the grid is kept.
    auto refresh = [this](auto &) { RefreshData(false); };
    // Emptied first, so enabling twice in a row can't leave two subscriptions to one event.
    _tokens.clear();
    _tokens.push_back(bus.Subscribe<OpenCardPackEvent>(refresh));
    _tokens.push_back(bus.Subscribe<ClaimSubThemeCollectionRewardEvent>(refresh));
    _tokens.push_back(bus.Subscribe<ClaimThemeCollectionRewardEvent>(refresh));
    _tokens.push_back(bus.Subscribe<ViewNewCardEvent>(refresh));
    _tokens.push_back(bus.Subscribe<CurrencyChangedEvent>([this](const CurrencyChangedEvent &e) {
        const int t = static_cast<int>(e.Type);
        // 10 to 12 are the pack currencies, the ones packCurrency gives; a change of any other
        // can't alter the dot.
        if (t >= 10 && t <= 12)
            RefreshCardPackRedPoint();
    }));
}

void CardCollectionThemePage::onDisable() {
    // The subscriptions end before the base class is disabled, so no refresh reaches a page that
    // is going down.
    _tokens.clear();
    UIPage::onDisable();
}

void CardCollectionThemePage::SetData(CardCollectionThemeModel *model) {
    _model = model;
    // A newly set theme starts at the top of the grid, unlike the refreshes made by events.
    RefreshData(true);
}

// Draws the whole page from the model and the manager. Without either of them it returns before
// touching anything, so an event that arrives before SetData does no harm.
void CardCollectionThemePage::RefreshData(bool needResetPos) {
    auto *m = _model;
    auto *a = album();
    if (!m || !a)
        return;
    kit::SetText(_textTitle, GetText(m->Info.NameIDT.str()));
    setSprite(_imgBanner, prefixed(m->Info.BannerTexturePath.str()));
    // The row's list is copied into the vector Fill takes. The copies share the rewards, and the
    // cells' pointers outlast this temporary vector through the references the row itself holds.
    _rewards.Fill(_rewardCell.get(), _rewardRoot.get(),
                  std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>>(m->Info.CardCollectionReward.begin(),
                                                                                 m->Info.CardCollectionReward.end()),
                  m->RewardClaimState);
    setFill(_imgProgress, m->CollectionProgress);
    kit::SetText(_textProgress, progressText(m->CurrentCollectionCardsAmount, m->TotalCardsAmount));
    // The button exists for the player only while a reward waits, so a claimed or unfinished theme
    // shows none.
    kit::ShowOwner(_btnClaim, m->RewardClaimState == CardCollectionRewardClaimState::UnClaimed);
    // Fetched before the grid is laid out, because fillCell reads this list by index.
    _subThemes = a->GetSubThemeFormTheme(m->ID);
    if (auto *g = _grid.get()) {
        if (needResetPos)
            g->reLayout({0, 0});
        else
            g->reLayoutKeepFirstIndex();
    }
}

void CardCollectionThemePage::RefreshCardPackRedPoint() {
    // Without a red dot system the dot is hidden.
    auto *rd = Hearthold::RedDotSystem::Instance();
    kit::Show(_objCardPackRedPoint, rd && rd->GetRedDotCount(CardCollectionManager::kPackRedDotPath) > 0);
}

void CardCollectionThemePage::OnClaim() {
    auto *m = _model;
    if (!m)
        return;
    // The id is captured, not the model, because the claim may run once the cash question is
    // answered. The manager is looked up again at that point for the same reason.
    const int id = m->ID;
    claimWithCashCheck({m->Info.CardCollectionReward.begin(), m->Info.CardCollectionReward.end()},
                       [id] { return album() && album()->TryClaimThemeReward(id); }, [this] { RefreshData(false); });
}

void CardCollectionThemePage::Close() {
    playClose();
    closePage(UIPageId::CardCollectionThemePage);
}

// One line of plain text on what the page shows. Theme 1 with 12 of 90 cards begins "album page:
// theme 1 12/90, sub-themes", followed by entries such as "101 3/9 new reward".
std::string CardCollectionThemePage::StatusLine() const {
    if (!_model)
        return "album page: no theme";
    std::string s = "album page: theme " + std::to_string(_model->ID) + " " +
                    progressText(_model->CurrentCollectionCardsAmount, _model->TotalCardsAmount) + ", sub-themes";
    for (std::size_t i = 0; i < _subThemes.size(); ++i) {
        const auto *st = _subThemes[i];
        s += std::string(i ? ", " : " ") + std::to_string(st->ID) + " " +
             progressText(st->CurrentCollectionCardsAmount, st->TotalCardsAmount) + (st->HasNew ? " new" : "") +
             (st->RewardClaimState == CardCollectionRewardClaimState::UnClaimed ? " reward" : "");
    }
    // Taken from the object on the page and not from the red dot system, so the line tells what is
    // displayed, even if the count has moved on.
    auto *dot = _objCardPackRedPoint.get();
    return s + "; reward " + claimName(_model->RewardClaimState) + ", packs dot " +
           (dot && dot->activeSelf() ? "yes" : "no");
}

engine::Ref<engine::GameObject> CardCollectionThemePage::cellTemplate(engine::RecyclingGrid &, int) {
    // Without a template an empty reference goes back, since a null cell has no game object to
    // refer to.
    return _subThemeCell ? engine::Ref<engine::GameObject>(&_subThemeCell->gameObject()) : engine::Ref<engine::GameObject>();
}

void CardCollectionThemePage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    // An index outside the list leaves the cell as it is.
    if (i < 0 || i >= static_cast<int>(_subThemes.size()))
        return;
    if (auto *c = dynamic_cast<CardCollectionSubThemeCell *>(&cell)) {
        c->SetData(_subThemes[static_cast<std::size_t>(i)]);
        // Cells are recycled, so the object is renamed after what it shows now: "SubTheme101" for
        // id 101.
        cell.gameObject().name = "SubTheme" + std::to_string(_subThemes[static_cast<std::size_t>(i)]->ID);
    }
}

void CardCollectionThemePage::describe(engine::data::Describe<CardCollectionThemePage> &d) {
    using T = CardCollectionThemePage;
    d.base<Nerith::LightWeightUI::UIPage>().field("_textTitle", &T::_textTitle).field("_textProgress", &T::_textProgress)
        .field("_imgBanner", &T::_imgBanner).field("_imgProgress", &T::_imgProgress).field("_rewardRoot", &T::_rewardRoot)
        .field("_rewardCell", &T::_rewardCell).field("_btnClaim", &T::_btnClaim).field("_btnCardPack", &T::_btnCardPack)
        .field("_btnHelp", &T::_btnHelp).field("_objCardPackRedPoint", &T::_objCardPackRedPoint).field("_grid", &T::_grid)
        .field("_subThemeCell", &T::_subThemeCell).field("PhoneUI", &T::PhoneUI);
}

// ---- Sub-theme page --------------------------------------------------------------------------------------------------

void CardCollectionSubThemePage::OnCreate() {
    UIPage::OnCreate();
    // As on the theme page, the size and the hidden template come before the grid's init.
    _cellSize = templateSize(_cardCell.get());
    if (auto *c = _cardCell.get())
        c->gameObject().setActive(false);
    if (auto *g = _grid.get())
        g->init(this);
    kit::OnClick(_btnClaim, this, "album.subClaim", [this] { OnClaim(); });
    if (auto *frame = PhoneUI.get())
        frame->Init([this] { Close(); }, UIPageId::CardCollectionSubThemePage);
}

void CardCollectionSubThemePage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    auto refresh = [this](auto &) { RefreshData(false); };
    // Three events are enough here. A claimed theme reward is not among them, because nothing on
    // this page is drawn from the theme's own reward.
    _tokens.clear();
    _tokens.push_back(bus.Subscribe<OpenCardPackEvent>(refresh));
    _tokens.push_back(bus.Subscribe<ClaimSubThemeCollectionRewardEvent>(refresh));
    _tokens.push_back(bus.Subscribe<ViewNewCardEvent>(refresh));
}

void CardCollectionSubThemePage::onDisable() {
    _tokens.clear();
    UIPage::onDisable();
}

void CardCollectionSubThemePage::SetData(CardCollectionSubThemeModel *model) {
    _model = model;
    // Another sub-theme means another list of cards, so the grid goes back to its start.
    RefreshData(true);
}

void CardCollectionSubThemePage::RefreshData(bool needResetPos) {
    auto *m = _model;
    auto *a = album();
    if (!m || !a)
        return;
    // The head gets the model again on each refresh, so its figures move together with the cards
    // below.
    if (auto *head = _headCell.get())
        head->SetData(m);
    kit::SetText(_textTip, GetText(m->Info.DescIDT.str()));
    _rewards.Fill(_rewardCell.get(), _rewardRoot.get(),
                  std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>>(m->Info.CardCollectionReward.begin(),
                                                                                 m->Info.CardCollectionReward.end()),
                  m->RewardClaimState);
    kit::ShowOwner(_btnClaim, m->RewardClaimState == CardCollectionRewardClaimState::UnClaimed);
    // Replaced before the layout for the same reason as on the theme page: fillCell indexes it.
    _cards = a->GetCardFormSubTheme(m->ID);
    if (auto *g = _grid.get()) {
        // Opening a pack while the player is scrolled down must not throw the view back, so event
        // refreshes keep the first visible index.
        if (needResetPos)
            g->reLayout({0, 0});
        else
            g->reLayoutKeepFirstIndex();
    }
}

void CardCollectionSubThemePage::OnClaim() {
    auto *m = _model;
    if (!m)
        return;
    // Only the id goes into the claim, which may run after the cash question and asks the manager
    // afresh.
    const int id = m->ID;
    claimWithCashCheck({m->Info.CardCollectionReward.begin(), m->Info.CardCollectionReward.end()},
                       [id] { return album() && album()->TryClaimSubThemeReward(id); }, [this] { RefreshData(false); });
}

void CardCollectionSubThemePage::Close() {
    playClose();
    closePage(UIPageId::CardCollectionSubThemePage);
}

// Lists the cards with their copies: two new copies of card 5 read "5 x2 new", and a card never
// drawn reads "6 locked". Without a model the line says "none".
std::string CardCollectionSubThemePage::StatusLine() const {
    if (!_model)
        return "sub-theme page: none";
    std::string s = "sub-theme page: " + std::to_string(_model->ID) + " " +
                    progressText(_model->CurrentCollectionCardsAmount, _model->TotalCardsAmount) + ", reward " +
                    claimName(_model->RewardClaimState) + ", cards";
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        const auto *c = _cards[i];
        s += std::string(i ? ", " : " ") + std::to_string(c->ID) +
             (c->CurrentCollectionAmount > 0 ? " x" + std::to_string(c->CurrentCollectionAmount) : " locked") +
             (c->IsNew ? " new" : "");
    }
    return s;
}

engine::Ref<engine::GameObject> CardCollectionSubThemePage::cellTemplate(engine::RecyclingGrid &, int) {
    return _cardCell ? engine::Ref<engine::GameObject>(&_cardCell->gameObject()) : engine::Ref<engine::GameObject>();
}

void CardCollectionSubThemePage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    if (i < 0 || i >= static_cast<int>(_cards.size()))
        return;
    // A cell of another class is left alone, name included.
    if (auto *c = dynamic_cast<CardCollectionCardCell *>(&cell)) {
        c->SetData(_cards[static_cast<std::size_t>(i)]);
        cell.gameObject().name = "Card" + std::to_string(_cards[static_cast<std::size_t>(i)]->ID);
    }
}

void CardCollectionSubThemePage::describe(engine::data::Describe<CardCollectionSubThemePage> &d) {
    using T = CardCollectionSubThemePage;
    d.base<Nerith::LightWeightUI::UIPage>().field("_rewardRoot", &T::_rewardRoot).field("_rewardCell", &T::_rewardCell)
        .field("_headCell", &T::_headCell).field("_grid", &T::_grid).field("_cardCell", &T::_cardCell)
        .field("_btnClaim", &T::_btnClaim).field("_textTip", &T::_textTip).field("PhoneUI", &T::PhoneUI);
}

// ---- Card page ----------------------------------------------------------------------------------------------------

void CardCollectionCardPage::OnCreate() {
    UIPage::OnCreate();
    kit::OnClick(_btnClose, this, "album.cardClose", [this] { Close(); });
    if (auto *frame = PhoneUI.get())
        frame->Init([this] { Close(); }, UIPageId::CardCollectionCardPage);
}

void CardCollectionCardPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    AudioManager::PlaySound(AudioClipName::sfx_ui_collection_card_pop);
}

void CardCollectionCardPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    musicOff(); // the album's music fades with a card page even while the sub-theme stays open
}

// Needs no refresh by events: the page shows the name, text, picture and stars, and subscribes to
// nothing. A null model is stored but leaves the last card on display.
void CardCollectionCardPage::SetData(CardCollectionCardModel *model) {
    _model = model;
    if (!model)
        return;
    kit::SetText(_textName, GetText(model->Info.NameIDT.str()));
    kit::SetText(_textDesc, GetText(model->Info.DescIDT.str()));
    if (auto *a = album())
        setSprite(_imgCard, model->CardIconPath(*a));
    // The empty braces stand for the background image, which this page doesn't pass, so only the
    // frame and stars take the band's look.
    showStars(_transStarRoot, _imgFrame, {}, model->Info.StarRating);
}

void CardCollectionCardPage::Close() {
    playClose();
    closePage(UIPageId::CardCollectionCardPage);
}

void CardCollectionCardPage::describe(engine::data::Describe<CardCollectionCardPage> &d) {
    using T = CardCollectionCardPage;
    d.base<Nerith::LightWeightUI::UIPage>().field("_textName", &T::_textName).field("_textDesc", &T::_textDesc)
        .field("_imgFrame", &T::_imgFrame).field("_imgCard", &T::_imgCard).field("_transStarRoot", &T::_transStarRoot)
        .field("_btnClose", &T::_btnClose).field("PhoneUI", &T::PhoneUI);
}

// ---- Pack shop ------------------------------------------------------------------------------------------------------

const char *CardPackCell::Background(int packType) {
    switch (packType) {
    case 0:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/底3.png";
    case 1:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/底4.png";
    default:
        return "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/底5.png";
    }
}

void CardPackCell::awake() {
    kit::OnClick(_btnBuy, this, "pack.buy", [this] { OnBuy(); });
    kit::OnClick(_btnOpen, this, "pack.open", [this] { OnOpen(); });
    kit::OnClick(_btnInfo, this, "pack.info", [this] { OnInfo(); });
}

// A single token is enough for one subscription: assigning a new one replaces the old, and
// onDisable assigns an empty one to end it.
void CardPackCell::onEnable() {
    _currencyToken = EventBus::Global().Subscribe<CurrencyChangedEvent>([this](const CurrencyChangedEvent &e) {
        const int t = static_cast<int>(e.Type);
        if (t >= 10 && t <= 12)
            RefreshBtnInfo();
    });
}

void CardPackCell::onDisable() { _currencyToken = {}; }

void CardPackCell::SetData(const cfg::Hearthold::CardPackInfo *info, bool inPhone) {
    _info = info;
    // Kept for OnInfo, which picks the phone's form of the info page by it.
    _isInPhone = inPhone;
    if (!info)
        return;
    kit::SetText(_textName, GetText(info->NameIDT.str()));
    setSprite(_imgIcon, prefixed(info->IconPath.str()));
    kit::SetText(_textPrice, FormatUtility::FormatDiamond(info->RequireCurrency.Num));
    // A currency without a standard sprite leaves the price icon as it was.
    if (auto *i = _imgPriceIcon.get())
        if (auto s = GameCurrencyUtility::GetCurrencySprite(info->RequireCurrency.Type, GameCurrencySpriteType::Standard);
            s.get())
            i->sprite = engine::Ref<engine::Sprite>(s.get());
    kit::SetText(_textCardCount, std::to_string(info->CardCount));
    setSprite(_imgBg, Background(static_cast<int>(info->CardPackType)));
    // Comes last and is also what currency events call: the buttons depend on the account, while
    // the rest of the cell depends on the table row alone.
    RefreshBtnInfo();
}

void CardPackCell::RefreshBtnInfo() {
    if (!_info)
        return;
    const auto held = heldPacks(*_info);
    // The two conditions exclude each other, so exactly one of the buttons is offered: open while
    // a pack is held, buy otherwise.
    kit::ShowOwner(_btnOpen, held > 0);
    kit::ShowOwner(_btnBuy, held <= 0);
    kit::SetText(_textOpen, openCardText(held));
}

void CardPackCell::OnBuy() {
    kit::PlayClick();
    auto *a = album();
    // The order counts: whether the pack can be opened is asked before the purchase is tried, so
    // nothing is bought that could not be opened straight away.
    if (!a || !_info || !a->CanOpenCardPack(_info->ID) || !a->TryBuyTargetCardPack(_info->ID))
        return;
    const int t = static_cast<int>(_info->CardPackType);
    // One of the three flags is true, the one for the pack's type: type 1 passes false, true,
    // false.
    AnalyticsManager::OnCardPackget("卡牌内置商店钻石开卡", 1, t == 0, t == 1, t == 2);
    const int id = _info->ID;
    // A pack just bought is opened directly, while OnOpen goes through TryOpenHeldCardPack. The
    // last argument says that no advert was involved.
    ShowCardPackResult(a->OpenCardPack(id, false), id, false);
}

void CardPackCell::OnOpen() {
    kit::PlayClick();
    auto *a = album();
    // The count is asked again at the click, as the button may have been drawn before it changed.
    if (!a || !_info || heldPacks(*_info) <= 0 || !a->CanOpenCardPack(_info->ID))
        return;
    const int id = _info->ID;
    ShowCardPackResult(a->TryOpenHeldCardPack(id), id, false);
    // Opening may have used up the last held pack, in which case the button has to turn back into
    // buy.
    RefreshBtnInfo();
}

void CardPackCell::OnInfo() {
    kit::PlayClick();
    OpenCardPackInfo(_info, _isInPhone);
}

void CardPackCell::describe(engine::data::Describe<CardPackCell> &d) {
    using T = CardPackCell;
    d.base<engine::Behaviour>().field("_textName", &T::_textName).field("_textCardCount", &T::_textCardCount)
        .field("_textPrice", &T::_textPrice).field("_textOpen", &T::_textOpen).field("_imgBg", &T::_imgBg)
        .field("_imgIcon", &T::_imgIcon).field("_imgPriceIcon", &T::_imgPriceIcon).field("_btnInfo", &T::_btnInfo)
        .field("_btnBuy", &T::_btnBuy).field("_btnOpen", &T::_btnOpen);
}

void OpenCardPackInfo(const cfg::Hearthold::CardPackInfo *info, bool inPhone) {
    if (!info)
        return;
    // One page class stands behind both ids; the form is chosen by where the request comes from.
    const auto id = inPhone ? UIPageId::CardCollectionCardPackInfoPage2 : UIPageId::CardCollectionCardPackInfoPage;
    if (auto *page = openPage<CardCollectionCardPackInfoPage>(id))
        page->SetData(info);
}

void CardPackGiftCardPackInfo::awake() {
    kit::OnClick(_btnInfo, this, "album.giftPackInfo", [this] { OnClickInfo(); });
}

void CardPackGiftCardPackInfo::OnClickInfo() {
    kit::PlayClick();
    auto *a = album();
    if (!a)
        return;
    // This button is not part of a pack page and has no phone flag of its own, so it asks whether
    // the phone page is open. A theme without such a pack gives null, which OpenCardPackInfo
    // ignores.
    OpenCardPackInfo(a->GetCurrThemeCardPackInfo(CardPackType), pageOpen(UIPageId::IPonePage));
}

void CardPackGiftCardPackInfo::describe(engine::data::Describe<CardPackGiftCardPackInfo> &d) {
    d.base<engine::Behaviour>().field("CardPackType", &CardPackGiftCardPackInfo::CardPackType)
        .field("_btnInfo", &CardPackGiftCardPackInfo::_btnInfo);
}

void CardCollectionCardPackPage::OnCreate() {
    UIPage::OnCreate();
    // The same class serves the phone form and the plain one. Having a phone frame is what tells
    // them apart, and the flag later picks the ids for closing and for the info page.
    _isInPhone = PhoneUI.get() != nullptr;
    if (auto *a = album())
        for (const auto *info : a->GetCurrentThemeCardPack())
            if (info->CardPackType == cfg::Hearthold::CardPackType::Base) {
                // The first Base pack of the theme dresses the advert panel. It is looked up once,
                // here, and the panel's picture and card count are not set when there is none.
                _adCardPackInfo = info;
                break;
            }
    kit::OnClick(_btnAd, this, "packs.ad", [this] { OnAd(); });
    kit::OnClick(_btnAdPackInfo, this, "packs.adInfo", [this] {
        kit::PlayClick();
        OpenCardPackInfo(_adCardPackInfo, _isInPhone);
    });
    // In the phone the frame brings the way to close; the background and close buttons are wired
    // for the plain form alone.
    if (auto *frame = PhoneUI.get()) {
        frame->Init([this] { Close(); }, UIPageId::CardCollectionCardPackPage2);
    } else {
        kit::OnClick(_btnBg, this, "packs.bg", [this] { Close(); });
        kit::OnClick(_btnClose, this, "packs.close", [this] { Close(); });
    }
    if (auto *c = _cell.get())
        c->gameObject().setActive(false);
}

void CardCollectionCardPackPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Filled before the page is seen, on each opening, so the packs are those of the theme current
    // at that time.
    SetData();
}

void CardCollectionCardPackPage::onEnable() {
    UIPage::onEnable();
    _tokens.clear();
    _tokens.push_back(EventBus::Global().Subscribe<OpenCardPackEvent>([this](const OpenCardPackEvent &e) {
        // Only an advert opening moves the counter drawn here. Held counts are followed by the
        // cells through their own currency subscription.
        if (e.IsAdOpen)
            RefreshData();
    }));
    // A purchase may have been the shop item on this page, whose room and offer RefreshData
    // decides.
    _tokens.push_back(EventBus::Global().Subscribe<IApPurchaseSuccessEvent>([this](auto &) { RefreshData(); }));
}

void CardCollectionCardPackPage::onDisable() {
    _tokens.clear();
    UIPage::onDisable();
}

// Rebuilds the list of packs by the same pooling as RewardRow: used cells are hidden and put back,
// then taken again, and the template is cloned only when none is left.
void CardCollectionCardPackPage::SetData() {
    for (auto *c : _cells) {
        c->gameObject().setActive(false);
        _pool.push_back(c);
    }
    _cells.clear();
    if (auto *a = album())
        for (const auto *info : a->GetCurrentThemeCardPack()) {
            CardPackCell *cell = nullptr;
            if (!_pool.empty()) {
                cell = _pool.back();
                _pool.pop_back();
            } else if (auto *tmpl = _cell.get(); tmpl && _cellRoot) {
                if (auto *go = engine::world().instantiate(tmpl->gameObject(), _cellRoot.get()))
                    cell = go->getComponent<CardPackCell>();
            }
            if (!cell)
                continue;
            cell->gameObject().setActive(true);
            // Keeps the sibling order equal to the order of the packs, whatever order the pool
            // gives the cells in.
            cell->gameObject().transform().setAsLastSibling();
            cell->gameObject().name = "Pack" + std::to_string(info->ID);
            cell->SetData(info, _isInPhone);
            _cells.push_back(cell);
        }
    if (_adCardPackInfo) {
        setSprite(_imgAdPackIcon, prefixed(_adCardPackInfo->IconPath.str()));
        kit::SetText(_textAdCardCount, std::to_string(_adCardPackInfo->CardCount));
    }
    // Has to follow the loop, because it walks _cells to set their buttons.
    RefreshData();
}

void CardCollectionCardPackPage::RefreshData() {
    auto *a = album();
    const int daily = a && a->Config ? a->Config->DailyFreeAdCardPackCount : 0;
    // Advert packs left over the daily number: 5 a day with 2 taken reads "3/5". Without a manager
    // both are 0 and the text is "0/0".
    kit::SetText(_textTodayAdTime, std::to_string(daily - (a ? a->TodayGetAdCardPackTime() : 0)) + "/" + std::to_string(daily));
    // The page makes room for the shop item 54 it may show, taller while it is on sale.
    GoodsItemModel *goods = nullptr;
    // goods stays null when the manager is missing or doesn't know the item. The background then
    // keeps its height, and the offer is hidden further down.
    if (auto *manager = GoodsItemManager::Instance(); manager && manager->TryGetGoodsItemModel(kPackPageGoodsId, goods) && goods)
        if (auto *bg = _rectBG.get()) {
            bg->sizeDelta.y = goods->IsAvailable() ? _shopItemActiveHeight : _shopItemInactiveHeight;
            bg->anchoredPosition = engine::vec2{0, 0};
        }
    // Shown only in that room: once bought it leaves with the room on the next refresh.
    if (auto *offer = _dailyPack.get()) {
        offer->SetData(goods);
        offer->gameObject().setActive(goods && goods->IsAvailable());
    }
    for (auto *c : _cells)
        c->RefreshBtnInfo();
}

void CardCollectionCardPackPage::OnAd() {
    kit::PlayClick();
    auto *a = album();
    if (!a)
        return;
    // The counter is refreshed even when the result is null; ShowCardPackResult then returns at
    // once. The id is 0 when the theme has no Base pack.
    a->TryWatchAdToGetCardPack([this](std::shared_ptr<CardPackOpenResult> result) {
        RefreshData();
        ShowCardPackResult(result, _adCardPackInfo ? _adCardPackInfo->ID : 0, true);
    });
}

void CardCollectionCardPackPage::Close() {
    playClose();
    // The page has to be closed under the id it was opened with, and the phone flag tells which
    // one that was.
    closePage(_isInPhone ? UIPageId::CardCollectionCardPackPage2 : UIPageId::CardCollectionCardPackPage);
}

// Starts with the advert packs left, then the packs with the button they offer: "open 2/1" when
// two are held, "buy 300" when none is and the price is 300.
std::string CardCollectionCardPackPage::StatusLine() const {
    auto *a = album();
    const int daily = a && a->Config ? a->Config->DailyFreeAdCardPackCount : 0;
    std::string s = "pack page: ad packs " + std::to_string(daily - (a ? a->TodayGetAdCardPackTime() : 0)) + "/" +
                    std::to_string(daily) + ";";
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const auto *info = _cells[i]->Info();
        if (!info)
            continue;
        const auto held = heldPacks(*info);
        s += std::string(i ? ", " : " ") + std::string(cfg::Hearthold::EnumName(info->CardPackType)) +
             (held > 0 ? " open " + std::to_string(held) + "/1" : " buy " + std::to_string(info->RequireCurrency.Num));
    }
    return s;
}

void CardCollectionCardPackPage::describe(engine::data::Describe<CardCollectionCardPackPage> &d) {
    using T = CardCollectionCardPackPage;
    d.base<Nerith::LightWeightUI::UIPage>().field("_rectBG", &T::_rectBG).field("_cellRoot", &T::_cellRoot)
        .field("_textTodayAdTime", &T::_textTodayAdTime).field("_textAdCardCount", &T::_textAdCardCount)
        .field("_imgAdPackIcon", &T::_imgAdPackIcon).field("_btnAd", &T::_btnAd).field("_btnAdPackInfo", &T::_btnAdPackInfo)
        .field("_btnBg", &T::_btnBg).field("_btnClose", &T::_btnClose).field("_cell", &T::_cell).field("PhoneUI", &T::PhoneUI)
        .field("_dailyPack", &T::_dailyPack).field("_shopItemActiveHeight", &T::_shopItemActiveHeight)
        .field("_shopItemInactiveHeight", &T::_shopItemInactiveHeight);
}

void CardCollectionCardPackInfoPage::OnCreate() {
    UIPage::OnCreate();
    _isInPhone = PhoneUI.get() != nullptr;
    if (auto *frame = PhoneUI.get())
        frame->Init([this] { Close(); }, UIPageId::CardCollectionCardPackInfoPage2);
    // Unlike the pack shop, this page wires both buttons in either form.
    kit::OnClick(_btnClose, this, "packInfo.close", [this] { Close(); });
    kit::OnClick(_btnBg, this, "packInfo.bg", [this] { Close(); });
}

// Turns weights into shares: 1, 1 and 2 add up to 4 and give "25.0%", "25.0%" and "50.0%".
// Rounding is done one by one, so the texts need not add up to 100: three equal weights read 33.3%
// each. A total of 0 gives "0.0%" throughout instead of a division by zero.
std::vector<std::string> CardCollectionCardPackInfoPage::Percentages(const std::vector<int> &weights) {
    // Wider than the weights, so adding them up can't overflow an int.
    long long total = 0;
    for (int w : weights)
        total += w;
    std::vector<std::string> out;
    for (int w : weights) {
        const float pct = total > 0 ? static_cast<float>(w) / static_cast<float>(total) * 100.f : 0.f;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f%%", static_cast<double>(pct));
        out.emplace_back(buf);
    }
    return out;
}

void CardCollectionCardPackInfoPage::SetData(const cfg::Hearthold::CardPackInfo *info) {
    if (!info)
        return;
    std::string desc = GetText("Card_Detail_Text01", info->CardCount);
    // Only the first guarantee is put into words. An empty list or a null first entry leaves the
    // sentence at the card count.
    if (!info->CardPackGuaranteeInfo.empty() && info->CardPackGuaranteeInfo.front()) {
        const auto &g = *info->CardPackGuaranteeInfo.front();
        desc += "," + GetText("Card_Detail_Text02", g.CardCount, g.CardStar);
    }
    kit::SetText(_textDesc, desc);
    std::vector<int> weights;
    // A null entry weighs 0 but keeps its place, so the texts stay in the order of the map.
    for (const auto &[star, p] : info->ProbabilityMap)
        weights.push_back(p ? p->CardWeight : 0);
    const auto texts = Percentages(weights);
    if (texts.size() > _textProbilitys.size())
        engine::logWarning("[CardCollection] pack " + std::to_string(info->ID) + " has more chances than the page shows");
    // Bounded by both lists, so surplus chances are dropped after the warning and no field beyond
    // the page's own is touched.
    for (std::size_t i = 0; i < texts.size() && i < _textProbilitys.size(); ++i)
        kit::SetText(_textProbilitys[i], texts[i]);
    setSprite(_imgIcon, prefixed(info->IconPath.str()));
    kit::SetText(_textCardCount, std::to_string(info->CardCount));
}

void CardCollectionCardPackInfoPage::Close() {
    playClose();
    closePage(_isInPhone ? UIPageId::CardCollectionCardPackInfoPage2 : UIPageId::CardCollectionCardPackInfoPage);
}

void CardCollectionCardPackInfoPage::describe(engine::data::Describe<CardCollectionCardPackInfoPage> &d) {
    using T = CardCollectionCardPackInfoPage;
    d.base<Nerith::LightWeightUI::UIPage>().field("_textDesc", &T::_textDesc).field("_textCardCount", &T::_textCardCount)
        .field("_imgIcon", &T::_imgIcon).field("_textProbilitys", &T::_textProbilitys).field("_btnClose", &T::_btnClose)
        .field("_btnBg", &T::_btnBg).field("PhoneUI", &T::PhoneUI);
}

// ---- The show -------------------------------------------------------------------------------------------------------

Nerith::Framework::SimpleAnimation *CardCollectionCardPack3D::ModelOf(cfg::Hearthold::CardPackType type) const {
    // Every known type returns from its case. A number outside the enum, which the show can pass
    // by a cast, falls through to null, and the callers test for that.
    switch (type) {
    case cfg::Hearthold::CardPackType::Base: return _animCardPackBase.get();
    case cfg::Hearthold::CardPackType::Rare: return _animCardPackRare.get();
    case cfg::Hearthold::CardPackType::Legend: return _animCardPackLegend.get();
    }
    return nullptr;
}

void CardCollectionCardPack3D::SetCameraActive(bool isActive) {
    if (auto *o = _objCamera.get())
        o->setActive(isActive);
}

// Switches one model on and leaves the others alone, so CloseAllModel has to be called first, as
// the show does for each pack.
void CardCollectionCardPack3D::OpenTargetTypeCardPackModel(cfg::Hearthold::CardPackType type) {
    if (auto *anim = ModelOf(type))
        anim->gameObject().setActive(true);
}

void CardCollectionCardPack3D::play(cfg::Hearthold::CardPackType type, const char *clip) {
    if (auto *anim = ModelOf(type))
        anim->Play(clip);
}

void CardCollectionCardPack3D::PlayCardPackOpen(cfg::Hearthold::CardPackType type) { play(type, "CardPackOpen"); }
void CardCollectionCardPack3D::PlayCardOut(cfg::Hearthold::CardPackType type) { play(type, "CardOut"); }
void CardCollectionCardPack3D::PlayCardOutEmpty(cfg::Hearthold::CardPackType type) { play(type, "CardOutEmpty"); }

void CardCollectionCardPack3D::CloseAllModel() {
    // The three references are read into a list on the spot; a model that isn't there is passed
    // over.
    for (auto *anim : {_animCardPackBase.get(), _animCardPackRare.get(), _animCardPackLegend.get()})
        if (anim)
            anim->gameObject().setActive(false);
    // Rewound as well as hidden, so the next pack starts closed and not in the pose where the last
    // clip stopped.
    ResetModel();
}

void CardCollectionCardPack3D::ResetModel() {
    for (auto *anim : {_animCardPackBase.get(), _animCardPackRare.get(), _animCardPackLegend.get()})
        if (anim) {
            anim->SampleAnimationFirstFrame(std::string_view("CardPackOpen"));
            // Sampled second, so where both clips move the same part it is this clip's first frame
            // that remains.
            anim->SampleAnimationFirstFrame(std::string_view("CardOut"));
        }
}

void CardCollectionCardPack3D::describe(engine::data::Describe<CardCollectionCardPack3D> &d) {
    using T = CardCollectionCardPack3D;
    d.base<engine::Behaviour>().field("_objCamera", &T::_objCamera).field("_animCardPackBase", &T::_animCardPackBase)
        .field("_animCardPackRare", &T::_animCardPackRare).field("_animCardPackLegend", &T::_animCardPackLegend);
}

void CardCollectionResultCardCell::SetData(CardCollectionCardModel *model) {
    _refCardCollectionCardModel = model;
    if (!model)
        return;
    kit::SetText(_textUnLockCardName, GetText(model->Info.NameIDT.str()));
    if (auto *a = album())
        setSprite(_imgCardIcon, model->CardIconPath(*a));
    showStars(_transUnLockStarRoot, _imgCardFrame, {}, model->Info.StarRating);
    // Read at drawing time, so the mark tells whether the card is still new when the cell is
    // filled.
    kit::Show(_objNew, model->IsNew);
}

void CardCollectionResultCardCell::describe(engine::data::Describe<CardCollectionResultCardCell> &d) {
    using T = CardCollectionResultCardCell;
    d.base<engine::GridCell>().field("_textUnLockCardName", &T::_textUnLockCardName).field("_imgCardIcon", &T::_imgCardIcon)
        .field("_imgCardFrame", &T::_imgCardFrame).field("_transUnLockStarRoot", &T::_transUnLockStarRoot)
        .field("_objNew", &T::_objNew);
}

// One cell for each model, pooled as in RewardRow.
void CardRowContainer::SetData(const std::vector<CardCollectionCardModel *> &models) {
    for (auto *c : _cells) {
        c->gameObject().setActive(false);
        _pool.push_back(c);
    }
    _cells.clear();
    if (auto *tmpl = _cellTemplate.get())
        tmpl->gameObject().setActive(false);
    for (auto *model : models) {
        CardCollectionResultCardCell *cell = nullptr;
        if (!_pool.empty()) {
            cell = _pool.back();
            _pool.pop_back();
        } else if (auto *tmpl = _cellTemplate.get()) {
            // The clones are made under this object itself, so the row needs no separate root.
            if (auto *go = engine::world().instantiate(tmpl->gameObject(), &transform()))
                cell = go->getComponent<CardCollectionResultCardCell>();
        }
        if (!cell)
            continue;
        cell->gameObject().setActive(true);
        cell->gameObject().transform().setAsLastSibling();
        cell->SetData(model);
        _cells.push_back(cell);
    }
}

void CardRowContainer::describe(engine::data::Describe<CardRowContainer> &d) {
    d.base<engine::Behaviour>().field("_cellTemplate", &CardRowContainer::_cellTemplate);
}

// Opens the album on theme 1. The theme is looked up before the page is opened, so a missing one
// shows no empty page. False means that the album is locked, or that the manager, the theme or the
// page is missing.
bool OpenCardAlbum() {
    auto *a = album();
    if (!a || !a->IsUnlock)
        return false;
    auto *theme = a->TryGetTargetThemeModel(1);
    auto *page = theme ? openPage<CardCollectionThemePage>(UIPageId::CardCollectionThemePage) : nullptr;
    if (!page)
        return false;
    page->SetData(theme);
    return true;
}

void ShowCardPackResult(const std::shared_ptr<CardPackOpenResult> &result, int packId, bool isAdOpen) {
    // Null is what an opening without a result hands over; the show is then not opened at all.
    if (!result)
        return;
    // An open show is used as it stands; going through openPage is kept for when it is closed.
    auto *page = pageOpen(UIPageId::CardCollectionResultPage)
                     ? dynamic_cast<CardCollectionResultPage *>(ui()->GetPage(UIPageId::CardCollectionResultPage))
                     : openPage<CardCollectionResultPage>(UIPageId::CardCollectionResultPage);
    if (!page)
        return;
    // Queued before the start, because the routine copies the queue as it begins.
    page->AddResultData(*result, packId, isAdOpen, false);
    page->StartPlayCardPackAnim();
}

void CardCollectionResultPage::OnCreate() {
    UIPage::OnCreate();
    _cellProperties = templateSize(_cellTemplate.get());
    if (auto *c = _cellTemplate.get())
        c->gameObject().setActive(false);
    if (auto *g = _enhancedGrid.get())
        g->init(this);
    // The pack model is an object in the world, found by name, and the camera is expected on its
    // first child. If either is missing the pointer stays null, onEnable makes no texture and the
    // show uses the flat picture.
    if (auto *pack = engine::world().find("CardCollectionCardPack3D")) {
        auto *first = pack->transform().childCount() > 0 ? pack->transform().child(0) : nullptr;
        _cardPackModelCamera = first ? first->gameObject().getComponent<engine::Camera>() : nullptr;
        _cardCollectionCardPack3D = pack->getComponent<CardCollectionCardPack3D>();
    }
    // Off until a show starts, as there is no texture for it to draw into yet.
    if (auto *pack = _cardCollectionCardPack3D.get())
        pack->SetCameraActive(false);
    kit::OnClick(_btnClose, this, "show.close", [this] { OnClose(); });
    kit::OnClick(_btnOpenAgain, this, "show.again", [this] { OnOpenAgain(); });
    kit::OnClick(_btnDiamondOpenAgain, this, "show.diamond", [this] { OnDiamondOpenAgain(); });
    kit::OnClick(_btnAdOpenAgain, this, "show.ad", [this] { OnAdOpenAgain(); });
    kit::OnClick(_btnOpenBuyCardPage, this, "show.shop", [this] { OnShop(); });
    kit::OnClick(_btnContinue, this, "show.continue", [this] {
        kit::PlayClick();
        ++_currentResultIndex;
    });
    kit::OnClick(_btnSkipAnim, this, "show.skip", [this] {
        // Stopped first, then ended by the same function the routine itself finishes with, so a
        // skipped show and a full one arrive at the same result layer.
        if (_routine.running())
            stopRoutine(_routine);
        EndCardPackAnim();
    });
}

CardCollectionResultPage::CardCollectionResultPage() = default;
// Covers a page that is destroyed without being disabled first; after onDisable there is nothing
// left to release.
CardCollectionResultPage::~CardCollectionResultPage() { ReleasePackTexture(); }

// The camera and the image let go of the texture before it is released, and only if they still
// hold this one, so a texture set by other code stays. With no texture made yet the comparison is
// null against null and nothing changes, so it can be called at any time.
void CardCollectionResultPage::ReleasePackTexture() {
    if (auto *camera = _cardPackModelCamera.get(); camera && camera->targetTexture.get() == _dialogModelRenderTexture.get())
        camera->targetTexture = nullptr;
    if (auto *raw = _rawImageCardPack.get(); raw && raw->texture.get() == _dialogModelRenderTexture.get())
        raw->texture = nullptr;
    if (_dialogModelRenderTexture)
        _dialogModelRenderTexture->release();
    _dialogModelRenderTexture.reset();
}

// One texture per enable: the pack camera draws into it, the raw image shows it.
void CardCollectionResultPage::onEnable() {
    UIPage::onEnable();
    _isAnimPlaying = false;
    // An earlier texture goes before a new one is made, so repeated enabling holds one at a time.
    ReleasePackTexture();
    auto *camera = _cardPackModelCamera.get();
    auto *raw = _rawImageCardPack.get();
    // Leaves without a texture when either end is missing. PlayCardPackAnim reads that as the sign
    // to show the flat picture.
    if (!camera || !raw)
        return;
    _dialogModelRenderTexture = std::make_unique<engine::RenderTexture>(1024, 2340, 24, engine::RenderTextureFormat::ARGB32);
    _dialogModelRenderTexture->name = "RT_CardCollectionResultPage";
    _dialogModelRenderTexture->create();
    // Both ends get the same plain pointer while the page stays the owner, hence the careful
    // letting go in ReleasePackTexture.
    camera->targetTexture = _dialogModelRenderTexture.get();
    raw->texture = _dialogModelRenderTexture.get();
    raw->gameObject().setActive(true);
}

void CardCollectionResultPage::onDisable() {
    // The routine goes first, since it would otherwise switch models and layers on again after
    // they were put away here.
    if (_routine.running())
        stopRoutine(_routine);
    _isAnimPlaying = false;
    // The running fades are ended too, as they would go on changing a page that is disabled.
    _sequenceGetSingleCard.kill();
    _resultFade.kill();
    if (auto *pack = _cardCollectionCardPack3D.get()) {
        pack->CloseAllModel();
        // Without its texture the camera would draw over the screen.
        pack->SetCameraActive(false);
    }
    ReleasePackTexture();
    UIPage::onDisable();
}

void CardCollectionResultPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // The results are dropped when the page has closed, not when it is disabled.
    ClearResultData();
}

void CardCollectionResultPage::AddResultData(const CardPackOpenResult &result, int lastCardPackId, bool isAdOpen,
                                             bool forceHideBtn) {
    _isAdOpen = isAdOpen;
    _lastCardPackId = lastCardPackId;
    _forceHideBtn = forceHideBtn;
    // Asked when the result arrives. With neither form of the pack shop nor the theme page open,
    // the show was called from elsewhere, and RefreshBtn then offers the way to the shop in place
    // of opening again.
    _isOtherSystemOpen = !pageOpen(UIPageId::CardCollectionCardPackPage) && !pageOpen(UIPageId::CardCollectionCardPackPage2) &&
                         !pageOpen(UIPageId::CardCollectionThemePage);
    // The cards are kept twice: here in one flat list for the result layout, and below by pack for
    // the animation.
    _resultInfoList.insert(_resultInfoList.end(), result.Cards.begin(), result.Cards.end());
    // A result without its pack row is filed under -1, for which the show logs an error and plays
    // no model.
    const int type = result.CardPackInfo ? static_cast<int>(result.CardPackInfo->CardPackType) : -1;
    // A shared copy, so the queue can be copied by the routine without copying the cards, and it
    // no longer depends on the caller's result.
    auto queued = std::make_shared<const CardPackOpenResult>(result);
    // Packs are grouped by type in the order in which the types first came: types 0, 1, 0 are
    // played as 0, 0, 1.
    for (auto &[t, list] : _cardPackOpenInfoDict)
        if (t == type) {
            list.push_back(queued);
            return;
        }
    _cardPackOpenInfoDict.push_back({type, {queued}});
}

void CardCollectionResultPage::StartPlayCardPackAnim() {
    // Stopped before the new one starts, so two routines never drive the same layers.
    if (_routine.running())
        stopRoutine(_routine);
    _routine = startRoutine(PlayCardPackAnim());
}

engine::Routine CardCollectionResultPage::PlayCardPackAnim() {
    using cfg::Hearthold::CardPackType;
    auto *pack = _cardCollectionCardPack3D.get();
    if (pack)
        pack->SetCameraActive(true);
    // Set before the first wait, so OnClose refuses from the start. EndCardPackAnim clears it.
    _isAnimPlaying = true;
    kit::Show(_objResultLayer, false);
    kit::Show(_objCardPackAnimLayer, true);
    kit::Show(_objAnimSingleCardLayer, false);
    _sequenceGetSingleCard.kill();
    kit::ShowOwner(_btnSkipAnim, true);
    _packCount = 0;
    // Counted for StatusLine, over all types: two packs of one and one of another make 3.
    for (const auto &[type, list] : _cardPackOpenInfoDict)
        _packCount += static_cast<int>(list.size());
    _playingPack = 0;
    // Without the 3D pack's picture a flat one tinted by the pack's type stands in.
    const bool flat = !_dialogModelRenderTexture;
    // Copies: an open-again clears the queue while this routine is stopped, never while it runs.
    const auto queue = _cardPackOpenInfoDict;
    for (const auto &[typeId, list] : queue) {
        // The number also indexes the three tints below, so a type outside 0 to 2 has to be
        // caught. Such a pack is still played through with its cards, just without a pack picture.
        const bool known = typeId >= 0 && typeId <= 2;
        if (!known)
            engine::logError("[CardCollection] a pack of unknown type " + std::to_string(typeId) + " has no model to play");
        const auto type = static_cast<CardPackType>(typeId);
        for (const auto &queued : list) {
            const auto &result = *queued;
            ++_playingPack;
            _playingCard = 0;
            _cardsInPack = static_cast<int>(result.Cards.size());
            // Hides the model of the pack before and rewinds the clips, so two packs of one type
            // in a row both start closed.
            if (pack)
                pack->CloseAllModel();
            AudioManager::PlaySound(AudioClipName::sfx_event_cardpack_01);
            if (pack) {
                pack->OpenTargetTypeCardPackModel(type);
                pack->PlayCardPackOpen(type);
            }
            if (auto *img = _imgCardPack.get()) {
                static const engine::Color looks[] = {{0.45f, 0.7f, 0.95f, 1}, {0.75f, 0.5f, 0.95f, 1}, {1, 0.8f, 0.3f, 1}};
                // Set for each pack, since the one before has switched the picture off after its
                // last card.
                img->gameObject().setActive(flat && known);
                if (known)
                    img->color = looks[typeId];
            }
            // A real-time wait here and unscaled fades below, so the two run on the same clock.
            co_await engine::wait::realtime(kPackOpenSeconds);
            for (std::size_t i = 0; i < result.Cards.size(); ++i) {
                ++_playingCard;
                auto *card = result.Cards[i];
                const bool last = i + 1 == result.Cards.size();
                AudioManager::PlaySound(AudioClipName::sfx_event_cardpack_02);
                if (pack)
                    last ? pack->PlayCardOutEmpty(type) : pack->PlayCardOut(type);
                co_await engine::wait::realtime(kCardOutSeconds);
                AudioManager::PlaySound(AudioClipName::sfx_event_cardpack_03);
                // The card before has faded and shrunk away on this same layer, so alpha and scale
                // are set back before the next one is shown.
                if (auto *g = _canvasGroupAnimSingleCardLayer.get())
                    g->alpha = 1;
                if (auto *o = _objAnimSingleCardLayer.get())
                    o->transform().setLocalScale(engine::vec3{1, 1, 1});
                kit::Show(_objAnimSingleCardLayer, true);
                if (auto *a = album())
                    setSprite(_imgAnimSingleCardImage, card->CardIconPath(*a));
                showStars(_transAnimSingleStarRoot, _imgAnimSingleFrame, {}, card->Info.StarRating);
                kit::SetText(_textShowState, GetText(card->Info.NameIDT.str()));
                co_await engine::wait::realtime(kRevealSeconds);
                // Not awaited: the card flies off while the loop goes on to the next one.
                PlayGetSingleCard();
                if (last) {
                    // After the last card the pack is put away, and the short wait gives that card
                    // time before the next pack or the result.
                    if (pack)
                        pack->CloseAllModel();
                    if (auto *img = _imgCardPack.get())
                        img->gameObject().setActive(false);
                    co_await engine::wait::realtime(kPackCloseSeconds);
                }
            }
        }
    }
    // An empty queue comes straight here and ends in the empty single layout.
    EndCardPackAnim();
}

// The revealed card fades out over 0.2 s while it shrinks away over 0.4 s; the next card may already be coming.
void CardCollectionResultPage::PlayGetSingleCard() {
    // Ended before anything is tested, because the fade of the card before may still be running on
    // the same layer.
    _sequenceGetSingleCard.kill();
    auto *layer = _objAnimSingleCardLayer.get();
    auto *group = _canvasGroupAnimSingleCardLayer.get();
    if (!layer || !group)
        return;
    // Set explicitly, so the fade starts from a full picture even if the one just ended stopped
    // halfway.
    group->alpha = 1;
    layer->transform().setLocalScale(engine::vec3{1, 1, 1});
    // join lets the shrinking start together with the fade and not after it.
    _sequenceGetSingleCard = engine::tw::sequence();
    _sequenceGetSingleCard.append(engine::tw::fade(*group, 0, kFlyOffFadeSeconds))
        .join(engine::tw::scale(layer->transform(), 0.f, kFlyOffScaleSeconds).ease(engine::Ease::OutQuart));
    _sequenceGetSingleCard.unscaled().target(engine::Ref<engine::Object>(this));
}

// The shared end of a full run and a skipped one, so it puts away whatever may be visible at any
// point of the show.
void CardCollectionResultPage::EndCardPackAnim() {
    AudioManager::PlaySound(AudioClipName::sfx_event_cardpack_04);
    // Hidden at once, so the player can't end the same show a second time.
    kit::ShowOwner(_btnSkipAnim, false);
    if (auto *pack = _cardCollectionCardPack3D.get()) {
        pack->CloseAllModel();
        pack->SetCameraActive(false);
    }
    if (auto *img = _imgCardPack.get())
        img->gameObject().setActive(false);
    kit::Show(_objAnimSingleCardLayer, false);
    ShowResultCard();
    // Cleared after the result is up; from here on the close button works.
    _isAnimPlaying = false;
}

void CardCollectionResultPage::ShowResultCard() {
    // A fade from an earlier result is ended first, so two never pull at one alpha.
    _resultFade.kill();
    if (auto *g = _canvasGroupResultLayer.get()) {
        g->alpha = 0;
        _resultFade = engine::tw::fade(*g, 1, kResultFadeSeconds);
        _resultFade.unscaled().target(engine::Ref<engine::Object>(this));
    }
    kit::Show(_objResultLayer, true);
    kit::Show(_objCardPackAnimLayer, false);
    const std::size_t n = _resultInfoList.size();
    if (n > 1) {
        kit::Show(_objSingleCardLayer, false);
        kit::Show(_objPluralCardLayer, true);
        // Up to six cards fit in two columns, making three rows; from seven on there are three
        // columns, closer spacing and scrolling.
        _columns = n > 6 ? 3 : 2;
        if (auto *g = _enhancedGrid.get()) {
            g->spacing = n > 6 ? engine::vec2{20, 20} : engine::vec2{78, 78};
            // Fewer rows are pushed further down: 3 or 4 cards take 345 above them, 5 or more take
            // 55.
            if (n > 4)
                g->padding.top = 55;
            else if (n > 2)
                g->padding.top = 345;
            if (auto *scroll = g->gameObject().getComponent<engine::ScrollRect>())
                scroll->vertical = n > 6;
            // The grid's width decides its columns: the cells plus their spacing.
            if (auto *rect = g->gameObject().rectTransform()) {
                // With cells 300 wide, two columns and a spacing of 78 this gives 600 + 78 + 1 =
                // 679. There is one gap less than there are columns, and the extra 1 leaves the
                // width just above the exact fit.
                rect->sizeDelta.x = _cellProperties.minSize.x * static_cast<float>(_columns) +
                                    g->spacing.x * static_cast<float>(_columns - 1) + 1;
            }
            // Laid out after the columns, spacing, padding and width are set, as the layout
            // depends on them.
            g->reLayout({0, 0});
        }
    } else {
        // 0 stands for the single layout, and StatusLine reads it that way.
        _columns = 0;
        kit::Show(_objPluralCardLayer, false);
        kit::Show(_objSingleCardLayer, true);
        // With nothing queued the single layout stays empty.
        auto *card = n == 1 ? _resultInfoList.front() : nullptr;
        if (card) {
            if (auto *a = album())
                setSprite(_imgSingleCardImage, card->CardIconPath(*a));
            showStars(_transSingleStarRoot, _imgSingleFrame, {}, card->Info.StarRating);
        }
        // Also written when there is no card, so the mark of an earlier card doesn't stay.
        kit::Show(_objNew, card && card->IsNew);
    }
    RefreshBtn();
}

void CardCollectionResultPage::RefreshBtn() {
    // All four are hidden first and each path below turns on what it needs, so the early returns
    // leave no button from the last result.
    kit::ShowOwner(_btnAdOpenAgain, false);
    kit::ShowOwner(_btnDiamondOpenAgain, false);
    kit::ShowOwner(_btnOpenBuyCardPage, false);
    kit::ShowOwner(_btnOpenAgain, false);
    auto *a = album();
    if (!a)
        return;
    // A pack from an advert offers another advert while today's are not used up. After that it is
    // treated like any other pack by the rules below.
    if (_isAdOpen && !a->IsAdTimeUseUp()) {
        kit::ShowOwner(_btnAdOpenAgain, true);
        const int daily = a->Config ? a->Config->DailyFreeAdCardPackCount : 0;
        kit::SetText(_textTodayAdTime, std::to_string(daily - a->TodayGetAdCardPackTime()) + "/" + std::to_string(daily));
        return;
    }
    if (_isOtherSystemOpen) {
        // The way to the shop is held back until the album's guide is completed, so it can't lead
        // away from the guide.
        if (FeatureServices::Current().IsGuideCompleted(kAlbumGuide) && !_forceHideBtn)
            kit::ShowOwner(_btnOpenBuyCardPage, true);
        return;
    }
    const auto *info = a->TryGetTargetCardPackInfo(_lastCardPackId);
    // The id can be 0, which an advert opening passes when the theme has no Base pack. Without a
    // known type neither the held count nor the button can be chosen.
    if (!info || !knownPackType(*info)) {
        engine::logError("[CardCollection] the last pack " + std::to_string(_lastCardPackId) + " has no pack type to open again");
        return;
    }
    const auto held = heldPacks(*info);
    // A held pack goes before diamonds. The force flag hides the diamond button but not this one,
    // which costs no diamonds.
    kit::ShowOwner(_btnOpenAgain, held > 0);
    kit::ShowOwner(_btnDiamondOpenAgain, held <= 0 && !_forceHideBtn);
    kit::SetText(_textOpenAgainRequire, openCardText(held));
    kit::SetText(_textDiamondOpenAgainRequire, FormatUtility::FormatDiamond(info->RequireCurrency.Num));
}

void CardCollectionResultPage::OpenAgainWith(const std::shared_ptr<CardPackOpenResult> &result, int packId, bool isAd) {
    // An opening that failed leaves the present result on the page.
    if (!result)
        return;
    // Cleared first, so the result layer shows the new pack's cards alone and the old packs are
    // not played again.
    ClearResultData();
    AddResultData(*result, packId, isAd, false);
    StartPlayCardPackAnim();
}

void CardCollectionResultPage::OnOpenAgain() {
    kit::PlayClick();
    auto *a = album();
    if (!a || !a->CanOpenCardPack(_lastCardPackId))
        return;
    // Copied because AddResultData overwrites the member on the way.
    const int id = _lastCardPackId;
    OpenAgainWith(a->TryOpenHeldCardPack(id), id, false);
}

void CardCollectionResultPage::OnDiamondOpenAgain() {
    kit::PlayClick();
    auto *a = album();
    // The same order as in the shop cell: no purchase is tried for a pack that can't be opened.
    if (!a || !a->CanOpenCardPack(_lastCardPackId) || !a->TryBuyTargetCardPack(_lastCardPackId))
        return;
    const int id = _lastCardPackId;
    OpenAgainWith(a->OpenCardPack(id, false), id, false);
}

void CardCollectionResultPage::OnAdOpenAgain() {
    kit::PlayClick();
    auto *a = album();
    if (!a)
        return;
    // The id is fetched before the advert and captured, so the result is filed under the theme's
    // Base pack, or under 0 when there is none.
    const auto *base = a->GetCurrThemeCardPackInfo(cfg::Hearthold::CardPackType::Base);
    const int id = base ? base->ID : 0;
    a->TryWatchAdToGetCardPack([this, id](std::shared_ptr<CardPackOpenResult> result) { OpenAgainWith(result, id, true); });
}

void CardCollectionResultPage::OnShop() {
    playClose();
    // The show is closed before the shop opens. The plain form is used, as this button appears
    // only when the show was called from outside the album.
    closePage(UIPageId::CardCollectionResultPage);
    openPage<CardCollectionCardPackPage>(UIPageId::CardCollectionCardPackPage);
}

void CardCollectionResultPage::OnClose() {
    // No closing while the cards are being played; the skip button ends the show first.
    if (_isAnimPlaying)
        return;
    playClose();
    closePage(UIPageId::CardCollectionResultPage);
    // As long as the album's guide is not completed, closing the show leads on to the tutorial
    // page.
    if (!FeatureServices::Current().IsGuideCompleted(kAlbumGuide))
        openPage<CardCollectionResultTutorialPage>(UIPageId::CardCollectionResultTutorialPage);
}

// The two lists describe the same packs and have to be emptied together, or the animation and the
// result would disagree.
void CardCollectionResultPage::ClearResultData() {
    _cardPackOpenInfoDict.clear();
    _resultInfoList.clear();
}

// Reads "card show: playing pack 1 of 2, card 3 of 5" during the show. Afterwards it gives the
// number of cards, the layout and the buttons on offer.
std::string CardCollectionResultPage::StatusLine() const {
    if (_isAnimPlaying)
        return "card show: playing pack " + std::to_string(_playingPack) + " of " + std::to_string(_packCount) + ", card " +
               std::to_string(_playingCard) + " of " + std::to_string(_cardsInPack);
    std::string s = "card show: result " + std::to_string(_resultInfoList.size()) + " cards, ";
    s += _columns > 0 ? "grid " + std::to_string(_columns) + " columns" : std::string("single");
    std::string buttons;
    auto add = [&](const engine::Ref<engine::Button> &b, const char *name) {
        // Looks at the button's own flag, so it is listed even if a layer above it is hidden.
        if (auto *x = b.get(); x && x->gameObject().activeSelf())
            buttons += std::string(buttons.empty() ? "" : " ") + name;
    };
    add(_btnAdOpenAgain, "ad");
    add(_btnOpenAgain, "open-again");
    add(_btnDiamondOpenAgain, "diamond");
    add(_btnOpenBuyCardPage, "shop");
    return s + ", buttons " + (buttons.empty() ? "none" : buttons);
}

engine::Ref<engine::GameObject> CardCollectionResultPage::cellTemplate(engine::RecyclingGrid &, int) {
    return _cellTemplate ? engine::Ref<engine::GameObject>(&_cellTemplate->gameObject()) : engine::Ref<engine::GameObject>();
}

void CardCollectionResultPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int i, int) {
    // The list may be empty or shorter than the index asked for; the cell is then left alone.
    if (i < 0 || i >= static_cast<int>(_resultInfoList.size()))
        return;
    if (auto *c = dynamic_cast<CardCollectionResultCardCell *>(&cell))
        c->SetData(_resultInfoList[static_cast<std::size_t>(i)]);
}

void CardCollectionResultPage::describe(engine::data::Describe<CardCollectionResultPage> &d) {
    using T = CardCollectionResultPage;
    d.base<Nerith::LightWeightUI::UIPage>().field("_objResultLayer", &T::_objResultLayer)
        .field("_canvasGroupResultLayer", &T::_canvasGroupResultLayer).field("_enhancedGrid", &T::_enhancedGrid)
        .field("_cellTemplate", &T::_cellTemplate).field("_btnClose", &T::_btnClose)
        .field("_textTodayAdTime", &T::_textTodayAdTime).field("_btnAdOpenAgain", &T::_btnAdOpenAgain)
        .field("_btnDiamondOpenAgain", &T::_btnDiamondOpenAgain)
        .field("_textDiamondOpenAgainRequire", &T::_textDiamondOpenAgainRequire).field("_btnOpenAgain", &T::_btnOpenAgain)
        .field("_textOpenAgainRequire", &T::_textOpenAgainRequire).field("_btnOpenBuyCardPage", &T::_btnOpenBuyCardPage)
        .field("_btnContinue", &T::_btnContinue).field("_btnSkipAnim", &T::_btnSkipAnim)
        .field("_objPluralCardLayer", &T::_objPluralCardLayer).field("_objSingleCardLayer", &T::_objSingleCardLayer)
        .field("_imgSingleFrame", &T::_imgSingleFrame).field("_imgSingleCardImage", &T::_imgSingleCardImage)
        .field("_transSingleStarRoot", &T::_transSingleStarRoot).field("_objNew", &T::_objNew)
        .field("_objCardPackAnimLayer", &T::_objCardPackAnimLayer).field("_objAnimSingleCardLayer", &T::_objAnimSingleCardLayer)
        .field("_canvasGroupAnimSingleCardLayer", &T::_canvasGroupAnimSingleCardLayer)
        .field("_imgAnimSingleFrame", &T::_imgAnimSingleFrame).field("_imgAnimSingleCardImage", &T::_imgAnimSingleCardImage)
        .field("_transAnimSingleStarRoot", &T::_transAnimSingleStarRoot).field("_imgCardPack", &T::_imgCardPack)
        .field("_rawImageCardPack", &T::_rawImageCardPack)
        .field("_textShowState", &T::_textShowState);
}

void CardCollectionResultTutorialPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    // The page closes itself as soon as it has opened, after the base class has done its part.
    closePage(UIPageId::CardCollectionResultTutorialPage);
}

bool CardCollectionResultTutorialPage::OnMobileNativeBackEvent() {
    closePage(UIPageId::CardCollectionResultTutorialPage);
    return true;
}

} // namespace AppLogic
