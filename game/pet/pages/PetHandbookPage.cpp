/*
 * Lists the player's pets in a sortable grid, either for browsing or for choosing the pet that a
 * zone employs. SetUseType must run after the page opens: it stores the mode and zone, then
 * UpdateUI picks a tab and RefreshScroller refills _modelList from the pet service and lays out
 * the grid. The grid calls back into fillCell, which gives a cell its model and the page, and a
 * tap on that cell reads the page's mode to open the details or start signing. While the page is
 * enabled, pet events run RefreshScroller again, so the cells follow the service's state instead
 * of changing their own.
 */
#include "game/pet/pages/PetHandbookPage.h"

#include "cfg/rows/PetLevelInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiEffects.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetModel.h"
#include "game/pet/pages/PetDetailPage.h"
#include "game/pet/pages/PetPageKit.h"
#include "game/pet/pages/PetSmallPages.h"

#include <cmath>

namespace AppLogic::Pet {

using namespace Kit;
using Nerith::LightWeightUI::UIPageId;

// --- Cell.

void PetHandbookItem::awake() {
    bind(_btnMain, this, "petCell.main", [this] { OnMainBtnPressed(); });
}

// Called again when the grid reuses this cell for another row, so everything about the former pet
// is replaced. Both pointers are borrowed: the model belongs to the pet service and the page owns
// the list.
void PetHandbookItem::SetData(PetModel *model, PetHandbookPage *page, bool isNormalSign) {
    _model = model;
    _page = page;
    _isNormalSign = isNormalSign;
    UpdateUI();
}

void PetHandbookItem::UpdateUI() {
    if (!_model)
        return;
    PetModel &m = *_model;
    const bool got = m.IsGot();
    show(_unlockedLayer, got);
    show(_lockedLayer, !got);
    bool canLevelUp = false;
    const PetConfig *config = svc().Pets() ? &svc().Pets()->Config() : nullptr;
    if (auto *name = _nameText.get())
        name->richText = false; // a name is shown as typed
    if (got) {
        setText(_nameText, m.Name());
        setText(_levelText, "Lv." + std::to_string(m.Level()));
        // A level without a row counts as having no buff: both values become 0 and both icons are
        // hidden.
        const auto *row = m.LevelInfo();
        const float income = row ? row->IncomeBuff : 0, like = row ? row->LikabilityBuff : 0;
        show(_incomeBuffIcon, income > 0);
        show(_likabilityBuffIcon, like > 0);
        // There is one text for two possible buffs, and income wins. With income 0.5 and
        // likability 0.2 both icons show but the text is made from 0.5; with income 0 it is made
        // from 0.2.
        setText(_buffText, buffMultiplier(income > 0 ? income : like));
        show(_signedObj, m.DevZoneId() > 0);
        setSprite(_unlockIconImage, m.BustSprite());
        setSprite(_unlockIconImageBG, config ? config->GetPetBigBG(m.Rarity()) : nullptr);
        // Sickness swaps the property layer for the sick layer and turns the picture's tone effect
        // fully on. The healthy case is written out too, because a reused cell may still carry the
        // look of a sick pet.
        const bool sick = m.IsSick();
        show(_sickLayer, sick);
        show(_propertyLayer, !sick);
        if (auto *tone = _unlockIconUiEffect.get())
            tone->setToneIntensity(sick ? 1.f : 0.f);
        show(_unlockIconImageGreyBG, sick);
        canLevelUp = !sick && m.CanUpgrade();
    } else {
        setText(_nameText, "???");
        setSprite(_lockedIconImage, m.BustSprite());
    }
    const bool sign = _page && _page->UseType == PetHandbookPageUseType::Sign;
    // Set for locked pets as well, where canLevelUp has stayed false, so that a reused cell drops
    // its old marker. In Sign mode the markers stay hidden even for a pet that can be upgraded.
    show(_canLevelUpObj, canLevelUp && !sign);
    show(_canLevelUpObj2, canLevelUp && !sign);
}

// The time comes from the page's single clock, so all visible markers pulse in step. Cells whose
// marker is inactive skip the sampling.
void PetHandbookItem::SetLevelUpAnimationTime(float time) {
    auto *marker = _canLevelUpObj.get();
    if (marker && marker->activeSelf() && CanLevelupClip)
        CanLevelupClip->SampleAnimationAt(CanLevelupClipName, time);
}

void PetHandbookItem::OnMainBtnPressed() {
    click();
    if (!_model || !_page)
        return;
    if (_page->UseType == PetHandbookPageUseType::Sign) {
        PetSignClick();
        return;
    }
    // The cast gives null if no page came back or it has another type; the model is then not
    // passed on.
    if (auto *detail = dynamic_cast<PetDetailPage *>(svc().OpenPage(UIPageId::PetDetailPage, true)))
        detail->SetData(_model);
}

// Decides what a tap means in Sign mode, in a fixed order. Say zone 3 employs pet A: tapping A
// asks whether to dismiss it, tapping B that is signed already asks before moving it, and tapping
// an unsigned C employs it at once. A sick pet on either side stops all three.
void PetHandbookItem::PetSignClick() {
    auto *pets = svc().Pets();
    if (!_model || !_page || !pets)
        return;
    const int zone = _page->RefDevZoneModel;
    PetModel *zonePet = nullptr;
    for (const auto &p : pets->PetModels())
        if (zone > 0 && p->DevZoneId() == zone)
            zonePet = p.get();
    const bool zoneSick = zonePet && zonePet->IsSick();
    // Must come before the cases below: it blocks the tapped pet as well as the one now in the
    // zone, so neither can be replaced, moved or dismissed from here while sick.
    if (_model->IsSick() || zoneSick) {
        toast(text("Pet_Sick_Remove"));
        return;
    }
    if (zonePet == _model) {
        // The answer comes later, when this cell may already show another pet. Copying the id and
        // the page keeps the dismissal tied to the pet that was tapped.
        const int petId = _model->Id();
        PetHandbookPage *page = _page;
        if (auto *tip = dynamic_cast<PetUnsignTipPage *>(svc().OpenPage(UIPageId::PetUnsignTipPage, true)))
            tip->SetData([petId, page] {
                auto *p = svc().Pets();
                // The page closes only when the dismissal went through; if it was refused, the
                // list stays open.
                if (p && p->DismissPet(petId))
                    page->CloseSelf();
            });
        return;
    }
    // The zone's own pet was dealt with above, so a signed pet here isn't the one this zone
    // employs. Taking it away from its present place needs a confirmation.
    if (_model->IsSigned()) {
        if (auto *tip = dynamic_cast<PetUnsignTipPage *>(svc().OpenPage(UIPageId::PetUnsignTipPage, true)))
            tip->SetData([this] { EmployPet(); });
        return;
    }
    EmployPet();
}

void PetHandbookItem::EmployPet() {
    auto *pets = svc().Pets();
    if (!_model || !_page || !pets)
        return;
    const int zone = _page->RefDevZoneModel;
    // On refusal nothing is closed or shown, so the player can still choose another pet. The
    // selection page closes only after success, and the signing display follows just for a normal
    // sign.
    if (!pets->EmployPet(zone, _model->Id()))
        return;
    svc().ClosePage(UIPageId::PetSelectPage, true);
    if (_isNormalSign)
        pets->ShowPetSign(zone);
}

void PetHandbookItem::describe(engine::data::Describe<PetHandbookItem> &d) {
    using T = PetHandbookItem;
    d.base<engine::GridCell>()
        .field("_btnMain", &T::_btnMain)
        .field("_unlockedLayer", &T::_unlockedLayer)
        .field("_lockedLayer", &T::_lockedLayer)
        .field("_sickLayer", &T::_sickLayer)
        .field("_nameText", &T::_nameText)
        .field("_levelText", &T::_levelText)
        .field("_unlockIconImageGreyBG", &T::_unlockIconImageGreyBG)
        .field("_unlockIconImageBG", &T::_unlockIconImageBG)
        .field("_unlockIconImage", &T::_unlockIconImage)
        .field("_unlockIconUiEffect", &T::_unlockIconUiEffect)
        .field("_lockedIconImage", &T::_lockedIconImage)
        .field("_propertyLayer", &T::_propertyLayer)
        .field("_incomeBuffIcon", &T::_incomeBuffIcon)
        .field("_likabilityBuffIcon", &T::_likabilityBuffIcon)
        .field("_buffText", &T::_buffText)
        .field("_canLevelUpObj", &T::_canLevelUpObj)
        .field("_canLevelUpObj2", &T::_canLevelUpObj2)
        .field("_signedObj", &T::_signedObj)
        .field("CanLevelupClip", &T::CanLevelupClip);
}

// --- Page.

PetModelSortType PetHandbookPage::GetSortTypeByDropDownIndex(int index) {
    // The cases must keep the order of the options added in SetUseType: quality, level, buff,
    // date. Index 3 has no case of its own and reaches the default, as would any unexpected index.
    switch (index) {
    case 0:
        return PetModelSortType::Quality;
    case 1:
        return PetModelSortType::Level;
    case 2:
        return PetModelSortType::BuffType;
    default:
        return PetModelSortType::GetTime;
    }
}

void PetHandbookPage::OnCreate() {
    UIPage::OnCreate();
    bind(_btnClose, this, "petBook.close", [this] {
        click();
        CloseSelf();
    });
    bind(_btnSelectUnlock, this, "petBook.got", [this] {
        click();
        // Tapping the selected tab doesn't rebuild the list. The two tabs lead to Got and UnGot
        // only; the All view with which normal browsing starts is set by SetUseType.
        if (SelectType != PetHandbookPageSelectType::Got)
            UpdateUI(PetHandbookPageSelectType::Got);
    });
    bind(_btnSelectLocked, this, "petBook.unGot", [this] {
        click();
        if (SelectType != PetHandbookPageSelectType::UnGot)
            UpdateUI(PetHandbookPageSelectType::UnGot);
    });
    bind(_btnHelp, this, "petBook.help", [] {
        click();
        svc().OpenPage(UIPageId::PetHelpPage, true);
    });
    // Shared by both get-pet buttons. The page closes itself before the shop is opened.
    auto getPets = [this] {
        click();
        CloseSelf();
        svc().OpenShopOnCategory(7);
    };
    bind(_btnGetPet, this, "petBook.getPet", getPets);
    bind(_btnGetPet2, this, "petBook.getPet2", getPets);
    bind(BtnSortingDirection, this, "petBook.direction", [this] {
        click();
        // The flag is flipped first, because both the arrow's angle and the new sort read it: 180
        // degrees stands for descending, 0 for ascending.
        _isSortDescending = !_isSortDescending;
        if (auto *b = BtnSortingDirection.get())
            b->transform().setLocalEulerAngles({0, 0, _isSortDescending ? 180.f : 0.f});
        RefreshScroller();
    });
    if (auto *drop = DropdownSorting.get())
        drop->onValueChanged.addListener({engine::DelegateKey{this, "petBook.sort"}, [this](int) {
                                              click();
                                              RefreshScroller();
                                          }});
    // The template's own rect supplies the cell size. It is then switched off so that it doesn't
    // appear on the page as an extra pet.
    if (auto *tmpl = cellTemplateItem.get()) {
        if (auto *rect = tmpl->gameObject().rectTransform())
            _cellProperties.minSize = {rect->rect().width, rect->rect().height};
        _cellProperties.expansionWeight = 0;
        tmpl->gameObject().setActive(false);
    }
    // Comes after the cell size is set, so that a layout begun by init already finds it.
    if (auto *g = grid.get())
        g->init(this);
}

// The three fields must be set before UpdateUI at the end, because the refresh it starts reads the
// mode and zone. Sign mode hides both tabs and stays on Got, as a pet not yet owned can't be
// employed.
void PetHandbookPage::SetUseType(PetHandbookPageUseType type, int zoneId, bool isNormalSign) {
    RefDevZoneModel = zoneId;
    UseType = type;
    _isNormalSign = isNormalSign;
    const bool normal = type == PetHandbookPageUseType::Normal;
    show(_btnSelectUnlock, normal);
    show(_btnSelectLocked, normal);
    if (auto *drop = DropdownSorting.get()) {
        // Cleared first because this runs each time the mode is set; otherwise the four options
        // would be added again and the indexes would no longer match the sort types.
        drop->clearOptions();
        drop->addOptions(
            {text("Pet_Filter_Quality"), text("Pet_Filter_Level"), text("Pet_Filter_Buff"), text("Pet_Filter_Date")});
        // Set quietly: opening the page is no click, and the tab below refreshes the list once.
        drop->setValueWithoutNotify(1);
    }
    auto *pets = svc().Pets();
    show(_btnGetPetRedPoint, pets && pets->HasAdGachaLeft());
    UpdateUI(normal ? PetHandbookPageSelectType::All : PetHandbookPageSelectType::Got);
}

void PetHandbookPage::UpdateUI(PetHandbookPageSelectType type) {
    SelectType = type;
    // For All both flags are false, so neither tab is highlighted.
    const bool got = type == PetHandbookPageSelectType::Got, unGot = type == PetHandbookPageSelectType::UnGot;
    show(_btnUnlockSelectedBG, got);
    if (auto *t = _btnSelectUnlockText.get())
        t->color = got ? _btnSelectColor : _btnUnselectColor;
    show(_btnLockedSelectedBG, unGot);
    if (auto *t = _btnSelectLockedText.get())
        t->color = unGot ? _btnSelectColor : _btnUnselectColor;
    RefreshScroller();
}

void PetHandbookPage::RefreshScroller() {
    // Without a dropdown the list sorts by level, the same index that SetUseType preselects.
    const int index = DropdownSorting ? DropdownSorting->value() : 1;
    const bool sign = UseType == PetHandbookPageUseType::Sign;
    // The service writes its result into _modelList. The zone is passed only in Sign mode;
    // browsing passes 0 even if a zone id is stored. With no service the list is emptied, so no
    // old pointers stay in it.
    if (auto *pets = svc().Pets())
        pets->GetCurrentCountryPetModelBySort(_modelList, SelectType, GetSortTypeByDropDownIndex(index),
                                              _isSortDescending, sign ? RefDevZoneModel : 0);
    else
        _modelList.clear();
    // Has to follow the refill, since fillCell looks rows up in _modelList by index.
    if (auto *g = grid.get())
        g->reLayout({0, 0});
    // Both hints go off first, so at most one is on afterwards. An empty Got list shows
    // _noPetLayer, an empty All or UnGot list shows _allPetLayer when browsing, and a filled list
    // shows neither.
    show(_noPetLayer, false);
    show(_allPetLayer, false);
    if (_modelList.empty()) {
        if (SelectType == PetHandbookPageSelectType::Got)
            show(_noPetLayer, true);
        else if (!sign)
            show(_allPetLayer, true);
    }
    show(_bottomLayer, !_modelList.empty());
}

void PetHandbookPage::CloseSelf() {
    // One class serves two page ids, so the mode decides which of them to close. A wrong mode
    // would name the other page and leave this one open.
    svc().ClosePage(UseType == PetHandbookPageUseType::Sign ? UIPageId::PetSelectPage : UIPageId::PetHandbookPage,
                    true);
}

bool PetHandbookPage::OnMobileNativeBackEvent() {
    click();
    CloseSelf();
    return false;
}

void PetHandbookPage::TutorialOpenFirstModelPetDetailPage() {
    if (_modelList.empty()) {
        engine::logInfo("当前无宠物");
        return;
    }
    // Opens the first pet in the current filter and sort order, so the choice changes with the
    // dropdown and the direction.
    if (auto *detail = dynamic_cast<PetDetailPage *>(svc().OpenPage(UIPageId::PetDetailPage, true)))
        detail->SetData(_modelList.front());
}

void PetHandbookPage::TutorialSignFirstModel() {
    if (_modelList.empty()) {
        engine::logInfo("当前无宠物");
        return;
    }
    auto *g = grid.get();
    // Signing is done by a cell, not by the page, so a filled _modelList isn't enough: until the
    // grid has live cells, the call does nothing.
    if (!g || g->activeCells().empty())
        return;
    if (auto *cell = dynamic_cast<PetHandbookItem *>(g->activeCells().front()))
        cell->PetSignClick();
}

void PetHandbookPage::TickPulse(float unscaledDelta) {
    levelUpAnimationTime += unscaledDelta;
    // Keeps the surplus instead of restarting at 0, so the pulse doesn't stutter. With a duration
    // of 1 second, 0.95 plus a frame of 0.1 gives 1.05 and wraps to 0.05; a long frame of several
    // durations wraps in one step too.
    if (levelUpAnimationTime > levelUpAnimationDuration)
        levelUpAnimationTime = std::fmod(levelUpAnimationTime, levelUpAnimationDuration);
    if (auto *g = grid.get())
        for (auto *cell : g->activeCells())
            if (auto *item = dynamic_cast<PetHandbookItem *>(cell))
                item->SetLevelUpAnimationTime(levelUpAnimationTime);
}

void PetHandbookPage::update() {
    // Unscaled time keeps the markers pulsing when game time is slowed or paused.
    TickPulse(engine::time().unscaledDeltaTime);
}

void PetHandbookPage::onEnable() {
    UIPage::onEnable();
    // Drops any tokens still held, so enabling twice in a row doesn't leave two handlers that each
    // refresh the list.
    DisposeTokens();
    auto &bus = Nerith::Framework::EventBus::Global();
    _tokens.push_back(bus.Subscribe<PetLevelUpEvent>([this](PetLevelUpEvent &) { RefreshScroller(); }));
    _tokens.push_back(bus.Subscribe<PetChangeNameEvent>([this](PetChangeNameEvent &) { RefreshScroller(); }));
    _tokens.push_back(bus.Subscribe<PetSignEvent>([this](PetSignEvent &) { RefreshScroller(); }));
    _tokens.push_back(bus.Subscribe<PetUnSignEvent>([this](PetUnSignEvent &) { RefreshScroller(); }));
    // Yields several tokens, which are moved into the same list so that DisposeTokens ends them
    // with the others. The handlers capture this and must not outlive the page's enabled state.
    for (auto &t : svc().WatchPetSick({}, [this] { RefreshScroller(); }))
        _tokens.push_back(std::move(t));
}

void PetHandbookPage::onDisable() {
    DisposeTokens();
    UIPage::onDisable();
}

void PetHandbookPage::DisposeTokens() {
    for (auto &t : _tokens)
        t.Dispose();
    _tokens.clear();
}

engine::Ref<engine::GameObject> PetHandbookPage::cellTemplate(engine::RecyclingGrid &, int) {
    // Without a template the grid gets an empty reference instead of a dereferenced null.
    return cellTemplateItem ? engine::Ref<engine::GameObject>(&cellTemplateItem->gameObject())
                            : engine::Ref<engine::GameObject>();
}

void PetHandbookPage::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    // Guards against an index that no longer fits the list; the cell then keeps its content. The
    // negative test must come before the cast to size_t, which would turn -1 into a huge index.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_modelList.size()))
        return;
    if (auto *item = dynamic_cast<PetHandbookItem *>(&cell))
        item->SetData(_modelList[static_cast<std::size_t>(dataIndex)], this, _isNormalSign);
}

