/*
 * Shows one pet in detail and lets the player upgrade, recall, rename or treat it, or step to its
 * neighbours in the hand-book's list. SetData picks the model, and UpdateUI then redraws the page
 * from that model's current state. OnUpgrade and OnManage change the pet through PetManager and do
 * not redraw; the event subscriptions held between onEnable and onDisable do that. The widths of
 * the full bars are measured once in OnCreate, and UpdateUI scales from them, so the measuring has
 * to come first. The small tip layer at the top runs its own fade, apart from the page's refresh.
 */
#include "game/pet/pages/PetDetailPage.h"

#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "cfg/rows/PetVarietyInfo.h"
#include "cfg/rows/PeteConsumeNum.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/data/Describe.h"
#include "engine/ui/Canvas.h"
#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/pet/pages/PetHandbookPage.h"
#include "game/pet/pages/PetPageKit.h"
#include "game/pet/pages/PetSmallPages.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <algorithm>

namespace AppLogic::Pet {

using namespace Kit;
using Audio = Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;

// --- Tip.

engine::CanvasGroup *UICommonTipLayer::Group() {
    // Looked up on first need, so it works whether awake, onEnable or TryShow asks first; the
    // result is null when the object has no canvas group.
    if (!_canvasGroup)
        _canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    return _canvasGroup.get();
}

void UICommonTipLayer::awake() {
    Group();
}

// Each enabling starts from a hidden, idle tip. Without the reset, a tip disabled halfway through
// its fade could keep _isShowing set, and TryShow would then refuse to show it again.
void UICommonTipLayer::onEnable() {
    _tween.kill(false);
    _tween = {};
    if (auto *g = Group())
        g->alpha = 0;
    _isShowing = false;
}

// Fades in over 0.3 s, holds for _showSeconds and fades out over 0.3 s; with a hold of 2 that is
// 2.6 s in all. Presses during that time are ignored, so they neither restart nor lengthen the
// tip.
void UICommonTipLayer::TryShow() {
    if (_isShowing)
        return;
    auto *g = Group();
    if (!g)
        return;
    // Set after the group check, so a tip without a canvas group is not left marked as showing.
    _isShowing = true;
    // The tween's accessors hold this reference and test it at each call, so they do not touch a
    // group that is gone.
    engine::Ref<engine::CanvasGroup> ref(g);
    auto get = [ref] { return ref ? ref->alpha : 0.f; };
    auto set = [ref](float v) {
        if (ref)
            ref->alpha = v;
    };
    _tween = engine::tw::to<float>(get, set, 1.f, 0.3f).onComplete([this, get, set] {
        // The fade-out replaces the finished fade-in in _tween, so onEnable can stop whichever of
        // the two is running. The flag drops when the fade-out ends, not when the tip starts to
        // fade.
        _tween = engine::tw::to<float>(get, set, 0.f, 0.3f).delay(_showSeconds).onComplete([this] {
            _tween = {};
            _isShowing = false;
        });
    });
}

void UICommonTipLayer::describe(engine::data::Describe<UICommonTipLayer> &d) {
    d.base<engine::Behaviour>().field("_showSeconds", &UICommonTipLayer::_showSeconds);
}

// --- Detail page: widgets found by path.

template <class T> T *PetDetailPage::Find(engine::Ref<T> &cache, const char *path) {
    return FindWidget(*this, cache, path);
}

// Makes an accessor for a widget that is found by its path under this page and kept in the given
// cache. The names are therefore functions and need the parentheses, unlike fields such as
// _btnClose that describe binds. Renaming or moving an object in the page's layout means changing
// its path here.
#define PET_DETAIL_WIDGET(Type, name, cache, path)                                                                     \
    Type *PetDetailPage::name() {                                                                                      \
        return Find(cache, path);                                                                                      \
    }
PET_DETAIL_WIDGET(engine::Image, _imgPetIcon, imgPetIcon_, "MainLayer/Unlock/Top/Mask/@_imgPetIcon")
PET_DETAIL_WIDGET(engine::Image, _imgPetIconLocked, imgPetIconLocked_, "MainLayer/Locked/Mask/@_imgPetIconLocked")
PET_DETAIL_WIDGET(engine::Button, _btnPetInfoButton, btnPetInfoButton_, "MainLayer/Unlock/Top/@_btnPetInfoButton")
PET_DETAIL_WIDGET(engine::Text, _txtLevel, txtLevel_, "MainLayer/Unlock/Top/@_txtLevel")
PET_DETAIL_WIDGET(engine::Text, _txtCustomName, txtCustomName_, "MainLayer/Unlock/Top/@_txtCustomName")
PET_DETAIL_WIDGET(engine::Button, _btnCustomName, btnCustomName_, "MainLayer/Unlock/Top/@_btnCustomName")
PET_DETAIL_WIDGET(engine::Text, _txtCustomDesc, txtCustomDesc_, "MainLayer/Unlock/Top/@_txtCustomDesc")
PET_DETAIL_WIDGET(engine::Text, _txtRoomName, txtRoomName_, "MainLayer/Unlock/Top/Room/@_txtRoomName")
PET_DETAIL_WIDGET(engine::Button, _btnManage, btnManage_, "MainLayer/Unlock/Top/@_btnManage")
PET_DETAIL_WIDGET(engine::GameObject, _rectManagerGrey, rectManagerGrey_,
                  "MainLayer/Unlock/Top/@_btnManage/@_rectManagerGrey")
PET_DETAIL_WIDGET(engine::Text, _txtBuff, txtBuff_, "MainLayer/Unlock/Property/Main/@_txtBuff")
PET_DETAIL_WIDGET(engine::Text, _txtBuffNextLevel, txtBuffNextLevel_,
                  "MainLayer/Unlock/Property/Main/Next/@_txtBuffNextLevel")
PET_DETAIL_WIDGET(engine::Text, _txtHealth, txtHealth_, "MainLayer/Unlock/Property/Health/@_txtHealth")
PET_DETAIL_WIDGET(engine::Text, _txtHealthAdd, txtHealthAdd_, "MainLayer/Unlock/Property/Health/@_txtHealthAdd")
PET_DETAIL_WIDGET(engine::Button, _btnHealthInfoButton, btnHealthInfoButton_,
                  "MainLayer/Unlock/Property/Health/@_btnHealthInfoButton")
PET_DETAIL_WIDGET(engine::RectTransform, _rectHealthProgressImage, rectHealthProgressImage_,
                  "MainLayer/Unlock/Property/Health/Bar/@_rectHealthProgressImage")
PET_DETAIL_WIDGET(engine::RectTransform, _rectNextHealthProgressImage, rectNextHealthProgressImage_,
                  "MainLayer/Unlock/Property/Health/Bar/@_rectNextHealthProgressImage")
PET_DETAIL_WIDGET(engine::Button, _btnUpgrade, btnUpgrade_, "MainLayer/Unlock/Bottom/@_btnUpgrade")
PET_DETAIL_WIDGET(engine::Image, _imgCostIcon, imgCostIcon_, "MainLayer/Unlock/Bottom/@_btnUpgrade/Cost1/@_imgCostIcon")
PET_DETAIL_WIDGET(engine::Text, _txtCostNum, txtCostNum_,
                  "MainLayer/Unlock/Bottom/@_btnUpgrade/Cost1/Plate/@_txtCostNum")
PET_DETAIL_WIDGET(engine::Image, _imgCostIcon2, imgCostIcon2_,
                  "MainLayer/Unlock/Bottom/@_btnUpgrade/Cost2/@_imgCostIcon2")
PET_DETAIL_WIDGET(engine::Text, _txtCostNum2, txtCostNum2_,
                  "MainLayer/Unlock/Bottom/@_btnUpgrade/Cost2/Plate/@_txtCostNum2")
PET_DETAIL_WIDGET(engine::Button, _btnMax, btnMax_, "MainLayer/Unlock/Bottom/@_btnMax")
PET_DETAIL_WIDGET(engine::Button, _btnTreatment, btnTreatment_, "MainLayer/Unlock/Bottom/@_btnTreatment")
#undef PET_DETAIL_WIDGET

namespace {
// A missing widget measures as zero, so bars scaled from it get no width.
engine::vec2 sizeOf(engine::RectTransform *rt) {
    return rt ? engine::vec2{rt->rect().width, rt->rect().height} : engine::vec2{0};
}
// Keeps the height and changes the width alone.
void setWidth(engine::RectTransform *rt, float width) {
    if (rt)
        rt->sizeDelta = {width, rt->sizeDelta.y};
}
} // namespace

void PetDetailPage::OnCreate() {
    UIPage::OnCreate();
    auto close = [this] {
        click();
        CloseSelf();
    };
    bind(_btnClose, this, "petDetail.close", close);
    bind(_btnClose2, this, "petDetail.close2", close);
    bind(_btnUpgrade(), this, "petDetail.upgrade", [this] {
        click();
        OnUpgrade();
    });
    bind(_btnManage(), this, "petDetail.manage", [this] {
        click();
        OnManage();
    });
    bind(_btnPetInfoButton(), this, "petDetail.wiki", [this] {
        click();
        // The cast gives null when no page of that type came back, and then the data step is
        // skipped.
        if (auto *wiki = dynamic_cast<PetWikiPage *>(svc().OpenPage(UIPageId::PetWikiPage, true)))
            wiki->SetData(_model);
    });
    bind(_btnCustomName(), this, "petDetail.rename", [this] {
        click();
        if (auto *rename = dynamic_cast<PetRenamePage *>(svc().OpenPage(UIPageId::PetRenamePage, true)))
            rename->SetData(_model);
    });
    bind(_btnHealthInfoButton(), this, "petDetail.tip", [this] {
        click();
        if (_tipLayer)
            _tipLayer->TryShow();
    });
    bind(_btnTreatment(), this, "petDetail.treatment", [this] {
        click();
        // Uses the zone of the loaded country, not the saved signing, so the button does nothing
        // for a pet whose zone is not attached now.
        if (_model && _model->RefDevZone > 0)
            svc().OpenSickPage(_model->RefDevZone);
    });
    bind(_btnLeft, this, "petDetail.left", [this] {
        click();
        StepPet(-1);
    });
    bind(_btnRight, this, "petDetail.right", [this] {
        click();
        StepPet(1);
    });
    // Full widths, to be taken before the first UpdateUI narrows these same bars; a later reading
    // would scale an already scaled bar. The upgrade width comes from the first cost's bar and
    // serves the second one too.
    _healthImageSize = sizeOf(_rectHealthProgressImage());
    _upgradeBtnProgressImageSize = sizeOf(_upgradeBtnProgressImage.get());
}

void PetDetailPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Taken at each opening: the hand-book may have opened or closed since the last one.
    _handbookPage = dynamic_cast<PetHandbookPage *>(svc().GetPage(UIPageId::PetHandbookPage));
}

