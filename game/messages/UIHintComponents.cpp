/*
 * Ties hint marks on screens to the hint manager. Enabling a component registers it and disabling
 * takes it out again; both do nothing when there is no manager. A permanent hint also asks the
 * manager for the state of its HintId and shows or hides its object by the answer, while a bubble
 * gets its text through Trigger.
 */
#include "game/messages/UIHintComponents.h"

#include "cfg/TbGameUIHint.h"
#include "cfg/rows/OneTimeHint.h"
#include "cfg/rows/PermanentHint.h"
#include "game/config/TableManager.h"
#include "game/messages/GameUIHintManager.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace AppLogic {

namespace {
// Filters the hint table by the row's runtime class. With rows 1 permanent, 2 one-time and 3
// permanent, asking for PermanentHint gives 1 and 3; no match gives an empty list.
template <class Row> std::vector<int> idsOfKind() {
    std::vector<int> ids;
    for (const auto &row : cfg::TableManager::Tables().TbGameUIHint().DataList())
        if (dynamic_cast<const Row *>(row.get()))
            ids.push_back(row->Id);
    return ids;
}
} // namespace

void UIHintController::onEnable() {
    if (auto *manager = GameUIHintManager::Instance())
        manager->Register(this);
}

void UIHintController::onDisable() {
    if (auto *manager = GameUIHintManager::Instance())
        manager->UnRegister(this);
}

void UIHintController::describe(engine::data::Describe<UIHintController> &d) {
    d.base<engine::Behaviour>().field("HintId", &UIHintController::HintId);
}

// Registers first, then reads the state at once, so the object is right from the start and does
// not wait for a later change.
void UIHintPermanent::onEnable() {
    UIHintController::onEnable();
    UpdateState();
}

std::vector<int> UIHintPermanent::GetUIHintId() const {
    return idsOfKind<cfg::Hearthold::PermanentHint>();
}

void UIHintPermanent::UpdateState() {
    auto *manager = GameUIHintManager::Instance();
    // Without a manager the hint counts as off and the object is hidden.
    SetActive(manager && manager->GetPermanentHintState(HintId));
}

void UIHintPermanent::SetActive(bool isActive) {
    if (auto *obj = ObjControlled.get())
        obj->setActive(isActive);
}

void UIHintPermanent::describe(engine::data::Describe<UIHintPermanent> &d) {
    d.base<UIHintController>().field("ObjControlled", &UIHintPermanent::ObjControlled);
}

std::vector<int> UIHintOneTime::GetUIHintId() const {
    return idsOfKind<cfg::Hearthold::OneTimeHint>();
}

void UIHintBubble::awake() {
    // Trigger sets just the text, so the bubble stays hidden until SetContentActive(true) is
    // called.
    SetContentActive(false);
}

void UIHintBubble::SetContentActive(bool bValue) {
    if (auto *rect = RectAllContent.get())
        rect->gameObject().setActive(bValue);
}

void UIHintBubble::UpdateText(const std::string &text) {
    if (auto *t = TextHint.get())
        t->setText(text);
}

void UIHintBubble::describe(engine::data::Describe<UIHintBubble> &d) {
    d.base<UIHintController>()
        .field("RectAllContent", &UIHintBubble::RectAllContent)
        .field("RectBubble", &UIHintBubble::RectBubble)
        .field("TextHint", &UIHintBubble::TextHint);
}

// The two base classes are left out: both still have a pure virtual method, so no object of them
// can be made.
void RegisterUIHintTypes(engine::data::TypeRegistry &r) {
    r.add<UIHintPermanent>("UIHintPermanent");
    r.add<UIHintBubble>("UIHintBubble");
}

} // namespace AppLogic
