/*
 * Binds tenant data to small shared widgets: the star row, the name with its quality, the buff
 * badge and the facility requirement of a listing card. Each SetData copies what it needs from a
 * model into the scene objects its template refers to, and skips references that are unset.
 * Sprites are looked up through TenantWidgetServices, which also supplies the roster to the badge
 * and the click sound to the requirement cell. The end of the code registers the widget types by
 * name, so templates can create them.
 */
#include "cfg/rows/GameItemTenant.h"
#include "game/ui/widgets/TutorialTargets.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/TenantTables.h"
#include "game/tenant/widgets/TenantBuffRoot.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantPostRoomReqCell.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/tenant/widgets/TenantWidgetServices.h"

namespace AppLogic {

namespace {
// Accepts null so that callers can pass template references that may be unset.
void show(engine::GameObject *g, bool on) {
    if (g) g->setActive(on);
}
constexpr const char *kBuffIconPrefix = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/";

// Walks from the tenant's buff to the first entry of its first level and looks up that entry's
// type row. Any gap on the way, including a manager without tables, gives null, which the callers
// turn into an empty address or quality 0. Later levels and entries are not consulted.
const cfg::Hearthold::TenantBuffTypeData *firstBuffType(const TenantModel &tenant) {
    if (!tenant.HaveBuff() || tenant.TenantBuff->LevelData.empty()) return nullptr;
    const auto &level = tenant.TenantBuff->LevelData.front();
    if (!level || level->TenantBuffInfoList.empty() || !level->TenantBuffInfoList.front()) return nullptr;
    return tenant.Manager().HasTables() ? tenant.Manager().Tables().BuffType(level->TenantBuffInfoList.front()->Type)
                                        : nullptr;
}
} // namespace

// One shared instance, built on first use, so it can be reached during static initialisation as
// well.
TenantWidgetServices &TenantWidgetServices::Get() {
    static TenantWidgetServices services;
    return services;
}

engine::Sprite *TenantWidgetServices::Sprite(const std::string &address) {
    if (address.empty()) return nullptr;
    // A hook that is set has the final word: even if it returns null, the asset service is not
    // asked.
    if (auto &f = Get().FindSprite) return f(address);
    // Outside a game run (no asset service) nothing is found.
    if (!Nerith::Framework::GameAssetHelper::IsInit()) return nullptr;
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

// --- Stars.

void TenantStarUnit::SetData(const TenantModel &tenant) {
    show(FX.get(), false);
    SetData(tenant.MaxLevel, tenant.CurrentLevel());
}

// Slots count from 0 and levels from 1, hence the strict comparisons. With a maximum of 5, a level
// of 3 and six slots, slots 0 to 4 show their base star, slots 0 to 2 are filled and slot 5 shows
// neither.
void TenantStarUnit::SetData(int tenantModelMaxLevel, int processDataUseAfterStar) {
    show(FX.get(), false);
    for (std::size_t i = 0; i < talentStarUnitList.size(); ++i) {
        TenantStarItem *star = talentStarUnitList[i].get();
        if (!star) continue;
        show(star->MaxLevelStar.get(), static_cast<int>(i) < tenantModelMaxLevel);
        show(star->CurrentLevelStar.get(), static_cast<int>(i) < processDataUseAfterStar);
    }
}

// Leaves CurrentLevelStar alone, so a caller can set up the base stars without disturbing filled
// ones it is animating.
void TenantStarUnit::SetData(int tenantModelMaxLevel) {
    for (std::size_t i = 0; i < talentStarUnitList.size(); ++i)
        if (TenantStarItem *star = talentStarUnitList[i].get())
            show(star->MaxLevelStar.get(), static_cast<int>(i) < tenantModelMaxLevel);
}

void TenantStarUnit::ResetState() {
    for (auto &ref : talentStarUnitList) {
        TenantStarItem *star = ref.get();
        if (!star) continue;
        // A running clip is stopped before its last frame is sampled; otherwise it would go on
        // playing over the sampled pose.
        if (auto *anim = star->anime.get()) {
            if (anim->IsPlaying()) anim->Stop(false);
            anim->SampleAnimationLastFrame(TenantStarItem::ShowClip);
        }
        // Set after the sampling so that these values win over any rotation or alpha the last
        // frame leaves behind.
        star->transform().setLocalEulerAngles(engine::vec3{0});
        if (auto *group = star->StarCanvasGroup.get()) group->alpha = 1;
    }
}

// --- Name and quality.

void TenantNameQualityItem::SetData(const TenantModel *tenant) {
    if (!tenant) return;
    if (auto *q = Quality.get()) q->sprite = TenantWidgetServices::Sprite(tenant->QualityIcon);
    if (auto *t = TalentName.get()) {
        const auto &getText = tenant->Manager().Seams().GetText;
        // Without a text lookup the raw TalentName key is shown instead of a translation.
        t->setText(getText ? getText(tenant->TalentName) : tenant->TalentName);
    }
    // Must follow setText: the rebuild lays the row out for the new name at once, so the badge
    // does not sit at the old name's width.
    if (auto *root = NameRoot.get())
        if (auto *rect = root->rectTransform()) engine::layout::forceRebuildImmediate(*rect);
}

// --- Buff badge.

std::string TenantBuffIconAddress(const TenantModel &tenant) {
    // A type whose BuffIcon is "abc" gives the prefix followed by "abc.png". The empty string for
    // a missing type makes the sprite lookup return null.
    const auto *type = firstBuffType(tenant);
    return type ? kBuffIconPrefix + type->BuffIcon + ".png" : std::string();
}

int TenantBuffQualityOf(const TenantModel &tenant) {
    const auto *type = firstBuffType(tenant);
    return type ? static_cast<int>(type->Quality) : 0;
}

// The child is searched for by name until it is found and then kept; a failed search is repeated
// on the next call. The Image component is fetched anew each time.
engine::Image *TenantBuffRoot::m_imgBuffIcon() {
    if (!_icon)
        if (auto *t = transform().find("m_imgBuffIcon")) _icon = &t->gameObject();
    return _icon ? _icon->getComponent<engine::Image>() : nullptr;
}

engine::GameObject *TenantBuffRoot::m_imgBuffIconBg(int quality) {
    // Guards the array below: qualities 1 to 3 map to slots 0 to 2, and quality 0, meaning no
    // type, has no background.
    if (quality < 1 || quality > 3) return nullptr;
    auto &slot = _bg[quality - 1];
    if (!slot)
        if (auto *t = transform().find("m_imgBuffIconBg" + std::to_string(quality))) slot = &t->gameObject();
    return slot.get();
}

// The item carries only a tenant id, so the roster has to be set in the services first. Without
// it, or with an id it does not know, the badge keeps its present look.
void TenantBuffRoot::SetData(const cfg::Hearthold::GameItemTenant &item) {
    TenantManager *manager = TenantWidgetServices::Get().Manager;
    if (!manager) return;
    if (const TenantModel *tenant = manager->GetTenantModelById(item.TenantId)) SetData(*tenant);
}

void TenantBuffRoot::SetData(const TenantModel &tenant) {
    if (!tenant.HaveBuff()) return;
    if (auto *icon = m_imgBuffIcon()) icon->sprite = TenantWidgetServices::Sprite(TenantBuffIconAddress(tenant));
    const int quality = TenantBuffQualityOf(tenant);
    // Turns exactly the matching background on and the others off. If the tenant has a buff but
    // its type row is not found, quality is 0 and all three are hidden.
    for (int q = 1; q <= 3; ++q) show(m_imgBuffIconBg(q), q == quality);
}

// --- Listing-card requirement.

void TenantPostRoomReqCell::awake() {
    // Remembers the resting position from the template; SetData returns to it on each binding, so
    // this has to run before the first one.
    if (auto *bg = BgNotEnough2.get())
        if (auto *rect = bg->rectTransform()) OriginPosNotEnough2 = rect->anchoredPosition;
    if (auto *b = buttonJump.get()) b->onClick.addListener({this, &TenantPostRoomReqCell::OnJumpClick});
}

void TenantPostRoomReqCell::SetData(const TenantRoomReqModel *req, std::function<void(int)> jump, int dataIndex) {
    // Undoes any offset the last animation left, so that a reused cell starts its replay from the
    // same place.
    if (auto *bg = BgNotEnough2.get())
        if (auto *rect = bg->rectTransform()) rect->anchoredPosition = OriginPosNotEnough2;
    DataIndex = dataIndex;
    _jumpAction = std::move(jump);
    _roomReqModel = req;
    // The new index, action and null model are already stored, so a later click does nothing; the
    // visible parts keep their last look.
    if (!req) return;
    // -1 stands for a requirement without a facility, both in the anchor and in the jump call.
    const int facilityId = req->FacilityModel ? req->FacilityModel->Id() : -1;
    // Data index 2 and facility 15 give "2未满足的家具15". The index is part of the key, so the anchor
    // changes when the cell is bound to another row.
    TutorialAnchor = std::to_string(dataIndex) + "未满足的家具" + std::to_string(facilityId);
    TutorialUiRef::RegisterObject(gameObject(), TutorialAnchor);
    const bool met = req->IsConditionFit();
    show(BgNotEnough.get(), !met);
    show(BgNotEnough2.get(), !met);
    show(BgEnough.get(), met);
    if (auto *anim = notEnoughAnim.get()) anim->Play(notEnoughClip);
    if (auto *t = reqLevl.get()) t->setText(std::to_string(req->ReqLevel));
    if (auto *img = ImgIcon.get()) img->sprite = TenantWidgetServices::Sprite(req->IconPath);
}

void TenantPostRoomReqCell::OnJumpClick() {
    if (auto &play = TenantWidgetServices::Get().PlaySound) play("sfx_ui_common_click");
    // The condition is asked again at click time instead of reusing the result from binding, so a
    // requirement met in the meantime no longer jumps. The sound plays either way.
    if (!_roomReqModel || _roomReqModel->IsConditionFit() || !_jumpAction) return;
    _jumpAction(_roomReqModel->FacilityModel ? _roomReqModel->FacilityModel->Id() : -1);
}

// --- Template fields.

void TenantStarItem::describe(engine::data::Describe<TenantStarItem> &d) {
    using T = TenantStarItem;
    d.base<engine::Behaviour>().field("MaxLevelStar", &T::MaxLevelStar).field("CurrentLevelStar", &T::CurrentLevelStar)
        .field("anime", &T::anime).field("shiny", &T::shiny).field("FX", &T::FX)
        .field("StarCanvasGroup", &T::StarCanvasGroup);
}
void TenantStarUnit::describe(engine::data::Describe<TenantStarUnit> &d) {
    d.base<engine::Behaviour>().field("talentStarUnitList", &TenantStarUnit::talentStarUnitList)
        .field("FX", &TenantStarUnit::FX);
}
void TenantNameQualityItem::describe(engine::data::Describe<TenantNameQualityItem> &d) {
    using T = TenantNameQualityItem;
    d.base<engine::Behaviour>().field("TalentName", &T::TalentName).field("Quality", &T::Quality)
        .field("NameRoot", &T::NameRoot);
}
// Has no fields of its own: the icon and backgrounds are found by child name, so those names in
// the template must stay as they are.
void TenantBuffRoot::describe(engine::data::Describe<TenantBuffRoot> &d) { d.base<engine::Behaviour>(); }
void TenantPostRoomReqCell::describe(engine::data::Describe<TenantPostRoomReqCell> &d) {
    using T = TenantPostRoomReqCell;
    d.base<engine::Behaviour>().field("BgNotEnough", &T::BgNotEnough).field("BgNotEnough2", &T::BgNotEnough2)
        .field("BgEnough", &T::BgEnough).field("reqLevl", &T::reqLevl).field("ImgIcon", &T::ImgIcon)
        .field("buttonJump", &T::buttonJump).field("notEnoughAnim", &T::notEnoughAnim)
        .field("notEnoughClip", &T::notEnoughClip);
}

} // namespace AppLogic

// Every binary that links the widgets keeps this file, so templates find their types.
extern "C" void hh_game_tenant_widgets_register() {
    // The strings are the names templates use to find these types, so they must match the template
    // data even if a class is renamed.
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::TenantStarItem>("TenantStarItem");
    r.add<AppLogic::TenantStarUnit>("TenantStarUnit");
    r.add<AppLogic::TenantNameQualityItem>("TenantNameQualityItem");
    r.add<AppLogic::TenantBuffRoot>("TenantBuffRoot");
    r.add<AppLogic::TenantPostRoomReqCell>("TenantPostRoomReqCell");
}

namespace {
// The comma expression runs the registration during static initialisation, and the hook below runs
// it again at subsystem registration. The function therefore has to remain repeatable.
const bool s_types = (hh_game_tenant_widgets_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "tenant widget types",
                                         &hh_game_tenant_widgets_register);
} // namespace
