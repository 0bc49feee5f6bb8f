/*
 * Shows a luck-drop box being tapped, raised and opened, then lays out its rewards. SetData stores
 * the box and resets the counters; OnClickRoll plays one decided tap at a time and, once none is
 * left, opens the box, whose end clip leads to ShowRewards. The 3D box is a scene object that the
 * page finds in OnCreate and films into a texture while it is enabled. _currentLuckDropType and
 * _curClickTimes carry the state between taps, update and delayed calls. Closing stays locked
 * until EnableClose, an empty box or an unknown type frees it.
 */
#include "game/liveops/LuckDropPage.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/format/FormatUtility.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/liveops/LuckDropManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <algorithm>
#include <stdexcept>

namespace AppLogic {

namespace {

using Nerith::Framework::AppTimeUtil;
using Nerith::Framework::SimpleAnimation;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPageId;
namespace H = cfg::Hearthold;
using H::LuckDropType;

// A null object is skipped, so a widget or effect that was not found loses only its own display
// and callers need no test.
void setActive(engine::GameObject *o, bool on) {
    if (o)
        o->setActive(on);
}
void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}
// Gives null both for an index outside the list and for an empty slot. update passes
// _curClickTimes even after the last tap, when it equals the tap count and may lie past the end.
template <class T> T *at(std::vector<engine::Ref<T>> &list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
std::string amountText(std::int64_t num) { return "x" + FormatUtility::FormatMoney(num); }
int typeIndex(LuckDropType t) { return static_cast<int>(t); }
// Only the values 0 to 4 are boxes. The same index picks the slot in the five-element effect and
// background arrays, and index + 1 is the star count shown by RefreshMarkers, so 2 gives three
// stars.
bool knownType(LuckDropType t) { return typeIndex(t) >= 0 && typeIndex(t) <= 4; }

// Rows of five below the five-reward layout for a bigger box.
constexpr float kExtraRowHeight = 300.f, kExtraColumnWidth = 230.f;

} // namespace

LuckDropPageHooks &LuckDropPageHooks::Installed() {
    // Built at the first call and shared by all items. Its readers test a hook before they call
    // it: without DynamicCash the worth is 0, without PetFace a pet has no name or picture.
    static LuckDropPageHooks hooks;
    return hooks;
}

// ---- 3D box -----------------------------------------------------------------------------------------------------

void LuckDrop3D::SetSpBoxState(bool isShow) { setActive(Spbox.get(), isShow); }

void LuckDrop3D::SetCameraActive(bool isActive) { setActive(_objCamera.get(), isActive); }

// Switches on the one effect whose place in the array equals the type's value, so the array must
// keep the order of the enum. A tap calls this at once with the new star, while RefreshPicBg
// follows after delayChageBg.
void LuckDrop3D::RefreshBg(LuckDropType type) {
    engine::GameObject *effects[] = {OneStarBoxEffect.get(), TwoStarBoxEffect.get(), ThreeStarBoxEffect.get(),
                                     FourStarBoxEffect.get(), FiveStarBoxEffect.get()};
    for (int i = 0; i < 5; ++i)
        setActive(effects[i], i == typeIndex(type));
}

void LuckDrop3D::RefreshPicBg(LuckDropType type) {
    engine::GameObject *bgs[] = {LuckDropBgOne.get(), LuckDropBgTwo.get(), LuckDropBgThree.get(), LuckDropBgFour.get(),
                                 LuckDropBgFive.get()};
    for (int i = 0; i < 5; ++i)
        setActive(bgs[i], i == typeIndex(type));
}

// Puts the model on the first frame of each clip in turn, for a new box and before each spin, so
// that poses left by an earlier clip are undone. SPBox_Zhuan comes last, so its first frame has
// the final word.
void LuckDrop3D::ResetModel() {
    auto *anim = _animSpBox.get();
    if (!anim)
        return;
    for (const char *clip : {"SPBox_end", "SPBox_Idle", "SPBox_Idle_jingzhi", "SPBox_Show", "SPBox_Zhuan"})
        anim->SampleAnimationFirstFrame(std::string_view(clip));
}

// Covers the four lists only. FX_LightRayEnd is in none of them, and PlaySPBox_end restarts it
// separately. The show, spin and end methods call this first, so the effects of one step do not
// run on into the next.
void LuckDrop3D::hideAllEffects() {
    for (auto *list : {&LuckyShowEffectList, &LuckyRoteList, &LuckyOpenList, &LuckySuccessList})
        for (auto &p : *list)
            if (auto *ps = p.get()) {
                ps->stop(true, true);
                ps->gameObject().setActive(false);
            }
}

void LuckDrop3D::playList(std::vector<engine::Ref<engine::ParticleSystem>> &list) {
    for (auto &p : list)
        if (auto *ps = p.get()) {
            // hideAllEffects leaves these objects inactive, so they are switched on before they
            // play. The clear drops particles left from an earlier run.
            ps->gameObject().setActive(true);
            ps->clear(true);
            ps->play(true);
        }
}

void LuckDrop3D::setClipEnd(std::function<void(const std::string &clip)> onClipEnd) {
    // The assignment replaces the handler set before, so one handler at a time listens to the box.
    // It stays until the next spin or opening and also hears other clips end, which is why the
    // page's handlers compare the clip name before they act.
    if (auto *anim = _animSpBox.get())
        anim->OnClipEnd = [onClipEnd = std::move(onClipEnd)](const Nerith::Framework::AnimationClipInfo &info) {
            if (onClipEnd)
                onClipEnd(info.PlayName);
        };
}

void LuckDrop3D::PlaySPBox_Show() {
    if (auto *anim = _animSpBox.get())
        anim->Play("SPBox_Show");
    hideAllEffects();
    playList(LuckyShowEffectList);
}

// Leaves the effects and the end handler as they are. Idle can play between two taps, and its end
// then reaches the handler of the last spin, which passes over it by name.
void LuckDrop3D::PlaySPBox_Idle() {
    if (auto *anim = _animSpBox.get())
        anim->Play("SPBox_Idle");
}

void LuckDrop3D::PlaySPBox_Idle_jingzhi() {
    if (auto *anim = _animSpBox.get())
        anim->Play("SPBox_Idle_jingzhi");
}

// The success effects join the spin effects only when the star changes: from TwoStarBox to
// TwoStarBox plays LuckyRoteList alone, from TwoStarBox to ThreeStarBox plays LuckySuccessList as
// well.
void LuckDrop3D::PlaySPBox_Zhuan(std::function<void(const std::string &clip)> onClipEnd, LuckDropType oldType,
                                 LuckDropType newType) {
    hideAllEffects();
    playList(LuckyRoteList);
    if (oldType != newType)
        playList(LuckySuccessList);
    // The clip a play cuts short ends into the handler of before.
    if (auto *anim = _animSpBox.get())
        anim->Play("SPBox_Zhuan");
    setClipEnd(std::move(onClipEnd));
}

void LuckDrop3D::PlaySPBox_end(std::function<void(const std::string &clip)> onClipEnd) {
    hideAllEffects();
    playList(LuckyOpenList);
    if (auto *ray = FX_LightRayEnd.get()) {
        ray->gameObject().setActive(true);
        ray->clear(true);
        ray->play(true);
    }
    // The clip a play cuts short ends into the handler of before.
    if (auto *anim = _animSpBox.get())
        anim->Play("SPBox_end");
    setClipEnd(std::move(onClipEnd));
}

float LuckDrop3D::BoxScale(LuckDropType type) const {
    switch (type) {
    case LuckDropType::OneStarBox: return OneStarBoxScale;
    case LuckDropType::TwoStarBox: return TwoStarBoxScale;
    case LuckDropType::ThreeStarBox: return ThreeStarBoxScale;
    case LuckDropType::FourStarBox: return FourStarBoxScale;
    case LuckDropType::FiveStarBox: return FiveStarBoxScale;
    }
    // Reached only by a value outside the five stars. LuckDropPage::SetData turns such a box away
    // before it asks for a scale. A further star would need a case here and in PlaceStarMarks, and
    // a place in the five-element arrays.
    throw std::out_of_range("luckDropType");
}

void LuckDrop3D::describe(engine::data::Describe<LuckDrop3D> &d) {
    using T = LuckDrop3D;
    // Each pair ties a name string to a member, so renaming the member in C++ does not change the
    // name the engine is given.
    d.base<engine::Behaviour>()
        .field("delayChageBg", &T::delayChageBg)
        .field("OneStarBoxScale", &T::OneStarBoxScale)
        .field("TwoStarBoxScale", &T::TwoStarBoxScale)
        .field("ThreeStarBoxScale", &T::ThreeStarBoxScale)
        .field("FourStarBoxScale", &T::FourStarBoxScale)
        .field("FiveStarBoxScale", &T::FiveStarBoxScale)
        .field("_objCamera", &T::_objCamera)
        .field("Spbox", &T::Spbox)
        .field("_animSpBox", &T::_animSpBox)
        .field("OneStarBoxEffect", &T::OneStarBoxEffect)
        .field("TwoStarBoxEffect", &T::TwoStarBoxEffect)
        .field("ThreeStarBoxEffect", &T::ThreeStarBoxEffect)
        .field("FourStarBoxEffect", &T::FourStarBoxEffect)
        .field("FiveStarBoxEffect", &T::FiveStarBoxEffect)
        .field("LuckDropBgOne", &T::LuckDropBgOne)
        .field("LuckDropBgTwo", &T::LuckDropBgTwo)
        .field("LuckDropBgThree", &T::LuckDropBgThree)
        .field("LuckDropBgFour", &T::LuckDropBgFour)
        .field("LuckDropBgFive", &T::LuckDropBgFive)
        .field("LuckyShowEffectList", &T::LuckyShowEffectList)
        .field("LuckyRoteList", &T::LuckyRoteList)
        .field("LuckyOpenList", &T::LuckyOpenList)
        .field("LuckySuccessList", &T::LuckySuccessList)
        .field("FX_LightRayEnd", &T::FX_LightRayEnd);
}

// ---- Reward item ------------------------------------------------------------------------------------------------

struct LuckDropRewardShowItem::Found {
    // One slot for each widget of the item. An accessor hands FindWidget its slot together with a
    // path under the item, so the two must stay paired. The arrays hold backgrounds 1 to 3 at
    // index 0 to 2.
    engine::Ref<engine::GameObject> cash, item, card, pet, piece;
    engine::Ref<engine::Image> cashIcon, itemIcon, cardIcon, petIcon, pieceIcon;
    engine::Ref<engine::Text> cashText, itemText, cardText, petName, pieceCount, pieceName;
    std::array<engine::Ref<engine::GameObject>, 3> cardBg, petBg, pieceBg;
};

// Makes the slots at first use, so the accessors work without any set-up call before them.
LuckDropRewardShowItem::Found &LuckDropRewardShowItem::found() {
    if (!found_)
        found_ = std::make_shared<Found>();
    return *found_;
}

engine::GameObject *LuckDropRewardShowItem::CashRoot() { return FindWidget(*this, found().cash, "@_rectItemCashRoot"); }
engine::GameObject *LuckDropRewardShowItem::ItemRoot() { return FindWidget(*this, found().item, "@_rectItemRoot"); }
engine::GameObject *LuckDropRewardShowItem::CardRoot() { return FindWidget(*this, found().card, "@_rectCardRoot"); }
engine::GameObject *LuckDropRewardShowItem::PetRoot() { return FindWidget(*this, found().pet, "@_rectPetRoot"); }
engine::GameObject *LuckDropRewardShowItem::PetPieceRoot() {
    return FindWidget(*this, found().piece, "@_rectPetPieceRoot");
}
engine::Image *LuckDropRewardShowItem::CashIcon() {
    return FindWidget(*this, found().cashIcon, "@_rectItemCashRoot/@_rewardCashIcon");
}
engine::Text *LuckDropRewardShowItem::CashText() {
    return FindWidget(*this, found().cashText, "@_rectItemCashRoot/@_txtItemCashRewardNumTxt");
}
engine::Image *LuckDropRewardShowItem::ItemIcon() {
    return FindWidget(*this, found().itemIcon, "@_rectItemRoot/@_rewardIcon");
}
engine::Text *LuckDropRewardShowItem::ItemText() {
    return FindWidget(*this, found().itemText, "@_rectItemRoot/@_txtItemRewardNumTxt");
}
engine::Text *LuckDropRewardShowItem::CardText() {
    return FindWidget(*this, found().cardText, "@_rectCardRoot/@_txtCardNumTxt");
}
// i must be 0 to 2, since the slot array and the path table are both indexed with it directly;
// index 0 leads to @_rectCardBg1. The same rule holds for PetBg and PieceBg.
engine::GameObject *LuckDropRewardShowItem::CardBg(int i) {
    static const char *paths[] = {"@_rectCardRoot/@_rectCardBg1", "@_rectCardRoot/@_rectCardBg2",
                                  "@_rectCardRoot/@_rectCardBg3"};
    return FindWidget(*this, found().cardBg[i], paths[i]);
}
engine::Text *LuckDropRewardShowItem::PetName() {
    return FindWidget(*this, found().petName, "@_rectPetRoot/@_txtPetNameTxt");
}
engine::GameObject *LuckDropRewardShowItem::PetBg(int i) {
    static const char *paths[] = {"@_rectPetRoot/@_rectPetBg1", "@_rectPetRoot/@_rectPetBg2",
                                  "@_rectPetRoot/@_rectPetBg3"};
    return FindWidget(*this, found().petBg[i], paths[i]);
}
engine::Text *LuckDropRewardShowItem::PieceCount() {
    return FindWidget(*this, found().pieceCount, "@_rectPetPieceRoot/@_txtPetPieceNumTxt");
}
engine::Text *LuckDropRewardShowItem::PieceName() {
    return FindWidget(*this, found().pieceName, "@_rectPetPieceRoot/@_txtPetPieceNameTxt");
}
engine::GameObject *LuckDropRewardShowItem::PieceBg(int i) {
    static const char *paths[] = {"@_rectPetPieceRoot/@_rectPetPieceBg1", "@_rectPetPieceRoot/@_rectPetPieceBg2",
                                  "@_rectPetPieceRoot/@_rectPetPieceBg3"};
    return FindWidget(*this, found().pieceBg[i], paths[i]);
}

void LuckDropRewardShowItem::awake() {
    // The listener goes on the item's own button. An item without one still shows its reward but
    // does not react to a tap.
    if (auto *b = gameObject().getComponent<engine::Button>())
        b->onClick.addListener({this, &LuckDropRewardShowItem::OnClick});
}

// The SetData paths only switch roots on, so all five go off first; otherwise an item filled a
// second time could show two kinds of reward at once.
void LuckDropRewardShowItem::ResetState() {
    for (auto *root : {CashRoot(), ItemRoot(), CardRoot(), PetRoot(), PetPieceRoot()})
        setActive(root, false);
    transform().setLocalScale({1, 1, 1});
}

// The first entry of the type wins. A type without an entry is logged and gives null, which the
// callers write to the icon as it is, while the amount is still shown.
engine::Sprite *LuckDropRewardShowItem::GetSprite(H::GameCurrencyType type) const {
    for (const auto &pair : currencySprites)
        if (pair.Type == type)
            return pair.Icon.get();
    engine::logWarning("未找到货币类型 " + std::string(H::EnumName(type)) + " 对应的图标！");
    return nullptr;
}

// Leaves gameCurrencyNum set and _gameItem empty; the other overload does the reverse. OnClick
// passes both on, so the one not in use has to be cleared or the detail would mix two rewards.
void LuckDropRewardShowItem::SetData(const H::GameCurrencyNum &reward) {
    ResetState();
    gameCurrencyNum = reward;
    _shopItemType = ShopItemType::Currency;
    _gameItem.reset();
    using C = H::GameCurrencyType;
    switch (reward.Type) {
    case C::Cash:
        SetDataFromGameItem(reward);
        break;
    case C::Diamond:
    case C::MedicalKit:
    case C::TenantExpCard:
        setActive(ItemRoot(), true);
        if (auto *i = ItemIcon())
            i->sprite = GetSprite(reward.Type);
        setText(ItemText(), amountText(reward.Num));
        break;
    case C::CardPackBase:
    case C::CardPackRare:
    case C::CardPackLegend: {
        setActive(CardRoot(), true);
        setText(CardText(), amountText(reward.Num));
        if (auto *i = FindWidget(*this, found().cardIcon, "@_rectCardRoot/@_imgCardIcon"))
            i->sprite = GetSprite(reward.Type);
        // Relies on the three card-pack values following one another as base, rare, legend: the
        // distance from CardPackBase picks the background. For CardPackLegend it is 2, so the
        // third background shows and the other two go off.
        const int bg = static_cast<int>(reward.Type) - static_cast<int>(C::CardPackBase);
        for (int i = 0; i < 3; ++i)
            setActive(CardBg(i), i == bg);
        break;
    }
    // Other currencies keep every root hidden, as ResetState left them, so the item shows nothing.
    default:
        break;
    }
}

// drawIndex is the reward's place in the box's reward list, and the result of a pet draw is read
// from GachaResults at the same place. An index past its end or an empty entry shows no pet. An
// item that is neither dynamic cash nor a pet draw, or is null, shows nothing.
void LuckDropRewardShowItem::SetData(const std::shared_ptr<const H::GameItem> &gameItem,
                                     const LuckDropProcessData &data, std::size_t drawIndex) {
    _shopItemType = ShopItemType::GameItem;
    _gameItem = gameItem;
    gameCurrencyNum.reset();
    ResetState();
    if (const auto *cash = dynamic_cast<const H::GameItemDynamicCash *>(gameItem.get())) {
        // The item holds minutes rather than money, so the amount shown is worked out here through
        // the hook.
        auto &worth = LuckDropPageHooks::Installed().DynamicCash;
        SetDataFromGameItem(H::GameCurrencyNum{H::GameCurrencyType::Cash, worth ? worth(cash->RewardMinutes) : 0});
    } else if (dynamic_cast<const H::GameItemPetGacha *>(gameItem.get())) {
        if (drawIndex < data.GachaResults.size() && data.GachaResults[drawIndex])
            SetPetUIState(*data.GachaResults[drawIndex]);
    }
}

void LuckDropRewardShowItem::SetDataFromGameItem(const H::GameCurrencyNum &reward) {
    setActive(CashRoot(), true);
    if (auto *i = CashIcon())
        i->sprite = GetSprite(reward.Type);
    setText(CashText(), amountText(reward.Num));
}

// Shows the first single result only, however many the draw holds. IsNew is tested before Diamond,
// so a new pet appears as a pet even if it carries diamonds. A pet already owned shows as diamonds
// when it paid some, and as pieces otherwise.
void LuckDropRewardShowItem::SetPetUIState(const GachaResult &gachaResult) {
    if (gachaResult.SingleResults.empty())
        return;
    const auto &single = gachaResult.SingleResults.front();
    auto &faces = LuckDropPageHooks::Installed().PetFace;
    const std::optional<LuckDropPetFace> face = faces ? faces(single.PetId) : std::nullopt;
    // Without a face the rarity falls to 0, which lights the first background. Only 0 to 2 have
    // one; another value leaves all three off.
    const int rarity = face ? face->Rarity : 0;
    if (single.IsNew) {
        setActive(PetRoot(), true);
        if (auto *i = FindWidget(*this, found().petIcon, "@_rectPetRoot/@_imgPetIcon"))
            i->sprite = face ? face->Bust : nullptr;
        setText(PetName(), face ? face->Name : std::string());
        for (int i = 0; i < 3; ++i)
            setActive(PetBg(i), i == rarity);
    } else if (single.Diamond > 0) {
        SetDataFromGameItem(H::GameCurrencyNum{H::GameCurrencyType::Diamond, single.Diamond});
    } else {
        setActive(PetPieceRoot(), true);
        setText(PieceCount(), "x" + std::to_string(single.Pieces));
        if (auto *i = FindWidget(*this, found().pieceIcon, "@_rectPetPieceRoot/@_imgPetIPieceIcon"))
            i->sprite = face ? face->Piece : nullptr;
        setText(PieceName(), face ? face->Name : std::string());
        for (int i = 0; i < 3; ++i)
            setActive(PieceBg(i), i == rarity);
    }
}

void LuckDropRewardShowItem::OnClick() {
    GameMessageManager::OnClickItemDetail(&transform(), _shopItemType, _gameItem.get(), gameCurrencyNum);
}

void LuckDropRewardShowItem::describe(engine::data::Describe<LuckDropRewardShowItem> &d) {
    d.base<engine::Behaviour>().field("currencySprites", &LuckDropRewardShowItem::currencySprites);
}

// ---- Page -------------------------------------------------------------------------------------------------------

struct LuckDropPage::Found {
    // Slots for the page's widgets, used by the accessors below. counts[0] to counts[3] belong to
    // the roots for one to four rewards. Boxes of five or more have no slot here and use the
    // positions under RewardFive.
    engine::Ref<engine::GameObject> roll, clickNum, openHint, upgradeHint, result, tapToClose;
    engine::Ref<engine::Button> tap, close;
    engine::Ref<engine::RectTransform> spawn;
    std::array<engine::Ref<engine::GameObject>, 4> counts;
};

// The accessors use found_ without a test, so it is made with the page. Found has to be defined
// above this line, because make_unique needs the complete type.
LuckDropPage::LuckDropPage() : found_(std::make_unique<Found>()) { LayerName = "Popup"; }
// The camera belongs to the scene and can outlive the page, so its target is let go here too, in
// case the page is destroyed while still enabled.
LuckDropPage::~LuckDropPage() { releaseTexture(); }

engine::GameObject *LuckDropPage::_rectRoolRoot() { return FindWidget(*this, found_->roll, "MainLayer/@_rectRoolRoot"); }
engine::Button *LuckDropPage::_btnClickRoll() {
    return FindWidget(*this, found_->tap, "MainLayer/@_rectRoolRoot/@_btnClickRoll");
}
engine::GameObject *LuckDropPage::_rectClickNumRoot() {
    return FindWidget(*this, found_->clickNum, "MainLayer/@_rectRoolRoot/@_btnClickRoll/@_rectClickNumRoot");
}
engine::GameObject *LuckDropPage::_rectOpenBoxIdt() {
    return FindWidget(*this, found_->openHint, "MainLayer/@_rectRoolRoot/@_rectOpenBoxIdt");
}
engine::GameObject *LuckDropPage::_rectUpgradeBoxIdt() {
    return FindWidget(*this, found_->upgradeHint, "MainLayer/@_rectRoolRoot/@_rectUpgradeBoxIdt");
}
engine::GameObject *LuckDropPage::_rectResultRoot() {
    return FindWidget(*this, found_->result, "MainLayer/@_rectResultRoot");
}
engine::RectTransform *LuckDropPage::_rectRewardShow_root() {
    return FindWidget(*this, found_->spawn, "MainLayer/@_rectResultRoot/@_rectRewardShow_root");
}
engine::Button *LuckDropPage::_btnClose() { return FindWidget(*this, found_->close, "MainLayer/@_rectResultRoot/@_btnClose"); }
engine::GameObject *LuckDropPage::_rectTapToClose() {
    return FindWidget(*this, found_->tapToClose, "MainLayer/@_rectResultRoot/@_rectTapToClose");
}
engine::GameObject *LuckDropPage::CountRoot(int n) {
    static const char *paths[] = {"MainLayer/@_rectResultRoot/@_rectCountOneRoot", "MainLayer/@_rectResultRoot/@_rectCountTwoRoot",
                                  "MainLayer/@_rectResultRoot/@_rectCountThreeRoot",
                                  "MainLayer/@_rectResultRoot/@_rectCountFourRoot"};
    // n is a reward count, not an index: 1 to 4 map to slots 0 to 3. Any other count gives null,
    // which setActive skips.
    return n >= 1 && n <= 4 ? FindWidget(*this, found_->counts[n - 1], paths[n - 1]) : nullptr;
}

void LuckDropPage::OnCreate() {
    UIPage::OnCreate();
    // The box stands in the scene, outside the page, and the camera is looked for on its first
    // child. If either is missing the page warns and carries on: later uses test for null, and
    // without the box the opening tap goes straight to the rewards.
    if (auto *scene = engine::world().find("LuckDrop3D")) {
        _luckDrop3D = scene->getComponent<LuckDrop3D>();
        if (scene->transform().childCount() > 0)
            _luckDropCamera = scene->transform().child(0)->gameObject().getComponent<engine::Camera>();
    }
    if (!_luckDrop3D || !_luckDropCamera)
        engine::logWarning("LuckDropPage: the scene has no LuckDrop3D with its camera");
    // Stays off until onEnable has given the camera a texture to draw into.
    if (auto *box = _luckDrop3D.get())
        box->SetCameraActive(false);
    static const char *names[] = {"One1", "Two1", "Two2", "Three1", "Three2", "Three3", "Four1", "Four2",
                                  "Four3", "Four4", "Five1", "Five2", "Five3", "Five4", "Five5"};
    static const char *roots[] = {"_rectCountOneRoot", "_rectCountTwoRoot", "_rectCountThreeRoot", "_rectCountFourRoot"};
    int k = 0;
    // k runs through the flat list of names while n and i run through the layouts. Count 3 starts
    // at k = 1 + 2 = 3, so i = 0 gives Three1 and the path
    // MainLayer/@_rectResultRoot/@_rectCountThreeRoot/@_rectRewardThree1Pos. The names must stay
    // in the order of the loops.
    for (int n = 1; n <= 5; ++n)
        for (int i = 0; i < n; ++i, ++k) {
            const std::string parent = n <= 4 ? std::string("@") + roots[n - 1] : std::string("RewardFive");
            const std::string path = "MainLayer/@_rectResultRoot/" + parent + "/@_rectReward" + names[k] + "Pos";
            auto *t = dynamic_cast<engine::RectTransform *>(transform().find(path));
            if (!t)
                engine::logWarning("widget not found: " + gameObject().name + "/" + path);
            // A position that was not found is stored as an empty slot, so the later ones keep
            // their index and reward k still goes to position k.
            _rewardPosDict[n].push_back(t);
        }
    // The template's animations end the reward layout.
    for (auto *anim : {OneRewardAnime.get(), TwoRewardAnime.get(), ThreeRewardAnime.get(), FourRewardAnime.get()})
        if (anim)
            anim->OnClipEnd += [this](const Nerith::Framework::AnimationClipInfo &) { OnRewardAnimeFinished(); };
}

// Detaches the texture before releasing it, so neither the camera nor the image is left pointing
// at one that is gone. The comparison leaves alone a texture that is not this page's. Calling it
// with nothing to release does no harm, which onEnable and the destructor rely on.
void LuckDropPage::releaseTexture() {
    if (auto *camera = _luckDropCamera.get(); camera && camera->targetTexture.get() == _dialogModelRenderTexture.get())
        camera->targetTexture = nullptr;
    if (auto *raw = _rawImageLuckDrop.get(); raw && raw->texture.get() == _dialogModelRenderTexture.get())
        raw->texture = nullptr;
    if (_dialogModelRenderTexture)
        _dialogModelRenderTexture->release();
    _dialogModelRenderTexture.reset();
}

void LuckDropPage::onEnable() {
    UIPage::onEnable();
    if (auto *b = _btnClickRoll())
        b->onClick.addListener({this, &LuckDropPage::OnClickRoll});
    if (auto *b = _btnClose())
        b->onClick.addListener({this, &LuckDropPage::OnClickClose});
    releaseTexture();
    auto *camera = _luckDropCamera.get();
    auto *raw = _rawImageLuckDrop.get();
    // The texture needs both ends: the camera draws into it and the image shows it. Its colour
    // alone takes 2340 x 2340 x 4 = 21,902,400 bytes, so it is made on enable and given back on
    // disable.
    if (camera && raw) {
        _dialogModelRenderTexture =
            std::make_unique<engine::RenderTexture>(2340, 2340, 24, engine::RenderTextureFormat::ARGB32);
        _dialogModelRenderTexture->name = "RT_LuckDropPage";
        _dialogModelRenderTexture->create();
        camera->targetTexture = _dialogModelRenderTexture.get();
        raw->texture = _dialogModelRenderTexture.get();
        raw->gameObject().setActive(true);
    }
    if (auto *box = _luckDrop3D.get())
        box->SetCameraActive(true);
    AudioManager::PlaySound(AudioClipName::sfx_ui_luckdrop_get);
}

// Mirrors onEnable. The listeners come off because the next enable adds them again, and the
// delayed calls are killed so that none of them changes a page that is switched off.
void LuckDropPage::onDisable() {
    if (auto *b = _btnClickRoll())
        b->onClick.removeListener({this, &LuckDropPage::OnClickRoll});
    if (auto *b = _btnClose())
        b->onClick.removeListener({this, &LuckDropPage::OnClickClose});
    if (auto *box = _luckDrop3D.get())
        box->SetCameraActive(false);
    releaseTexture();
    _delayedCallUpgradeBoxIdt.kill();
    _delayedBg.kill();
    _delayedClose.kill();
    UIPage::onDisable();
}

void LuckDropPage::closeWithError(const std::string &message) {
    engine::logError(message);
    // Raised before the close request, so IsClosable already answers true while ClosePage runs.
    _closable = true;
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::LuckDropPage), false);
}

