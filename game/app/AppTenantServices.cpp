/*
 * Answers the tenants' questions about guides, pets and boosts, and passes their toasts, sounds,
 * rewards and analytics on to the managers that handle them. It holds nothing but the App
 * reference and fetches the manager on each call. Boost and pet managers may be absent and then
 * read as 0 or false, while the tutorial manager must exist before a guide is asked about. The
 * analytics methods do the most work, since they turn event names and currency kinds into separate
 * calls.
 */
#include "game/app/AppTenantServices.h"

#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "cfg/rows/PetLevelInfo.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/pet/PetManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/tutorial/TutorialManager.h"

#include "cfg/rows/CommonRewardInfo.h"

#include "engine/core/Log.h"

#include <memory>
#include <optional>
#include <string>

namespace NxGame::GameApp {

using AppLogic::AnalyticsManager;

// A missing manager reads the same as a boost that is off, so callers need no separate case for
// it.
float AppTenantServices::DoubleIncomeBuffFactor() const {
    auto *buff = app_.DoubleIncomeManager();
    return buff ? buff->BuffFactor() : 0.f;
}
float AppTenantServices::DoubleIntimacyBuffFactor() const {
    auto *buff = app_.DoubleIntimacyManager();
    return buff ? buff->BuffFactor() : 0.f;
}

bool AppTenantServices::IsGuideRunning(std::string_view guide) const {
    return app_.TutorialManager()->IsGuideRunning(std::string(guide));
}
bool AppTenantServices::IsGuideCompleted(std::string_view guide) const {
    return app_.TutorialManager()->IsGuideCompleted(std::string(guide));
}

void AppTenantServices::OnUpgradeTenant(std::int32_t tenantId, std::int32_t level) {
    AnalyticsManager::OnUpgradeTenant(tenantId, level);
}
void AppTenantServices::Onviptenantunlock(std::int32_t tenantId) { AnalyticsManager::Onviptenantunlock(tenantId); }
// The catalogue reads the same counts from the tenants itself.
void AppTenantServices::ReportMaxTenantNumUserProfile(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                      std::int32_t) {
    AnalyticsManager::ReportMaxTenantNumUserProfile();
}

void AppTenantServices::ReportCardPack(std::string_view source, cfg::Hearthold::GameCurrencyType kind,
                                       std::int64_t amount) {
    using T = cfg::Hearthold::GameCurrencyType;
    // The amount is narrowed to int here, so it has to fit that range.
    const int n = static_cast<int>(amount);
    // Sends the total followed by its split into base, rare and legend. Three rare packs go out as
    // 3, 0, 3, 0; a kind that is none of the three gives the total with three zeros.
    AnalyticsManager::OnCardPackget(std::string(source), n, kind == T::CardPackBase ? n : 0,
                                    kind == T::CardPackRare ? n : 0, kind == T::CardPackLegend ? n : 0);
}

// Picks the analytics call by exact event name. The meaning of amount depends on the event: it is
// a quantity for cash, gems and cards, a plain int for OnSignTenant, which drops the source, and a
// LuckDropType value for OnLuckyDropGet. An unknown name sends nothing and logs a warning, so a
// new event needs a branch here.
void AppTenantServices::Report(std::string_view event, std::string_view source, std::int64_t amount) {
    const std::string from(source);
    if (event == "OnCashGet") AnalyticsManager::OnCashGet(from, amount);
    else if (event == "OnCashConsume") AnalyticsManager::OnCashConsume(from, amount);
    else if (event == "OnGemGet") AnalyticsManager::OnGemGet(from, amount, nullptr);
    else if (event == "OnGemConsume") AnalyticsManager::OnGemConsume(from, amount);
    else if (event == "OnExpCardGet") AnalyticsManager::OnExpCardGet(from, amount);
    else if (event == "OnExpCardUse") AnalyticsManager::OnExpCardUse(from, amount);
    else if (event == "OnSignTenant") AnalyticsManager::OnSignTenant(static_cast<int>(amount));
    else if (event == "OnLuckyDropGet")
        AnalyticsManager::OnLuckyDropGet(from, static_cast<cfg::Hearthold::LuckDropType>(amount));
    else engine::logWarning("the tenants reported an unknown analytics event " + std::string(event));
}

// A formatted text is shown as it stands: a text key would show the key's unformatted text in its place.
void AppTenantServices::AddHintToast(const AppLogic::TenantHintToast &toast) {
    // Message id 0 means the toast has none and becomes nullopt; other values, negative ones
    // included, are passed on.
    const std::optional<std::int32_t> id = toast.MessageId != 0 ? std::optional(toast.MessageId) : std::nullopt;
    if (!toast.Text.empty()) GameApp::AddHintToast({}, toast.Text, id);
    else GameApp::AddHintToast(toast.DescriptionIdt, {}, id);
}

void AppTenantServices::OpenQuickPurchasePage(cfg::Hearthold::GameCurrencyType type, std::int64_t amount) {
    GameApp::OpenQuickPurchasePage(type, amount);
}

void AppTenantServices::PlaySound(std::string_view clip) { PlayClip(clip); }

// The currency part is granted and flown without a page; a reward of an item shows the reward pages.
bool AppTenantServices::ApplyReward(const cfg::Hearthold::CommonRewardInfo &reward, std::string_view source) {
    // The copy gives RewardUtility a shared object that does not depend on the lifetime of the
    // caller's reference.
    auto granted = std::make_shared<cfg::Hearthold::CommonRewardInfo>(reward);
    AppLogic::RewardUtility::ApplyReward(granted, !reward.GameCurrencyReward, {}, {}, {}, std::nullopt, true,
                                         std::string(source), false);
    // The answer is fixed and does not reflect what the grant did.
    return true;
}

void AppTenantServices::FlyItem(cfg::Hearthold::GameCurrencyType type) { FlyCurrency(type); }

bool AppTenantServices::IsPetUnlock() const { return app_.PetManager() && app_.PetManager()->IsUnlock(); }
bool AppTenantServices::CheckHasPet(std::int32_t zoneId) const {
    return app_.PetManager() && app_.PetManager()->CheckHasPet(zoneId);
}
// The first pet in the zone that has a level row decides the result; buffs are not added up. A pet
// without a row is passed over, so a later one in the same zone can still answer. With no match
// the buff is 0.
std::int32_t AppTenantServices::PetLikabilityBuff(std::int32_t zoneId) const {
    if (!app_.PetManager())
        return 0;
    for (const auto &pet : app_.PetManager()->PetModels())
        if (pet->DevZoneId() == zoneId && pet->LevelInfo())
            return static_cast<std::int32_t>(pet->LevelInfo()->LikabilityBuff);
    return 0;
}

} // namespace NxGame::GameApp
