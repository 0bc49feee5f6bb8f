/*
 * Fills the tenant cards of the rental listing and keeps the row, its page dots and the list page
 * on one index. TenantApplicationScrollItem::SetData passes the zone, the page and the id list to
 * TenantPostScroller, whose LoadData resets the row and whose cellView binds a TenantPostItem for
 * a requested index. Drags, step buttons and outside requests meet in JumpToCell, which moves row,
 * dots and list page and starts the card's reveal. SetPage has to come before LoadData, because
 * the dots are built through that link. The last part registers the listing's types by name.
 */
#include "game/tenant/listing/TenantPostCards.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "game/tenant/listing/ListingPageHelpers.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/tenant/listing/TenantApplicationListPage.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantPostRoomReqCell.h"
#include "game/tenant/widgets/TenantStarUnit.h"

#include "cfg/rows/Tenant.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

using listing::SetText;
using listing::Show;


// --- TenantPostItem.

engine::GameObject *TenantPostItem::Obj(const char *path) {
    // A cached entry counts only while its reference is still alive; a dead one is passed over and
    // the path is looked up again below.
    for (auto &[p, ref] : _objects)
        if (p == path && ref) return ref.get();
    auto *t = transform().find(path);
    if (!t) return nullptr;
    // Only hits are stored, so a path that was missing is searched again on the next call.
    _objects.emplace_back(path, engine::Ref<engine::GameObject>(&t->gameObject()));
    return &t->gameObject();
}

namespace {
// Passes null through, so a lookup by Obj can be chained without a check at each call.
template <class T> T *comp(engine::GameObject *go) { return go ? go->getComponent<T>() : nullptr; }
void bindBtn(engine::GameObject *go, void *owner, const char *key, std::function<void()> fn) {
    if (auto *b = comp<engine::Button>(go)) b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(fn)});
}
} // namespace

// The listeners capture the card and not a tenant. A recycled card therefore needs no new
// listeners: each handler reads _tenantModel, _zone and _page at the moment of the click.
void TenantPostItem::awake() {
    bindBtn(Obj("State/@_rectUnSignRoot/@_btnSignBtn"), this, "card.sign", [this] { OnClick_Sign(); });
    bindBtn(Obj("State/@_btnReTenantPost"), this, "card.repost", [this] { OnReTenantPost(); });
    bindBtn(Obj("@_rectConditionRoot/@_rectStarRequireRoot/@_tbnStarReqireBtn"), this, "card.star", [this] { OnStarRequireBtn(); });
    bindBtn(Obj("@_rectBuffRoot/@_btnBuffDetail"), this, "card.buff", [this] { OnBuffDetailClick(); });
}