void LuckDropPage::SetData(const LuckDropProcessData &data) {
    // Checked before anything is drawn, because PlaceStarMarks and BoxScale throw on a type they
    // do not know. With _hasData down, taps and update return at once if the page stays on screen
    // a little longer.
    if (!knownType(data.LuckDropType)) {
        _hasData = false;
        closeWithError("[LuckDropPage] unknown box type " + std::to_string(typeIndex(data.LuckDropType)));
        return;
    }
    setActive(_rectResultRoot(), false);
    setActive(_rectRoolRoot(), true);
    auto *box = _luckDrop3D.get();
    if (box)
        box->SetSpBoxState(true);
    _openOneLuckDropBox = data;
    _hasData = true;
    _isRewardTake = false;
    _closable = false;
    // An unlock still pending from the box before would otherwise make this one closable in the
    // middle of its taps.
    _delayedClose.kill();
    // A box can only be tapped as often as it has decided taps; a five-star box has none.
    _allClickTimes = data.LuckDropType == LuckDropType::FiveStarBox || data.LuckDropClickList.empty()
                         ? 0
                         : std::max(0, data.LuckDropTotalClickNums);
    _currentLuckDropType = data.LuckDropType;
    _curClickTimes = 0;
    if (box) {
        box->RefreshPicBg(_currentLuckDropType);
        box->RefreshBg(_currentLuckDropType);
        box->PlaySPBox_Show();
        box->ResetModel();
    }
    RefreshMarkers();
    PlaceStars(_currentLuckDropType);
    // Idle is counted from now, so the first idle clip waits a full IdleAnimeTime. The 0 below
    // stands for no tap yet, so no earlier box's tap holds idle back.
    _lastPlayIdleTime = AppTimeUtil::GetNow();
    _lastClickTime = 0;
    _isPlayRollIdleAnime = false;
    // With no taps to make, 0 >= 0 holds: the open hint shows at once and the first tap opens the
    // box. With three taps 0 >= 3 fails and the tap counter shows instead.
    const bool waiting = _curClickTimes >= _allClickTimes;
    setActive(_rectOpenBoxIdt(), waiting);
    setActive(_rectClickNumRoot(), !waiting);
    for (auto &anim : pointListAnimation)
        if (auto *a = anim.get())
            a->Stop(true);
}

