/*
 * Draws one facility or zone of the operate page's grid and runs its two scale animations. SetData
 * binds the cell to a page and a model entry and registers its guide ids, then RefreshData redraws
 * background, icon, level, badges and selection from the model. A click goes to the page first and
 * then starts the bounce; update advances whichever animation is running. The cell holds plain
 * pointers to page and model and frees neither.
 */
#include "game/sim/operate/SimObjectCell.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "game/sim/operate/OperatePageHelpers.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/data/Describe.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageServices.h"

#include <string>

namespace AppLogic {

namespace {
// Besides the colour, this puts the object's scale back to 1, even when it has no Image.
void tint(engine::GameObject *g, engine::Color c) {
    if (!g) return;
    if (auto *img = g->getComponent<engine::Image>()) img->color = c;
    g->transform().setLocalScale(engine::vec3{1});
}
} // namespace

void CellPop::Start(float from, float a, float b, float c, float d) {
    start = from;
    legs[0] = a, legs[1] = b, legs[2] = c, legs[3] = d;
    time = 0;
}

float CellPop::Step(float dt) {
    if (!Running()) return 1;
    time += dt;
    // Legs count from 0 to 3. For the selection bounce at 0.3 s, leg is 1 and t is 0.5, so the
    // scale is halfway from 1.1 to 0.98, which is 1.04.
    const int leg = static_cast<int>(time / 0.2f);
    if (leg >= 4) {
        // The ending step still returns 1 for update to apply, since on the next frame Running()
        // is false and the transform is left alone.
        Kill();
        return 1;
    }
    const float from = leg == 0 ? start : legs[leg - 1];
    const float t = (time - leg * 0.2f) / 0.2f;
    return from + (legs[leg] - from) * t;
}

void SimObjectCell::awake() {
    if (auto *b = BtnClick.get()) b->onClick.addListener({this, &SimObjectCell::OnBtnClick});
}

void SimObjectCell::update() {
    const float dt = engine::time().unscaledDeltaTime;
    if (SequenceSelect.Running()) transform().setLocalScale(engine::vec3{SequenceSelect.Step(dt)});
    if (SequenceUpgrade.Running() && ImgIcon)
        ImgIcon->transform().setLocalScale(engine::vec3{SequenceUpgrade.Step(dt)});
}

void SimObjectCell::SetData(DevZoneOperatePage *fatherPage, DevZoneOperatePageCellModel *model) {
    _fatherPage = fatherPage;
    RefCellModel = model;
    // Finger hints and tutorial steps find the cell of a facility by these ids; a recycled cell drops its old one.
    WeakGuideUiId.clear();
    if (model && model->RefSimObjectModel) {
        const std::string id = std::to_string(model->RefSimObjectModel->Id());
        WeakGuideUiId = "Facility" + id;
        TutorialUiId = "FacilityCell" + id;
        WeakGuideUiRef::RegisterObject(gameObject(), WeakGuideUiId);
        TutorialUiRef::RegisterObject(gameObject(), TutorialUiId);
    }
    RefreshData();
}

void SimObjectCell::RefreshData() {
    // UpdateBg and UpdateLevelUnit read the model without a check of their own and rely on this
    // one.
    if (!RefCellModel || !RefCellModel->RefSimObjectModel) return;
    UpdateBg();
    if (auto *img = ImgIcon.get())
        img->sprite = OperatePageServices::Get().FindSprite(RefCellModel->RefSimObjectModel->IconPath());
    UpdateLevelUnit();
    UpdateIsSelected();
}

void SimObjectCell::UpdateBg() {
    const bool built = RefCellModel->RefSimObjectModel->IsBuilt();
    show(RectBgNormalUnlock.get(), built);
    show(RectBgNormalUnlockBg.get(), built);
    show(RectBgNormalLock.get(), !built);
}

void SimObjectCell::UpdateLevelUnit() {
    SimObjectModel &o = *RefCellModel->RefSimObjectModel;
    const bool max = o.IsMaxLevel(), built = o.IsBuilt();
    if (auto *t = TextLevelStrReady.get()) t->setText(max ? "Max" : std::to_string(o.Level()));
    // Stays false for an object that is neither a facility nor a zone, so neither CanLevelup nor
    // CanBuildCash shows for it.
    bool affordable = false;
    auto *facility = dynamic_cast<FacilityModel *>(&o);
    if (facility)
        affordable = facility->CheckUpgradeConsume(nullptr) && facility->CheckUpgradeCost(nullptr);
    else if (auto *zone = dynamic_cast<DevZoneModel *>(&o))
        affordable = zone->CheckUpgradeConsume(nullptr) && zone->CheckUpgradeCost(nullptr);
    if (facility && facility->IsSpecial()) {
        // Diamond upgrades show their badge whether or not the player can pay.
        show(CanLevelup.get(), false);
        show(CanLevelupDiamond.get(), built && !max);
        show(CanBuildCash.get(), false);
        show(CanBuildGems.get(), !built && !max);
    } else {
        show(CanLevelupDiamond.get(), false);
        // An upgrade needs the next level's unlock condition as well as the two payment checks;
        // building needs only the payment checks.
        show(CanLevelup.get(), affordable && built && !max && o.MeetNextLevelUnlockCondition());
        show(CanBuildCash.get(), affordable && !built && !max);
        show(CanBuildGems.get(), false);
    }
    if (TextLevelStrReady) show(&TextLevelStrReady->gameObject(), built);
    show(ImgSelectBg.get(), built);
}

void SimObjectCell::UpdateIsSelected() {
    if (!RefCellModel || !RefCellModel->RefSimObjectModel) return;
    const bool selected = RefCellModel->IsSelected;
    show(ImgSelected.get(), selected);
    show(ImgSelectedbg.get(), selected && RefCellModel->RefSimObjectModel->IsBuilt());
    // A selected cell gets its badges back to white and keeps its running animations; the code
    // after this branch is for a deselected cell and stops them.
    if (selected) {
        for (auto *g : {CanLevelup.get(), CanLevelupDiamond.get()})
            if (g)
                if (auto *img = g->getComponent<engine::Image>()) img->color = engine::Color{1, 1, 1, 1};
        return;
    }
    SequenceUpgrade.Kill();
    if (SequenceSelect.Running()) {
        // Kill only stops the clock, so a bounce cut off halfway needs its scale set back to 1
        // here.
        SequenceSelect.Kill();
        transform().setLocalScale(engine::vec3{1});
    }
    const engine::Color grey{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
    tint(CanLevelup.get(), grey);
    tint(CanLevelupDiamond.get(), grey);
}

void SimObjectCell::OnBtnClick() {
    if (!_fatherPage) return;
    _fatherPage->OnCellClick(*this);
    // The bounce starts after the page has handled the click: an UpdateIsSelected during that call
    // would kill a running bounce if the cell was still unselected.
    CellSelect();
}

void SimObjectCell::CellSelect() {
    SequenceSelect.Kill();
    // The start scale is set at once, so the cell does not keep its old scale until the next
    // update.
    transform().setLocalScale(engine::vec3{0.9f});
    SequenceSelect.Start(0.9f, 1.1f, 0.98f, 1.05f, 1.0f);
}

void SimObjectCell::ImgIconLevelUp() {
    SequenceUpgrade.Kill();
    if (auto *img = ImgIcon.get()) img->transform().setLocalScale(engine::vec3{0.9f});
    SequenceUpgrade.Start(0.9f, 1.2f, 0.98f, 1.03f, 1.0f);
}

void SimObjectCell::describe(engine::data::Describe<SimObjectCell> &d) {
    d.base<engine::Behaviour>()
        .field("RectBgNormalUnlock", &SimObjectCell::RectBgNormalUnlock)
        .field("RectBgNormalUnlockBg", &SimObjectCell::RectBgNormalUnlockBg)
        .field("RectBgNormalLock", &SimObjectCell::RectBgNormalLock)
        .field("ImgIcon", &SimObjectCell::ImgIcon)
        .field("TextLevelStrReady", &SimObjectCell::TextLevelStrReady)
        .field("ImgSelected", &SimObjectCell::ImgSelected)
        .field("ImgSelectedbg", &SimObjectCell::ImgSelectedbg)
        .field("ImgSelectBg", &SimObjectCell::ImgSelectBg)
        .field("BtnClick", &SimObjectCell::BtnClick)
        .field("CanLevelup", &SimObjectCell::CanLevelup)
        .field("CanLevelupDiamond", &SimObjectCell::CanLevelupDiamond)
        .field("CanBuildCash", &SimObjectCell::CanBuildCash)
        .field("CanBuildGems", &SimObjectCell::CanBuildGems);
}

} // namespace AppLogic