// Accepts null, in which case UpdateUI returns early and the widgets keep what they showed before.
void PetDetailPage::SetData(PetModel *model) {
    _model = model;
    _handbookPage = dynamic_cast<PetHandbookPage *>(svc().GetPage(UIPageId::PetHandbookPage));
    UpdateUI();
}

// Redraws from scratch, so it can be called at any time and in any number. An unowned pet gets the
// locked layer and its picture; an owned one gets the full layer, where sickness takes precedence
// over the upgrade and max states.
void PetDetailPage::UpdateUI() {
    if (!_model)
        return;
    PetModel &m = *_model;
    auto *pets = svc().Pets();
    const PetConfig *config = pets ? &pets->Config() : nullptr;
    show(_petLockedLayer, !m.IsGot());
    show(_petUnlockLayer, m.IsGot());
    if (!m.IsGot()) {
        setSprite(_imgPetIconLocked(), m.BustSprite());
    } else {
        const bool sick = m.IsSick();
        const bool max = m.IsLevelMax();
        // Exactly one of the three buttons is shown: treatment when sick, otherwise max at the
        // last level and upgrade below it.
        show(_btnUpgrade(), !sick && !max);
        show(_btnMax(), !sick && max);
        show(_btnTreatment(), sick);
        show(_sickPropertyLayer, sick);
        show(_mainPropertyLayer, !sick);
        // The health block stays hidden until the sickness guide is complete, and also while the
        // pet is sick.
        const bool health = !sick && pets && pets->IsPetSickTutorialComplete();
        show(_healthPropertyLayer, health);
        show(_propertyCommonBG, health);
        show(_mainPropertyBG, !health);
        show(_healthBG, !health);
        show(_sickBG, !health);
        show(_rectManagerGrey(), !health);
        if (auto *name = _txtCustomName()) {
            // The name may be typed by the player, so markup in it has to appear as plain
            // characters.
            name->richText = false;
            name->setText(m.Name());
        }
        setText(_txtCustomDesc(), m.Info.Variety_Ref ? text(m.Info.Variety_Ref->Desc) : std::string());
        if (auto *block = _mainPropertyTrans.get())
            block->sizeDelta = {1000, sick || health ? 200.f : 100.f};
        const auto *next = m.NextLevelInfo();
        if (!sick && !max && next) {
            // Starts true and is lowered by each cost row that falls short, so the highlight needs
            // both costs covered. A level without costs counts as covered.
            bool covered = true;
            auto costRow = [&](std::size_t i, engine::Image *icon, engine::Text *label, engine::RectTransform *bar) {
                const auto &cost = next->UpgradeCost[i];
                setSprite(icon, config ? m.GetIconSprite(cost.Type, *config) : nullptr);
                const std::int64_t held = m.GetNum(cost.Type);
                setText(label, costText(held, cost.Num));
                covered = covered && held >= cost.Num;
                // The filled share of the bar, capped at full: 30 held of 40 gives 0.75, and on a
                // 200 wide bar that is 150. A cost of zero or less counts as full, which also
                // avoids dividing by zero.
                const float part =
                    cost.Num > 0 ? std::min(static_cast<float>(held) / static_cast<float>(cost.Num), 1.f) : 1.f;
                setWidth(bar, part * _upgradeBtnProgressImageSize.x);
            };
            if (!next->UpgradeCost.empty())
                costRow(0, _imgCostIcon(), _txtCostNum(), _upgradeBtnProgressImage.get());
            show(_upgradeBtnProgress2, next->UpgradeCost.size() >= 2);
            // The button has room for two costs; the second row is filled in only when the level
            // asks for one.
            if (next->UpgradeCost.size() >= 2)
                costRow(1, _imgCostIcon2(), _txtCostNum2(), _upgradeBtnProgress2Image.get());
            show(_canUpgradeLayer, covered);
            show(_canUpgradeLayer2, covered);
        }
        setSprite(_imgPetIcon(), m.BustSprite());
        setSprite(_PetIconBG, config ? config->GetPetBigBG(m.Rarity()) : nullptr);
        setText(_txtLevel(), "Lv." + std::to_string(m.Level()));
        // Decided once from the current level and used for the next level as well, so both figures
        // show the same kind of buff.
        const bool income = m.IsPetBuffIsIncome();
        show(_cashPropertyImage, income);
        show(_likePropertyImage, !income);
        const auto *row = m.LevelInfo();
        auto buffOf = [income](const cfg::Hearthold::PetLevelInfo *r) {
            return r ? (income ? r->IncomeBuff : r->LikabilityBuff) : 0.f;
        };
        setText(_txtBuff(), text(income ? "Pet_Buff_Cash" : "Pet_Buff_Intimacy", " " + buffMultiplier(buffOf(row))));
        show(_nextPropertyLayer, !max);
        if (!max && next)
            setText(_txtBuffNextLevel(), buffMultiplier(buffOf(next)));
        const float hp = row ? row->Health : 0;
        setText(_txtHealth(), text("Pet_Prop_Physique", num(hp)));
        show(_txtHealthAdd(), !max);
        show(_rectNextHealthProgressImage(), !max);
        // Health is drawn against a full bar of 100: 40 on a 300 wide bar gives 120. The next
        // level's bar uses the same scale, so the part reaching beyond this one is the gain.
        setWidth(_rectHealthProgressImage(), hp / 100 * _healthImageSize.x);
        if (!max && next) {
            setText(_txtHealthAdd(), "+" + num(next->Health - hp));
            setWidth(_rectNextHealthProgressImage(), next->Health / 100 * _healthImageSize.x);
        }
        show(_roomInfoLayer, m.IsSigned());
        show(_signLayer, m.IsSigned());
        // A signed pet may belong to a country that is not loaded. Its room is still shown, but
        // recalling needs the attached zone.
        show(_btnManage(), m.RefDevZone > 0);
        if (m.IsSigned())
            setText(_txtRoomName(), svc().ZoneRoomName(m.DevZoneId()));
        // The chance is stored as a fraction: 0.25 is shown as 25%.
        setText(_tipText1, text("Pet_Prop_Sick_Rate", num((row ? row->SickProbability : 0) * 100) + "%"));
        show(_tipArrow, !max);
        show(_tipText2, !max);
        if (!max && next)
            setText(_tipText2, num(next->SickProbability * 100) + "%");
    }
    // Outside the branch above, because a locked pet can be stepped away from too. With no
    // hand-book, or one pet in its list, there is nowhere to go.
    const bool arrows = _handbookPage && _handbookPage->ModelList().size() > 1;
    show(_btnLeft, arrows);
    show(_btnRight, arrows);
}