// Draws the markers from the tap counters and the current star, so these must be up to date before
// the call. With _allClickTimes at 3 and one tap made, clickList[0] is off while 1 and 2 stay on.
// rollRootList follows the box's own total and so does not shrink as taps are used.
void LuckDropPage::RefreshMarkers() {
    const int stars = typeIndex(_currentLuckDropType) + 1;
    for (int i = 0; i < static_cast<int>(rollRootList.size()); ++i)
        setActive(rollRootList[i].get(), i < _openOneLuckDropBox.LuckDropTotalClickNums);
    for (int i = 0; i < static_cast<int>(starList.size()); ++i)
        if (auto *s = starList[i].get()) {
            s->setActive(i < stars);
            s->transform().setLocalScale({1, 1, 1});
        }
    for (int i = 0; i < static_cast<int>(clickList.size()); ++i)
        setActive(clickList[i].get(), _curClickTimes <= i && i < _allClickTimes);
}

// Sets the model's scale at once, as a new box needs. A tap calls PlaceStarMarks alone and leaves
// the scale to the tween in StarTransition, so the model grows instead of jumping.
void LuckDropPage::PlaceStars(LuckDropType type) {
    PlaceStarMarks(type);
    if (auto *box = _luckDrop3D.get())
        if (auto *model = box->Spbox.get()) {
            const float s = box->BoxScale(type);
            model->transform().setLocalScale({s, s, s});
        }
}