// Rebinds the whole card, since a recycled one still carries the widgets' state from its previous
// tenant. Whatever is switched on for one tenant must also be switched off here for the next.
void TenantPostItem::SetData(int tenantId, ITenantZone *zone, TenantApplicationListPage *page, int dataIndex) {
    Show(FX_BG_Dissolve.get(), false);
    // The name follows the data index and not the card object: index 2 gives "签约按钮2", and the same
    // card registers another name when it is reused for another index.
    TutorialAnchor = "签约按钮" + std::to_string(dataIndex);
    if (auto *sign = Obj("State/@_rectUnSignRoot/@_btnSignBtn")) TutorialUiRef::RegisterObject(*sign, TutorialAnchor);
    _page = page;
    _zone = zone;
    auto *m = svc().Manager();
    _tenantModel = m ? m->GetTenantModelById(tenantId) : nullptr;
    // With an unknown id or no zone nothing further is filled in. The pointers are already
    // replaced by then, and the click handlers that use them test them again.
    if (!_tenantModel || !_zone) return;
    TenantModel &t = *_tenantModel;
    auto &s = svc();
    if (TenantStarUnitRef) TenantStarUnitRef->SetData(t);
    if (TenantNameQualityItemRef) TenantNameQualityItemRef->SetData(&t);
    SetText(comp<engine::Text>(Obj("Tenant/@_txtTenantDesc")), s.Text(t.TalentDesc));
    listing::SetSprite(comp<engine::Image>(Obj("Tenant/@_imgTenantIcon")), s.Sprite(t.IconPath));
    SetText(comp<engine::Text>(Obj("Tenant/@_txtRentDesc")), green(std::to_string(t.TenantRent())));
    SetText(comp<engine::Text>(Obj("Tenant/@_txtTimeDesc")),
            FormatText(s.Text("Guest_Contract_Entry4"), {green(std::to_string(t.ConTractDuration()))}));

    const bool buff = t.HaveBuff();
    Show(Obj("@_rectBuffRoot"), buff);
    Show(Obj("Tenant/@_rectVipTenantBg"), buff);
    if (buff) {
        SetText(comp<engine::Text>(Obj("@_rectBuffRoot/@_txtBuffDesc")), t.GetCurrentLevelBuffDesc());
        listing::WidgetCache cache;
        ShowTenantBuffIcon(cache, *this, t, "@_rectBuffRoot/@_imgBuffIcon", "@_rectBuffRoot/@_imgBuffIconBg",
                           "@_rectBuffRoot/@_rectBuffQuality");
    }

    // The post state picks the panel under "State", while the talent state tells which signing
    // condition is missing. Each panel is compared with the same value, so at most one of the four
    // is on.
    const TenantPostState p = t.GetPostState(*_zone);
    const TalentSignState st = t.GetTalentState(*_zone);
    Show(Obj("State/@_rectRoomTypeNotMatch"), p == TenantPostState::RoomNotMatch);
    Show(Obj("State/@_rectAlreadySignedTenant"), p == TenantPostState::AlreadySigned);
    Show(Obj("State/@_rectSignedTenant"), p == TenantPostState::Signed);
    Show(Obj("State/@_rectUnSignRoot"), p == TenantPostState::Unsinged);
    // Hiding this root for the other states also hides the requirement cells in it, which are not
    // refreshed in that case.
    const bool condition = p == TenantPostState::Signed || p == TenantPostState::Unsinged;
    Show(Obj("@_rectConditionRoot"), condition);
    // The arrow appears in the same state in which OnStarRequireBtn jumps, so it marks when a tap
    // leads somewhere.
    Show(Obj("@_rectConditionRoot/@_rectStarRequireRoot/@_tbnStarReqireBtn/@_rectArrowRoot"),
         st == TalentSignState::TotalLevelConditionUnreach);
    if (p == TenantPostState::Unsinged)
        Show(Obj("State/@_rectUnSignRoot/@_rectCondionNotReachTips"),
             st == TalentSignState::TotalLevelConditionUnreach || st == TalentSignState::SignFacilityReqUnreach);
    if (condition) {
        const int fame = _zone->TotalFameValueIntegerPart();
        std::string value = std::to_string(fame);
        // With a fame of 3 and a requirement of 5 the text becomes a red 3 followed by "/5"; at 5
        // or more the number keeps its normal colour.
        if (fame < t.SignRequire) value = "<color=red>" + value + "</color>";
        SetText(comp<engine::Text>(Obj("@_rectConditionRoot/@_rectStarRequireRoot/@_tbnStarReqireBtn/@_txtConditionUnreachText")),
                FormatText("{0}/{1}", {value, std::to_string(t.SignRequire)}));
        // Must be complete before the loop below binds the cells: adding to the vector afterwards
        // could move its elements and leave the cells' pointers dangling.
        _reqs = t.GetTenantSignFacilityReq(*_zone);
        auto *facilityRoot = Obj("@_rectConditionRoot/@_rectFacilityRequireRoot");
        auto *starRoot = Obj("@_rectConditionRoot/@_rectStarRequireRoot");
        Show(facilityRoot, !_reqs.empty());
        Show(starRoot, t.SignRequire > 0);
        // When only one kind of requirement exists its block is enlarged: the star block to 1.4
        // without facility requirements, the facility block to 1.2 without a star requirement.
        // Otherwise the scale goes back to 1, which a reused card needs.
        if (starRoot) starRoot->transform().setLocalScale(engine::vec3{_reqs.empty() ? 1.4f : 1.f});
        if (facilityRoot) facilityRoot->transform().setLocalScale(engine::vec3{t.SignRequire < 1 ? 1.2f : 1.f});
        // Walks the cells and not the requirements: with two requirements and three cells the
        // third cell is hidden, and a requirement beyond the last cell is not shown.
        for (std::size_t i = 0; i < DevZoneOperateRoomReqCellList.size(); ++i) {
            auto *cell = DevZoneOperateRoomReqCellList[i].get();
            if (!cell) continue;
            const bool on = i < _reqs.size();
            Show(&cell->gameObject(), on);
            if (on && page)
                cell->SetData(&_reqs[i], [page](int facilityId) { page->OnJumpToDevZonePage(facilityId); }, dataIndex);
        }
    }
    if (p == TenantPostState::RoomNotMatch)
        SetText(comp<engine::Text>(Obj("State/@_rectRoomTypeNotMatch/@_txtRoomTypeNotMatch")),
                FormatText(s.Text("Guest_Contract_Unmet_Desc"), {"<b><color=#F5571F>" + t.GetRooMRequireIdt(*_zone) + "</color></b>"}));
    Show(Obj("@_rectSignIcon"), t.IsSignedDevZone());
}