// Spending and the level change are left to TryLevelUpPet; a refusal opens the page that explains
// what is lacking.
void PetDetailPage::OnUpgrade() {
    auto *pets = svc().Pets();
    if (!_model || !pets)
        return;
    if (pets->TryLevelUpPet(_model->Id())) {
        sound(Audio::sfx_ui_pet_upgrade);
    } else if (auto *shortfall = dynamic_cast<PetCantUpdatePage *>(svc().OpenPage(UIPageId::PetCantUpdatePage, true))) {
        shortfall->SetData(_model);
    }
    // Read after the attempt, so the step that reaches the last level plays both sounds.
    if (_model->IsLevelMax())
        sound(Audio::sfx_ui_pet_level_max);
}

void PetDetailPage::OnManage() {
    auto *pets = svc().Pets();
    if (!_model || !pets || _model->RefDevZone <= 0)
        return;
    // A sick pet cannot be recalled from here; the player gets a message and the pet stays signed.
    if (_model->IsSick()) {
        toast(text("Pet_Sick_Remove"));
        return;
    }
    if (!pets->DismissPet(_model->Id()))
        return;
    toast(text("Pet_Reclaim_Tips"));
    // Closes the page when it was reached from the zone's operate page; otherwise it stays open on
    // the same pet.
    if (svc().IsFromOperatePage(*this)) {
        click();
        CloseSelf();
    }
}