void LuckDropPage::PlaceStarMarks(LuckDropType type) {
    using P = std::pair<float, float>;
    // Entry i places starList[i], so each list needs as many entries as RefreshMarkers shows
    // stars. Going from two stars to three moves the first two from 60 to 120 on either side of
    // the centre and puts the third at 0 between them.
    std::vector<P> positions;
    switch (type) {
    case LuckDropType::OneStarBox: positions = {{0, 0}}; break;
    case LuckDropType::TwoStarBox: positions = {{-60, 0}, {60, 0}}; break;
    case LuckDropType::ThreeStarBox: positions = {{-120, 0}, {120, 0}, {0, 0}}; break;
    case LuckDropType::FourStarBox: positions = {{-120, 0}, {120, 0}, {0, -60}, {0, 60}}; break;
    case LuckDropType::FiveStarBox: positions = {{-120, -60}, {120, -60}, {0, -60}, {-60, 60}, {60, 60}}; break;
    default: throw std::out_of_range("luckDropType");
    }
    for (std::size_t i = 0; i < positions.size() && i < starList.size(); ++i)
        if (auto *s = starList[i].get())
            if (auto *r = dynamic_cast<engine::RectTransform *>(&s->transform()))
                r->anchoredPosition = {positions[i].first, positions[i].second};
}