// Runs when the row jumps to this card, not when it is bound. If no reveal is due, a special
// tenant simply has BG_A hidden and any other tenant has it shown.
void TenantPostItem::PlaySpecialAnimation() {
    if (!_tenantModel) return;
    TenantModel &t = *_tenantModel;
    if (!t.IsNeedShowSpecialAnime()) {
        Show(BG_A.get(), !(t.Info && t.Info->IsSpacialTenant));
        Show(FX_BG_Dissolve.get(), false);
        return;
    }
    Show(BG_A.get(), true);
    Show(FX_BG_Dissolve.get(), false);
    // Cleared before the clip starts, so jumping to this tenant again takes the branch above and
    // does not replay the reveal.
    t.SetNeedShowSpecialAnime(false);
    svc().PlaySound("sfx_ui_refresh_vip_tenant");
    if (auto *anim = AnimationPlayer.get()) {
        // A reused card may still be running the clip for its previous tenant, so that is stopped
        // before the new start.
        anim->Stop(false);
        anim->Play(RevealClip, true, Nerith::Framework::SimpleAnimation::WrapMode::Once);
    } else {
        ShowEffect(); // no reveal clip to call it: the special background shows at once
    }
}

void TenantPostItem::ShowEffect() {
    Show(BG_A.get(), false);
    Show(FX_BG_Dissolve.get(), true);
}

void TenantPostItem::OnClick_Sign() {
    if (_zone && _tenantModel) SignTenantFromListing(*_zone, *_tenantModel);
}

// Reposts at once when no posted tenant can be signed; otherwise the player has to confirm first,
// because reposting clears the current list.
void TenantPostItem::OnReTenantPost() {
    auto *m = svc().Manager();
    if (!m || !_page) return;
    if (!m->CheckTenantPostHaveCanSigned()) {
        _page->ClearAndRepost();
        return;
    }
    // The confirmation may arrive after the listing page is gone. The raw page pointer cannot show
    // that, so the callback tests this reference before using it.
    engine::Ref<engine::GameObject> pageObj(&_page->gameObject());
    TenantApplicationListPage *page = _page;
    svc().OpenWarningPage(svc().Text("General_Tips"), svc().Text("Guest_Apply_Tips_Republish"),
                          [page, pageObj] {
                              if (pageObj) page->ClearAndRepost();
                          },
                          {});
}

// The click sound plays in any case; the jump follows only while the total level condition is the
// one not reached.
void TenantPostItem::OnStarRequireBtn() {
    svc().PlaySound("sfx_ui_common_click");
    if (_zone && _tenantModel && _page && _tenantModel->GetTalentState(*_zone) == TalentSignState::TotalLevelConditionUnreach)
        _page->OnJumpToDevZonePage();
}

void TenantPostItem::OnBuffDetailClick() {
    if (_tenantModel) svc().OpenTenantBuffPage(_tenantModel->Id);
}

void TenantPostItem::describe(engine::data::Describe<TenantPostItem> &d) {
    using T = TenantPostItem;
    // The string is the name used by the template data and may differ from the member, as
    // "TenantStarUnit" does from TenantStarUnitRef. Renaming a string breaks the link to existing
    // templates.
    d.base<engine::ScrollerCell>().field("TenantStarUnit", &T::TenantStarUnitRef)
        .field("TenantNameQualityItem", &T::TenantNameQualityItemRef)
        .field("DevZoneOperateRoomReqCellList", &T::DevZoneOperateRoomReqCellList)
        .field("AnimationPlayer", &T::AnimationPlayer).field("BG_A", &T::BG_A).field("FX_BG_Dissolve", &T::FX_BG_Dissolve);
}

// --- TenantPostScroller.

