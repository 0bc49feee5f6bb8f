/*
 * Answers the analytics questions about the running game, reading the account where one lives and
 * giving 0 or false where none does. PlatformGame is the entry: it returns the provider given to
 * SetPlatformGame, or the NewGameAnalyticsState kept beside it in one engine service. NewGameState
 * reaches that fallback state even while a provider is set, so values written there show up again
 * once the provider is set back to null.
 */
#include "game/platform/AnalyticsNeighbours.h"

#include "game/account/AccountManager.h"
#include "game/account/AccountNeighbours.h"
#include "cfg/TbGameCurrency.h"
#include "cfg/Tables.h"
#include "cfg/rows/GameCurrency.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/platform/SdkAppManager.h"

#include "engine/core/Engine.h"

namespace AppLogic {

bool NewGameAnalyticsState::HasAccount() const { return AccountManager::Instance() != nullptr; }

int NewGameAnalyticsState::GlobalPlayerLevel() const {
    auto* account = AccountManager::Instance();
    return account ? account->GlobalPlayerLevel : 0;
}

std::int64_t NewGameAnalyticsState::GetCurrency(cfg::Hearthold::GameCurrencyType type) const {
    auto* account = AccountManager::Instance();
    if (!account) return 0;
    const auto* row = cfg::TableManager::Tables().TbGameCurrency().GetByCurrencyType(type);
    if (!row) return 0;
    // A report reads quietly: a currency whose level or country holds no archive reads as 0.
    using Scope = cfg::Hearthold::GameCurrencyScopeType;
    // The scope is checked before GetCurrencyLong: with target level 3 and no archive under 3, a
    // SimLevel currency answers 0 without that call.
    if (row->ScopeType == Scope::SimLevel && !account->SimLevelCurrencyArchives().contains(account->Sim().TargetLevelId()))
        return 0;
    if (row->ScopeType == Scope::Country && !account->CountryCurrencyArchives().contains(account->Sim().TargetCountryId()))
        return 0;
    return account->GetCurrencyLong(type);
}

bool NewGameAnalyticsState::IsNewData() const {
    auto* account = AccountManager::Instance();
    return account && account->IsNewData;
}

std::int64_t NewGameAnalyticsState::GetFirstLoginTimestamp() const {
    if (FirstLoginTimestamp > 0) return FirstLoginTimestamp;
    // Fixed by the first read that finds no stored time: a read at second 1000 makes later ones
    // return 1000 too, until FirstLoginTimestamp is set above 0.
    if (firstLogin_ <= 0) firstLogin_ = Nerith::Framework::AppTimeUtil::GetNowSecond();
    return firstLogin_;
}

int NewGameAnalyticsState::TargetLevelId() const {
    auto* account = AccountManager::Instance();
    return account ? account->Sim().TargetLevelId() : 0;
}

namespace {
struct PlatformGameState {
    NewGameAnalyticsState standIn;
    AnalyticsGameQueries* game = nullptr;
};
PlatformGameState& gameState() { return engine::service<PlatformGameState>(); }
} // namespace

AnalyticsGameQueries& PlatformGame() {
    auto& s = gameState();
    return s.game ? *s.game : s.standIn;
}
void SetPlatformGame(AnalyticsGameQueries* game) { gameState().game = game; }
NewGameAnalyticsState& NewGameState() { return gameState().standIn; }

std::string NewGameAnalyticsState::DeviceId() const { return SdkAppManager::GetDeviceId(); }

} // namespace AppLogic