void LuckDropPage::StarTransition(LuckDropType from, LuckDropType to) {
    if (from == to)
        return;
    // All four clips are stopped first, so that of an earlier raise does not run on beside the new
    // one.
    for (auto *anim : {OneToTwo.get(), TwoToThree.get(), ThreeToFour.get(), FourToFive.get()})
        if (anim)
            anim->Stop(false);
    SimpleAnimation *play = nullptr;
    // The clip is chosen by the star reached alone, which fits a raise of one star at a time: a
    // step from OneStarBox to ThreeStarBox would play TwoToThree only.
    switch (to) {
    case LuckDropType::TwoStarBox: play = OneToTwo.get(); break;
    case LuckDropType::ThreeStarBox: play = TwoToThree.get(); break;
    case LuckDropType::FourStarBox: play = ThreeToFour.get(); break;
    case LuckDropType::FiveStarBox: play = FourToFive.get(); break;
    default: break;
    }
    if (play && !play->Clips.empty())
        play->Play(play->Clips.front().PlayName);
    if (auto *box = _luckDrop3D.get())
        if (auto *model = box->Spbox.get()) {
            // A raise can arrive while the model is still growing from the last one. Two tweens on
            // the same scale would pull it towards different sizes, so the running one ends first.
            _scaleTween.kill();
            _scaleTween = engine::tw::scale(model->transform(), box->BoxScale(to), 1.f);
        }
}

