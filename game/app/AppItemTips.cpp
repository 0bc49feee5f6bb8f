/*
 * Supplies the item tooltips with tenant, pet and zone details, and opens the tenant buff page.
 * InstallItemTipsSources stores callbacks in the shared ItemTipsSources object; when a tooltip
 * asks by id, the callback finds the live model and copies its texts and numbers into a plain tip.
 * An empty optional tells the tooltip that the id or its manager was not found. It also routes
 * taps on reward cells to the message service.
 */
#include "game/app/AppItemTips.h"

#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetVarietyInfo.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"
#include "engine/core/Log.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/widgets/CommonRewardCell.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/shop/ItemTipsPages.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

#include <stdexcept>

namespace NxGame::GameApp {

namespace {
using Nerith::Framework::UiUtility::GetText;

// Builds the tip afresh at each request, so the level and buff values are those of that moment. A
// tenant without Info still gets a tip, with an empty description.
std::optional<AppLogic::TipTenant> tenantTip(App &app, int id) {
    auto *tenants = app.TenantManager();
    auto *model = tenants ? tenants->GetTenantModelById(id) : nullptr;
    if (!model) return std::nullopt;
    AppLogic::TipTenant tip;
    tip.name = GetText(model->TalentName);
    tip.desc = model->Info ? GetText(std::string(model->Info->DescIdt)) : std::string();
    tip.photo = model->IconPath;
    tip.level = model->CurrentLevel();
    tip.maxLevel = model->MaxLevel;
    tip.hasBuff = model->HaveBuff();
    // HaveBuff() is what permits dereferencing TenantBuff without a check.
    if (tip.hasBuff) {
        const auto &levels = model->TenantBuff->LevelData;
        // The buff type comes from the first level's first entry alone and is taken to hold for
        // all levels.
        if (!levels.empty() && levels.front() && !levels.front()->TenantBuffInfoList.empty())
            tip.buffType = static_cast<int>(levels.front()->TenantBuffInfoList.front()->Type);
        // Adds one pair of level and value per usable level. Null levels and levels without buff
        // info are skipped, so the list can be shorter than LevelData and its index is not the
        // level.
        for (const auto &level : levels)
            if (level && !level->TenantBuffInfoList.empty())
                tip.buffLevels.emplace_back(level->Level, model->GetBuffValueByLevel(*level->TenantBuffInfoList.front()));
        // A failure while building this text is logged and costs only the maximum-level
        // description; the rest of the tip is still returned.
        try {
            if (model->CurrentBuffLevelInfo) tip.maxLevelBuffDesc = model->GetMaxLevelBuffDesc(nullptr);
        } catch (const std::exception &e) {
            engine::logError(std::string("item tips: ") + e.what());
        }
    }
    return tip;
}

std::optional<AppLogic::TipPet> petTip(App &app, int id) {
    auto *pets = app.PetManager();
    auto *model = pets ? pets->GetPetModelById(id) : nullptr;
    if (!model) return std::nullopt;
    AppLogic::TipPet tip;
    tip.name = GetText(model->Name());
    if (const auto *variety = model->Info.Variety_Ref) tip.desc = GetText(std::string(variety->Desc));
    tip.head = model->HeadSprite();
    return tip;
}
} // namespace

// The callbacks hold app by reference, so it must outlive them. Calling this again simply replaces
// them.
void InstallItemTipsSources(App &app) {
    auto &s = AppLogic::ItemTipsSources::Installed();
    s.Tenant = [&app](int id) { return tenantTip(app, id); };
    s.Pet = [&app](int id) { return petTip(app, id); };
    s.CountryZoneName = [&app](int zoneId) -> std::optional<std::string> {
        auto *sim = app.SimManager();
        if (!sim) return std::nullopt;
        // Searches only the current country's zones, so an id from another country finds no name.
        for (auto *zone : sim->CountryDevZoneModelList())
            if (zone && zone->Id() == zoneId) return GetText(zone->NameIdt());
        return std::nullopt;
    };
    s.FindSprite = [](const std::string &address) {
        return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
    };
    // A tap on a reward cell shows what it is.
    AppLogic::CommonRewardCell::Services().OnClickItemDetail =
        [](engine::RectTransform *anchor, AppLogic::ShopItemType type, std::shared_ptr<cfg::Hearthold::GameItem> item,
           std::optional<cfg::Hearthold::GameCurrencyNum> currency) {
            AppLogic::GameMessageManager::OnClickItemDetail(anchor, type, item.get(), currency);
        };
}

void OpenTenantBuffPage(int tenantId) {
    auto *page = dynamic_cast<AppLogic::TenantBuffPage *>(
        UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::TenantBuffPage, true));
    // Covers both a page that did not open and one of another type, since dynamic_cast gives null
    // for either.
    if (!page) return;
    cfg::Hearthold::GameItemTenant item;
    item.TenantId = tenantId;
    page->SetData(item, engine::vec3(0));
}

} // namespace NxGame::GameApp
