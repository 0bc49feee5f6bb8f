/*
 * Fills the table of callbacks through which message views read currencies, sprites, income,
 * tenants and cars. InstallMessageViewServices assigns each callback once, and control returns to
 * this code whenever a view calls one. The callbacks capture nothing and find the app or the
 * account again on each call, so they can be installed before the managers exist. When something
 * is missing they return a neutral value, an empty optional or do nothing. Tenant answers all pass
 * through one helper, so a tenant looks the same however it was found.
 */
#include "game/app/AppMessageViews.h"

#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"
#include "engine/assets/AssetTypes.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/app/App.h"
#include "game/home/HomeManager.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/messages/MessageViewServices.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

namespace NxGame::GameApp {

using AppLogic::MessageViewServices;
using cfg::Hearthold::GameCurrencyType;

namespace {

// A null tenant gives nullopt, so callers can pass a lookup result straight in without testing it
// first.
std::optional<MessageViewServices::TenantLook> lookOf(const AppLogic::TenantModel *tenant) {
    if (!tenant)
        return std::nullopt;
    MessageViewServices::TenantLook look;
    look.IconPath = tenant->IconPath;
    look.TalentName = tenant->TalentName;
    look.Quality = tenant->Quality;
    // Only the first buff of the first level is shown. The tests run from the outside in, because
    // each one must hold before the next may read deeper. If one fails, FirstBuff stays unset and
    // the rest of the look is still returned.
    if (tenant->HaveBuff() && !tenant->TenantBuff->LevelData.empty() && tenant->TenantBuff->LevelData.front() &&
        !tenant->TenantBuff->LevelData.front()->TenantBuffInfoList.empty()) {
        const auto &info = *tenant->TenantBuff->LevelData.front()->TenantBuffInfoList.front();
        look.FirstBuff = MessageViewServices::TenantLook::Buff{info.Type, tenant->GetBuffDesc(info, nullptr)};
    }
    return look;
}

// Any kind without its own case gets the standard sprite, so a new icon kind still shows
// something.
AppLogic::GameCurrencySpriteType spriteType(AppLogic::CurrencyIconKind kind) {
    switch (kind) {
    case AppLogic::CurrencyIconKind::Few:
        return AppLogic::GameCurrencySpriteType::Few;
    case AppLogic::CurrencyIconKind::RewardPageIcon:
        return AppLogic::GameCurrencySpriteType::RewardPageIcon;
    default:
        return AppLogic::GameCurrencySpriteType::Standard;
    }
}

} // namespace

// Works on the one shared services object. Calling it again just replaces the callbacks with equal
// ones.
void InstallMessageViewServices() {
    auto &s = MessageViewServices::Get();
    // A missing account reads as a balance of 0, which a view cannot tell from an account that is
    // really empty.
    s.GetCurrency = [](GameCurrencyType type) -> std::int64_t {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GetCurrencyLong(type) : 0;
    };
    s.CurrencySprite = [](GameCurrencyType type, AppLogic::CurrencyIconKind kind) {
        return AppLogic::GameCurrencyUtility::GetCurrencySprite(type, spriteType(kind)).get();
    };
    // The flight is decoration only: with no app or no effects helper nothing is shown, and no
    // balance depends on it.
    s.FlyItem = [](GameCurrencyType type, engine::Transform *from, engine::Transform *to) {
        auto *app = App::Instance();
        if (auto *effects = app ? app->CurrencyEffectHelper.get() : nullptr)
            effects->FlyItem(type, from, to, {}, false);
    };
    s.IncomeBuffValue = []() -> double {
        auto *app = App::Instance();
        return app && app->SimManager() ? app->SimManager()->Income().GetIncomeBuffValue() : 0;
    };
    // A public-room tip shows the tip times the buff's multiplier while it runs, the tip itself otherwise.
    s.DoubleIncomeBuffFactor = []() -> double {
        auto *app = App::Instance();
        auto *buff = app ? app->DoubleIncomeManager() : nullptr;
        // The fallback must be 1.0 and not the 0 the other callbacks use, because the result is a
        // multiplier: a tip of 50 stays 50, where 0 would show it as nothing.
        return buff && buff->IsActive() ? buff->BuffFactor() : 1.0;
    };
    s.EvaluateDynamicCashByRealTime = [](float minutes) -> std::int64_t {
        auto *app = App::Instance();
        return app && app->SimManager() ? app->SimManager()->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    };
    s.GetActiveTenantTotalExpByAds = [](int seconds) -> std::int64_t {
        auto *app = App::Instance();
        return app && app->TenantManager() ? app->TenantManager()->GetActiveTenantTotalExpByAds(seconds) : 0;
    };
    // A missing app, a missing manager and an unknown id all end as a null tenant, so the view
    // sees the same nullopt for each.
    s.GetTenantById = [](int tenantId) {
        auto *app = App::Instance();
        return lookOf(app && app->TenantManager() ? app->TenantManager()->GetTenantModelById(tenantId) : nullptr);
    };
    s.LookOf = [](const AppLogic::TenantModel *tenant) { return lookOf(tenant); };
    s.GetCarById = [](int carId) -> std::optional<AppLogic::MessageViewServices::CarLook> {
        auto *app = App::Instance();
        auto *car = app && app->HomeManager() ? app->HomeManager()->CarModel(carId) : nullptr;
        // An unknown car gives nullopt. Once a model is found its config row is read directly, so
        // a car model must have its Info set.
        if (!car)
            return std::nullopt;
        return AppLogic::MessageViewServices::CarLook{std::string(car->Info->Name), std::string(car->Info->IconPath),
                                                      car->Info->WealthBonus};
    };
    // The pets fill their own answers (AppPetWiring).
}

} // namespace NxGame::GameApp