void LuckDropPage::OnClickRoll() {
    if (!_hasData)
        return;
    // Killed before the hint is hidden, since a call still pending would bring the hint back after
    // the tap.
    _delayedCallUpgradeBoxIdt.kill();
    setActive(_rectUpgradeBoxIdt(), false);
    auto *box = _luckDrop3D.get();
    const auto &clicks = _openOneLuckDropBox.LuckDropClickList;
    // Applies when the box counts more taps than it has entries. With _allClickTimes at 3 and two
    // entries, two taps play; the third finds index 2 past the end, so that same tap goes on to
    // open the box.
    if (_curClickTimes < _allClickTimes && _curClickTimes >= static_cast<int>(clicks.size()))
        _curClickTimes = _allClickTimes; // no decided tap left: the box waits to open
    if (_curClickTimes >= _allClickTimes) {
        // The opening clip takes time and the button still answers, so the flag lets only the
        // first tap open the box. It also keeps update from playing idle over the opening.
        if (_isRewardTake)
            return;
        // An empty list is logged but the box still opens, because ShowRewards is the step that
        // then makes the page closable.
        if (_openOneLuckDropBox.LuckDropRewardData.empty())
            engine::logWarning("[Roll] 奖励池为空！");
        _isRewardTake = true;
        setActive(_rectOpenBoxIdt(), false);
        AudioManager::PlaySound(AudioClipName::sfx_ui_luckdrop_open);
        // The box can finish its clip after the page is gone, so the handler keeps a Ref and tests
        // it instead of holding a bare pointer to the page.
        engine::Ref<LuckDropPage> self(this);
        auto onEnd = [self](const std::string &clip) {
            if (clip == "SPBox_end")
                if (auto *page = self.get())
                    page->ShowRewards();
        };
        // Without the 3D box there is no clip whose end could lead to the rewards, so they are
        // shown directly.
        if (box)
            box->PlaySPBox_end(onEnd);
        else
            ShowRewards();
        return;
    }
    // A quick tap cancels the delayed background change of the tap before, further down. Setting
    // the picture here first brings it up to the star already reached.
    if (box)
        box->RefreshPicBg(_currentLuckDropType);
    _isPlayRollIdleAnime = false;
    setActive(at(pointList, _curClickTimes), true);
    if (auto *marker = at(clickList, _curClickTimes))
        if (auto *r = dynamic_cast<engine::RectTransform *>(&marker->transform()))
            r->anchoredPosition.y = 0;
    _lastClickTime = AppTimeUtil::GetNow();
    const LuckDropClickData entry = clicks[_curClickTimes];
    if (box)
        box->RefreshBg(entry.LuckDropType);
    // Every tap moves on by at least one and never past the last. With one tap made out of three,
    // an entry of 1 gives clamp(1, 2, 3) = 2 and an entry of 5 gives 3. The lower bound cannot
    // exceed the upper, since _curClickTimes is below _allClickTimes here.
    _curClickTimes = std::clamp(entry.LuckDropClickTimes, _curClickTimes + 1, _allClickTimes);
    const LuckDropType from = _currentLuckDropType;
    // Raised before PlaySPBox_Zhuan, because that call ends a running spin into its old handler.
    // By then the number the old handler holds must already be out of date.
    const int spin = ++_spinCount;
    if (box) {
        box->ResetModel();
        engine::Ref<LuckDropPage> self(this);
        box->PlaySPBox_Zhuan(
            [self, spin](const std::string &clip) {
                auto *page = self.get();
                // Only the spin of the last tap ends in the open hint, not one a later tap cut short.
                if (clip == "SPBox_Zhuan" && page && spin == page->_spinCount &&
                    page->_curClickTimes >= page->_allClickTimes) {
                    setActive(page->_rectOpenBoxIdt(), true);
                    setActive(page->_rectClickNumRoot(), false);
                }
            },
            from, entry.LuckDropType);
    }
    StarTransition(from, entry.LuckDropType);
    AudioManager::PlaySound(entry.LuckDropType != from ? AudioClipName::sfx_ui_luckdrop_upgrade_success
                                                       : AudioClipName::sfx_ui_luckdrop_upgrade_fail);
    _currentLuckDropType = entry.LuckDropType;
    RefreshMarkers();
    // The gained star's clip only scales it: every star takes its place for the new count here.
    PlaceStarMarks(_currentLuckDropType);
    if (box) {
        _delayedBg.kill();
        engine::Ref<LuckDropPage> self(this);
        // The effect has changed at the tap itself, while the picture waits for delayChageBg. The
        // call reads the star when it fires, not when it was set up.
        _delayedBg = engine::tw::delayedCall(
            box->delayChageBg,
            [self] {
                if (auto *page = self.get())
                    if (auto *b = page->_luckDrop3D.get())
                        b->RefreshPicBg(page->_currentLuckDropType);
            },
            true);
    }
}