engine::RecyclingScroller *TenantPostScroller::List() {
    // Looked up on first use and not in awake, so LoadData also works if it is called earlier.
    if (!_scroller) _scroller = gameObject().getComponent<engine::RecyclingScroller>();
    return _scroller.get();
}

void TenantPostScroller::awake() {
    if (auto *list = List()) {
        list->vertical = false;
        list->setSource(this);
    }
    if (auto *card = CardTemplate.get()) {
        // Measured from the template so that cellSize matches the real card; without a rect
        // transform the default width stays.
        if (auto *rt = card->gameObject().rectTransform()) _cellsWidth = rt->rect().width;
        card->gameObject().setActive(false);
    }
}

// Keeps the address of ids and does not copy the list, so the vector must outlive the row's use of
// it. A null list gives an empty row.
void TenantPostScroller::LoadData(ITenantZone *zone, TenantApplicationListPage *page, const std::vector<int> *ids) {
    _zone = zone;
    _listPage = page;
    _canShowTenantIds = ids;
    _currentIndex = 0;
    _numberOfCells = ids ? static_cast<int>(ids->size()) : 0;
    // Comes after the assignments above, because the list asks this object for its count and
    // cells, and cellView reads the zone, page and ids.
    if (auto *list = List()) list->reloadData(0);
    if (_page) {
        _page->InitIndexPoint(_numberOfCells);
        _page->SetIndexPoint(0);
    }
}

// Refuses an index outside the id list or a missing template with null. The check uses the list's
// present size and not _numberOfCells, so a list that has since shrunk is not read past its end.
engine::ScrollerCell *TenantPostScroller::cellView(engine::RecyclingScroller &s, int dataIndex, int) {
    if (!_canShowTenantIds || dataIndex < 0 || dataIndex >= static_cast<int>(_canShowTenantIds->size()) || !CardTemplate)
        return nullptr;
    auto *cell = s.dequeueCell(engine::Ref<engine::ScrollerCell>(CardTemplate.get()));
    if (auto *card = dynamic_cast<TenantPostItem *>(cell))
        card->SetData((*_canShowTenantIds)[static_cast<std::size_t>(dataIndex)], _zone, _listPage, dataIndex);
    return cell;
}

// The common end of every index change. An index outside the row is ignored, so an empty row
// ignores even index 0.
void TenantPostScroller::JumpToCell(int cellIndex, float snapTweenTime) {
    if (cellIndex < 0 || cellIndex >= _numberOfCells) return;
    // Set before the dots and the list page are told, so that a call back into this scroller
    // already sees the new index.
    _currentIndex = cellIndex;
    auto *list = List();
    if (list) list->jumpToDataIndex(cellIndex, 0, CellOffset, true, engine::Ease::OutQuad, snapTweenTime);
    if (_page) _page->SetIndexPoint(cellIndex);
    if (_listPage) _listPage->TryJumpTo(cellIndex);
    // The list may have no card for this index at the moment; the cast then gives null and no
    // reveal is started.
    if (list)
        if (auto *card = dynamic_cast<TenantPostItem *>(list->cellAtDataIndex(cellIndex))) card->PlaySpecialAnimation();
}

// At either end the target falls outside the row and nothing happens; the row does not wrap
// around.
void TenantPostScroller::OnJumpBtnPressed(bool isLeft) {
    const int target = _currentIndex + (isLeft ? -1 : 1);
    if (target >= 0 && target < _numberOfCells) JumpToCell(target, JumpTime);
}

void TenantPostScroller::onBeginDrag(engine::PointerEventData &e) {
    _isDragging = true;
    _dragStartPosition = e.position;
}

void TenantPostScroller::onEndDrag(engine::PointerEventData &e) {
    if (!_isDragging) return;
    _isDragging = false;
    // Only the direction counts, not the distance: a drag from x 500 to x 420 gives -80 and goes
    // one card forward. An exactly vertical drag gives 0 and changes nothing.
    const float dx = e.position.x - _dragStartPosition.x;
    if (dx < 0 && _currentIndex < _numberOfCells - 1) JumpToCell(_currentIndex + 1, JumpTime);
    else if (dx > 0 && _currentIndex > 0) JumpToCell(_currentIndex - 1, JumpTime);
}

void TenantPostScroller::describe(engine::data::Describe<TenantPostScroller> &d) {
    d.base<engine::Behaviour>().field("CardTemplate", &TenantPostScroller::CardTemplate);
}