// Moves through the hand-book's list in its current order and wraps at both ends.
void PetDetailPage::StepPet(int direction) {
    if (!_handbookPage || _handbookPage->ModelList().empty())
        return;
    const auto &list = _handbookPage->ModelList();
    const auto n = static_cast<int>(list.size());
    const auto it = std::find(list.begin(), list.end(), _model);
    int at;
    if (it == list.end())
        at = direction < 0 ? n - 1 : 0; // a pet not in the list steps onto its ends
    else
        at = (static_cast<int>(it - list.begin()) + direction + n) % n;
    _model = list[static_cast<std::size_t>(at)];
    UpdateUI();
}

// Kept apart from UpdateUI so that the burst plays on a level-up and not on other refreshes.
void PetDetailPage::UpgradeEffect() {
    if (auto *p = _upgradeParticle.get())
        p->play();
}

void PetDetailPage::CloseSelf() {
    svc().ClosePage(UIPageId::PetDetailPage, true);
}

bool PetDetailPage::OnMobileNativeBackEvent() {
    click();
    CloseSelf();
    return false;
}

void PetDetailPage::onEnable() {
    UIPage::onEnable();
    // Clears leftovers first, so a repeated enabling cannot leave two subscriptions that redraw
    // twice. The handlers capture this page, which is why onDisable has to drop them.
    DisposeTokens();
    auto &bus = Nerith::Framework::EventBus::Global();
    _tokens.push_back(bus.Subscribe<PetSignEvent>([this](PetSignEvent &) { UpdateUI(); }));
    _tokens.push_back(bus.Subscribe<PetUnSignEvent>([this](PetUnSignEvent &) { UpdateUI(); }));
    _tokens.push_back(bus.Subscribe<PetLevelUpEvent>([this](PetLevelUpEvent &) {
        UpdateUI();
        UpgradeEffect();
    }));
    // The name is the one thing that changed, so the rest of the page is left as it is.
    _tokens.push_back(bus.Subscribe<PetChangeNameEvent>([this](PetChangeNameEvent &) {
        if (_model)
            setText(_txtCustomName(), _model->Name());
    }));
    // Both callbacks redraw, as sickness swaps the buttons and the property layers. The returned
    // tokens are moved into _tokens, so DisposeTokens ends them with the others.
    for (auto &t : svc().WatchPetSick([this] { UpdateUI(); }, [this] { UpdateUI(); }))
        _tokens.push_back(std::move(t));
}