void LuckDropPage::update() {
    if (!_hasData || _isRewardTake)
        return;
    const double now = AppTimeUtil::GetNow();
    const bool quiet = now - _lastClickTime >= AnimeClickTime;
    const bool tapsLeft = _curClickTimes < _allClickTimes;
    // Two waits must both be over: AnimeClickTime since the last tap, so idle holds off while the
    // player is tapping, and IdleAnimeTime since the last idle, which sets how often it repeats.
    if (quiet && now - _lastPlayIdleTime >= IdleAnimeTime) {
        if (auto *box = _luckDrop3D.get())
            box->PlaySPBox_Idle();
        if (auto *anim = at(pointListAnimation, _curClickTimes))
            anim->Play("roll");
        _lastPlayIdleTime = now;
        // The upgrade hint makes sense only while a tap can still raise the star. After the last
        // tap the open hint takes its place.
        if (tapsLeft) {
            _delayedCallUpgradeBoxIdt.kill();
            engine::Ref<LuckDropPage> self(this);
            _delayedCallUpgradeBoxIdt = engine::tw::delayedCall(
                0.5f,
                [self] {
                    if (auto *page = self.get())
                        setActive(page->_rectUpgradeBoxIdt(), true);
                },
                true);
        }
    }
    // Hides the point of the next tap once per pause. The flag keeps this from running every
    // frame; the next tap lowers it and shows the point again.
    if (tapsLeft && quiet && !_isPlayRollIdleAnime) {
        _isPlayRollIdleAnime = true;
        setActive(at(pointList, _curClickTimes), false);
    }
}

const std::vector<engine::Ref<engine::RectTransform>> &LuckDropPage::RewardPositions(int count) {
    // The function returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const std::vector<engine::Ref<engine::RectTransform>> none;
    if (count <= 5) {
        auto it = _rewardPosDict.find(count);
        return it == _rewardPosDict.end() ? none : it->second;
    }
    // Past five: the five positions, then rows of five below them, made from the five positions.
    auto &five = _rewardPosDict[5];
    // Makes only the positions still lacking, and later boxes use them again. A box of 12 needs
    // seven extras; a box of 8 after it makes none.
    while (static_cast<int>(five.size() + _extraPositions.size()) < count) {
        const int k = static_cast<int>(_extraPositions.size());
        // Without the position to copy from, the caller gets no positions at all and its items
        // stay under the spawn root.
        auto *model = five[k % 5].get();
        if (!model)
            return none;
        // Measured on the five fixed positions only, so the rows land in the same place however
        // many extras exist already.
        float lowest = model->anchoredPosition.y;
        for (auto &p : five)
            if (p)
                lowest = std::min(lowest, p->anchoredPosition.y.get());
        auto *copy = engine::world().instantiate(model->gameObject(), model->parent());
        // A copied position may bring along a reward item from an earlier box, so its children are
        // removed. The loop runs backwards because each removal shifts the indices after it.
        for (int c = copy->transform().childCount() - 1; c >= 0; --c)
            engine::world().destroyImmediate(&copy->transform().child(c)->gameObject());
        copy->name = "ExtraPos" + std::to_string(k + 6);
        auto *r = dynamic_cast<engine::RectTransform *>(&copy->transform());
        // Column k % 5 - 2 centres each row and k / 5 + 1 counts the rows down. For k = 0 that is
        // x = -460 and 300 below the lowest position; k = 4 gives x = 460; k = 5 starts the next
        // row at x = -460, 600 below.
        if (r)
            r->anchoredPosition = {kExtraColumnWidth * static_cast<float>(k % 5 - 2),
                                   lowest - kExtraRowHeight * static_cast<float>(k / 5 + 1)};
        // Stored even when r is null, since the loop ends only as the list grows.
        _extraPositions.push_back(r);
    }
    // Rebuilt at each call, because a bigger box may have left more extras than this one needs: a
    // count of 8 takes the five and the first three extras. The returned list holds until the next
    // call for more than five.
    _allPositions = five;
    _allPositions.insert(_allPositions.end(), _extraPositions.begin(), _extraPositions.begin() + (count - 5));
    return _allPositions;
}