// --- TenantApplicationScrollItem.

void TenantApplicationScrollItem::awake() {
    if (_scroller) _scroller->SetPage(this);
    // The dot in the layout serves purely as a template; InitIndexPoint activates the copies.
    if (_indexPoint) _indexPoint->gameObject().setActive(false);
}

void TenantApplicationScrollItem::SetData(ITenantZone *zone, TenantApplicationListPage *page,
                                          const std::vector<int> &canShowTenantIds) {
    _page = page;
    if (!_scroller) return;
    // Repeated here although awake does it too, because LoadData reaches InitIndexPoint through
    // this link and awake may not have run yet.
    _scroller->SetPage(this);
    _scroller->LoadData(zone, page, &canShowTenantIds);
    auto *m = svc().Manager();
    // Opens on the first tenant that can be signed. LoadData has just put the row on 0, and an
    // index outside the row leaves it there.
    TryJumpTo(m ? m->GetFirstCanSignedPostTenantIndex(canShowTenantIds) : 0);
}

void TenantApplicationScrollItem::TryJumpTo(int index) {
    // The scroller's jump also moves the page's single view along.
    if (_scroller) _scroller->TryJumpTo(index);
    else if (_page) _page->TryJumpTo(index);
}

// Rebuilds the dots from a pool. Going from five to three returns all five, takes three back and
// leaves two hidden for later.
void TenantApplicationScrollItem::InitIndexPoint(int indexCount) {
    for (auto *p : _indexPoints) {
        p->gameObject().setActive(false);
        _pool.push_back(p);
    }
    _indexPoints.clear();
    auto *tmpl = _indexPoint.get();
    auto *layer = _indexPointLayer.get();
    if (!tmpl || !layer) return;
    for (int i = 0; i < indexCount; ++i) {
        engine::Image *p = nullptr;
        if (!_pool.empty()) {
            p = _pool.back();
            _pool.pop_back();
        } else if (auto *go = engine::world().instantiate(tmpl->gameObject(), &layer->transform(), false)) {
            p = go->getComponent<engine::Image>();
        }
        if (!p) continue;
        // The pool hands dots back in reverse order, so each is moved to the end of its layer; the
        // order on screen then matches the order in _indexPoints.
        p->transform().setAsLastSibling();
        p->gameObject().setActive(true);
        _indexPoints.push_back(p);
    }
}

// Repaints every dot, so the formerly active one needs no tracking. An index outside the range
// leaves them all inactive.
void TenantApplicationScrollItem::SetIndexPoint(int index) {
    for (std::size_t i = 0; i < _indexPoints.size(); ++i)
        _indexPoints[i]->sprite = static_cast<int>(i) == index ? _indexPointActiveImage : _indexPointInActiveImage;
}

void TenantApplicationScrollItem::describe(engine::data::Describe<TenantApplicationScrollItem> &d) {
    using T = TenantApplicationScrollItem;
    d.base<engine::Behaviour>().field("_indexPointLayer", &T::_indexPointLayer).field("_indexPoint", &T::_indexPoint)
        .field("_indexPointActiveImage", &T::_indexPointActiveImage)
        .field("_indexPointInActiveImage", &T::_indexPointInActiveImage).field("_scroller", &T::_scroller);
}

} // namespace AppLogic

// Every binary that links the listing pages keeps this file, so templates find their types.
#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "game/tenant/listing/TenantContractPage.h"

// The strings are the names by which templates refer to these types. The C linkage gives the
// function a plain symbol name that other code can call.
extern "C" void hh_game_tenant_listing_register() {
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::TenantPostItem>("TenantPostItem");
    r.add<AppLogic::TenantPostScroller>("TenantPostScroller");
    r.add<AppLogic::TenantApplicationScrollItem>("TenantApplicationScrollItem");
    r.add<AppLogic::TenantApplicationListPage>("TenantApplicationListPage");
    r.add<AppLogic::TenantRefreshTipsVipPage>("TenantRefreshTipsVipPage");
    r.add<AppLogic::TenantContractPage>("TenantContractPage");
}

namespace {
// The comma expression runs the registration while this file's statics are initialized; the true
// merely gives the constant a value.
const bool s_types = (hh_game_tenant_listing_register(), true);
// Hooks the same function to engine startup as well, so registering a name a second time has to be
// harmless.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "tenant listing types",
                                         &hh_game_tenant_listing_register);
} // namespace