void PetHandbookPage::describe(engine::data::Describe<PetHandbookPage> &d) {
    using T = PetHandbookPage;
    // The registered names are separate from the C++ names: cellTemplateItem goes by
    // "cellTemplate", which in C++ is the name of a method. Renaming a member therefore doesn't
    // call for changing its string.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnSelectUnlock", &T::_btnSelectUnlock)
        .field("_btnHelp", &T::_btnHelp)
        .field("_btnSelectUnlockText", &T::_btnSelectUnlockText)
        .field("_btnUnlockSelectedBG", &T::_btnUnlockSelectedBG)
        .field("_btnSelectLocked", &T::_btnSelectLocked)
        .field("_btnSelectLockedText", &T::_btnSelectLockedText)
        .field("_btnLockedSelectedBG", &T::_btnLockedSelectedBG)
        .field("DropdownSorting", &T::DropdownSorting)
        .field("BtnSortingDirection", &T::BtnSortingDirection)
        .field("grid", &T::grid)
        .field("cellTemplate", &T::cellTemplateItem)
        .field("_btnSelectColor", &T::_btnSelectColor)
        .field("_btnUnselectColor", &T::_btnUnselectColor)
        .field("_btnGetPet", &T::_btnGetPet)
        .field("_btnGetPetRedPoint", &T::_btnGetPetRedPoint)
        .field("_btnGetPet2", &T::_btnGetPet2)
        .field("_noPetLayer", &T::_noPetLayer)
        .field("_allPetLayer", &T::_allPetLayer)
        .field("_bottomLayer", &T::_bottomLayer);
}

} // namespace AppLogic::Pet