void LuckDropPage::ShowRewards() {
    // Locked while the rewards come in; EnableClose unlocks it, or the empty case below does so at
    // once.
    if (auto *b = _btnClose())
        b->setInteractable(false);
    setActive(_rectTapToClose(), false);
    for (auto &item : _shownRewards)
        if (auto *i = item.get())
            engine::world().destroyImmediate(&i->gameObject());
    _shownRewards.clear();
    const auto &rewards = _openOneLuckDropBox.LuckDropRewardData;
    const int n = static_cast<int>(rewards.size());
    setActive(_rectResultRoot(), true);
    setActive(_rectRoolRoot(), false);
    if (auto *box = _luckDrop3D.get())
        box->SetSpBoxState(false);
    // Shows the root made for this count. From five rewards up all four go off, and the items use
    // the positions under RewardFive.
    for (int c = 1; c <= 4; ++c)
        setActive(CountRoot(c), c == n);
    // With no reward there is no layout animation to wait for, so the button, the hint and
    // _closable are freed here; otherwise the player could not leave the page.
    if (n == 0) {
        engine::logWarning("[LuckDropPage] 无奖励可显示");
        if (auto *b = _btnClose())
            b->setInteractable(true);
        setActive(_rectTapToClose(), true);
        _closable = true;
        return;
    }
    if (auto *spawn = _rectRewardShow_root())
        for (int c = spawn->childCount() - 1; c >= 0; --c)
            engine::world().destroyImmediate(&spawn->child(c)->gameObject());
    const auto &positions = RewardPositions(n);
    auto *tmpl = rewardItemTemplate.get();
    // Each item is created under the spawn root and then moved to its position. If that position
    // is missing it stays where it was created. Without a template no item is made, but the code
    // below still leads to the unlock.
    for (int k = 0; k < n && tmpl; ++k) {
        auto *copy = engine::world().instantiate(tmpl->gameObject(), _rectRewardShow_root());
        copy->name = "LuckDropRewardShowItem_" + std::to_string(k + 1);
        copy->setActive(true);
        auto *item = copy->getComponent<LuckDropRewardShowItem>();
        const auto *row = rewards[k];
        if (item && row && row->RewardInfo) {
            // A currency reward takes precedence over an item. For an item, k goes along so that a
            // pet reward finds its own draw result.
            if (row->RewardInfo->GameCurrencyReward)
                item->SetData(*row->RewardInfo->GameCurrencyReward);
            else
                item->SetData(row->RewardInfo->GameItemReward, _openOneLuckDropBox, static_cast<std::size_t>(k));
        }
        if (k < static_cast<int>(positions.size()))
            if (auto *pos = positions[k].get()) {
                // Removes only reward items left at this position and spares its other children.
                // It runs backwards because each removal shifts the indices after it.
                for (int c = pos->childCount() - 1; c >= 0; --c)
                    if (pos->child(c)->gameObject().getComponent<LuckDropRewardShowItem>())
                        engine::world().destroyImmediate(&pos->child(c)->gameObject());
                copy->transform().setParent(pos, false);
                if (auto *r = dynamic_cast<engine::RectTransform *>(&copy->transform()))
                    r->anchoredPosition = {0, 0};
                copy->transform().setSiblingIndex(0);
            }
        _shownRewards.push_back(item);
    }
    SimpleAnimation *layouts[] = {OneRewardAnime.get(), TwoRewardAnime.get(), ThreeRewardAnime.get(),
                                  FourRewardAnime.get()};
    // n is at least 1 here, as the empty case has returned, so n - 1 is a valid index for one to
    // four rewards.
    SimpleAnimation *layout = n <= 4 ? layouts[n - 1] : nullptr;
    if (layout && !layout->Clips.empty())
        layout->Play(layout->Clips.front().PlayName);
    else
        EnableClose(); // five or more: no layout animation, the page lets the player out on its own
    if (auto *glow = FXUI_GlowTrans.get())
        glow->play(true);
}

void LuckDropPage::OnRewardAnimeFinished() { EnableClose(); }

void LuckDropPage::EnableClose() {
    // A layout may report more than one clip end. Killing the pending call restarts the half
    // second instead of stacking several unlocks.
    _delayedClose.kill();
    engine::Ref<LuckDropPage> self(this);
    _delayedClose = engine::tw::delayedCall(
        0.5f,
        [self] {
            auto *page = self.get();
            if (!page)
                return;
            // The button, the hint and _closable change together: the button lets a tap through,
            // and the flag does the same for the back key and IsClosable.
            if (auto *b = page->_btnClose())
                b->setInteractable(true);
            setActive(page->_rectTapToClose(), true);
            page->_closable = true;
        },
        true);
}

bool LuckDropPage::IsClosable() const { return _closable; }

void LuckDropPage::OnClickClose() {
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::LuckDropPage), true);
    auto *boxes = LuckDropManager::Instance();
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    // When the stock of ad draws is used up, the LuckDropPopPage behind closes along with this
    // page. If draws are left it stays open.
    if (boxes && !boxes->HasAdGachaLeft() && ui && ui->IsPageOpen(UIPageId::LuckDropPopPage))
        if (auto *states = NxGame::GameApp::PageStates())
            states->ClosePage(static_cast<int>(UIPageId::LuckDropPopPage), true);
}

bool LuckDropPage::OnMobileNativeBackEvent() {
    // While the rewards are still coming in the back key does nothing here. The answer is false
    // either way, also when the page has just been closed.
    if (_closable)
        OnClickClose();
    return false;
}

std::string LuckDropPage::StatusLine() const {
    // A new page with one of three taps made ends in "taps 1/3, opened no, rewards 0, closable
    // no". Opened turns to yes at the opening tap, before the rewards appear.
    return std::string("luck drop page: ") + H::EnumName(_currentLuckDropType) + ", taps " +
           std::to_string(_curClickTimes) + "/" + std::to_string(_allClickTimes) + ", opened " +
           (_isRewardTake ? "yes" : "no") + ", rewards " + std::to_string(_shownRewards.size()) + ", closable " +
           (_closable ? "yes" : "no");
}

void LuckDropPage::describe(engine::data::Describe<LuckDropPage> &d) {
    using T = LuckDropPage;
    // Widgets reached by path through Found are not in this list. OnRewardAnimeFinished is
    // described by name as well, besides being called from the clip-end handlers set in OnCreate.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_rawImageLuckDrop", &T::_rawImageLuckDrop)
        .field("rollRootList", &T::rollRootList)
        .field("starList", &T::starList)
        .field("clickList", &T::clickList)
        .field("pointList", &T::pointList)
        .field("pointListAnimation", &T::pointListAnimation)
        .field("rewardItemTemplate", &T::rewardItemTemplate)
        .field("OneToTwo", &T::OneToTwo)
        .field("TwoToThree", &T::TwoToThree)
        .field("ThreeToFour", &T::ThreeToFour)
        .field("FourToFive", &T::FourToFive)
        .field("OneRewardAnime", &T::OneRewardAnime)
        .field("TwoRewardAnime", &T::TwoRewardAnime)
        .field("ThreeRewardAnime", &T::ThreeRewardAnime)
        .field("FourRewardAnime", &T::FourRewardAnime)
        .field("FXUI_GlowTrans", &T::FXUI_GlowTrans)
        .method("OnRewardAnimeFinished", &T::OnRewardAnimeFinished);
}

} // namespace AppLogic
