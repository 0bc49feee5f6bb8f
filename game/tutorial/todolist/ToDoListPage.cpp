#include "game/tutorial/todolist/ToDoListPage.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "game/framework/events/EventBus.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"
#include "game/ui/framework/UIManager.h"

namespace AppLogic {

using Nerith::LightWeightUI::UIPageId;

namespace {
ToDoListManager *todo() { return ToDoListManager::Instance(); }
void click() {
    if (auto *m = todo())
        m->Neighbours().PlayClick();
}
} // namespace

void ToDoListItem::awake() {
    if (auto *b = _jumpBtn.get())
        b->onClick.addListener({this, &ToDoListItem::OnJumpClick});
}

void ToDoListItem::Refresh() {
    auto *m = todo();
    // True only with a manager present, which is why the text lookup below uses m unchecked. An
    // inactive row keeps its old text, unseen.
    _isActive = m && m->IsItemActive(_toDoEventType);
    gameObject().setActive(_isActive);
    if (_isActive)
        if (auto *t = _descText.get())
            t->setText(m->GetItemDesc(_toDoEventType));
}

void ToDoListItem::OnJumpClick() {
    click();
    // A kind gone inactive meanwhile only recounts, which redraws the page.
    if (auto *m = todo())
        m->Jump(_toDoEventType);
}

void ToDoListItem::describe(engine::data::Describe<ToDoListItem> &d) {
    using T = ToDoListItem;
    d.base<engine::Behaviour>()
        .field("_toDoEventType", &T::_toDoEventType)
        .field("_jumpBtn", &T::_jumpBtn)
        .field("_descText", &T::_descText);
}

void ToDoListPage::collect() {
    // OnCreate and Refresh both collect, so without this flag every row would be listed twice.
    // Children added to the layer after the first pass are not picked up.
    if (_collected)
        return;
    _collected = true;
    if (auto *layer = _itemLayer.get())
        for (int i = 0; i < layer->childCount(); ++i)
            if (auto *item = layer->child(i)->gameObject().getComponent<ToDoListItem>())
                _items.emplace_back(item);
}

void ToDoListPage::OnCreate() {
    UIPage::OnCreate();
    collect();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({this, &ToDoListPage::OnCloseClick});
}

void ToDoListPage::onEnable() {
    UIPage::onEnable();
    // The callback captures this, so the token is disposed in onDisable and no event reaches a
    // disabled page.
    _token = Nerith::Framework::EventBus::Global().Subscribe<ToDoListUpdate>(
        [this](const ToDoListUpdate &) { Refresh(); });
}

void ToDoListPage::onDisable() {
    _token.Dispose();
    UIPage::onDisable();
}

void ToDoListPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    Refresh();
}

void ToDoListPage::Refresh() {
    collect();
    auto *m = todo();
    // With no manager the "nothing" note shows too.
    if (auto *none = _noneDesc.get())
        none->setActive(!m || !m->HasToDoList());
    for (auto &ref : _items)
        if (auto *item = ref.get())
            item->Refresh();
}

// Finds a row whether or not it is shown, so callers that need a visible one must check that
// themselves.
ToDoListItem *ToDoListPage::ItemOf(ToDoEventType type) const {
    for (const auto &ref : _items)
        if (auto *item = ref.get(); item && item->_toDoEventType == type)
            return item;
    return nullptr;
}

void ToDoListPage::OnCloseClick() {
    click();
    if (auto *m = todo())
        m->Neighbours().CloseToDoListPage();
}

void ToDoListPage::describe(engine::data::Describe<ToDoListPage> &d) {
    using T = ToDoListPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_noneDesc", &T::_noneDesc)
        .field("_itemLayer", &T::_itemLayer);
}

bool PressToDoPageJump(ToDoEventType type) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *page = ui && ui->IsPageOpen(UIPageId::ToDoListPage)
                     ? dynamic_cast<ToDoListPage *>(ui->GetPage(UIPageId::ToDoListPage))
                     : nullptr;
    auto *item = page ? page->ItemOf(type) : nullptr;
    auto *jump = item ? item->_jumpBtn.get() : nullptr;
    // Refresh deactivates the rows of inactive kinds, and a button under such a row fails this
    // check.
    if (!jump || !jump->gameObject().activeInHierarchy())
        return false;
    jump->onClick.invoke();
    return true;
}

} // namespace AppLogic