void PetDetailPage::onDisable() {
    DisposeTokens();
    UIPage::onDisable();
}

void PetDetailPage::DisposeTokens() {
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
}

// Ties the serialized names to the members that are assigned from data; the names must match the
// stored layout. Widgets found by path are not listed here.
void PetDetailPage::describe(engine::data::Describe<PetDetailPage> &d) {
    using T = PetDetailPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnClose2", &T::_btnClose2)
        .field("_petLockedLayer", &T::_petLockedLayer)
        .field("_petUnlockLayer", &T::_petUnlockLayer)
        .field("_signLayer", &T::_signLayer)
        .field("_roomInfoLayer", &T::_roomInfoLayer)
        .field("_mainPropertyLayer", &T::_mainPropertyLayer)
        .field("_healthPropertyLayer", &T::_healthPropertyLayer)
        .field("_sickPropertyLayer", &T::_sickPropertyLayer)
        .field("_propertyCommonBG", &T::_propertyCommonBG)
        .field("_mainPropertyBG", &T::_mainPropertyBG)
        .field("_healthBG", &T::_healthBG)
        .field("_sickBG", &T::_sickBG)
        .field("_cashPropertyImage", &T::_cashPropertyImage)
        .field("_likePropertyImage", &T::_likePropertyImage)
        .field("_nextPropertyLayer", &T::_nextPropertyLayer)
        .field("_canUpgradeLayer", &T::_canUpgradeLayer)
        .field("_canUpgradeLayer2", &T::_canUpgradeLayer2)
        .field("_upgradeBtnProgressImage", &T::_upgradeBtnProgressImage)
        .field("_upgradeBtnProgress2", &T::_upgradeBtnProgress2)
        .field("_upgradeBtnProgress2Image", &T::_upgradeBtnProgress2Image)
        .field("_PetIconBG", &T::_PetIconBG)
        .field("_tipLayer", &T::_tipLayer)
        .field("_tipText1", &T::_tipText1)
        .field("_tipArrow", &T::_tipArrow)
        .field("_tipText2", &T::_tipText2)
        .field("_mainPropertyTrans", &T::_mainPropertyTrans)
        .field("_btnLeft", &T::_btnLeft)
        .field("_btnRight", &T::_btnRight)
        .field("_upgradeParticle", &T::_upgradeParticle);
}

} // namespace AppLogic::Pet
