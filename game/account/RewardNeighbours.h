#pragma once
// The owners of the things a reward grants besides currencies: tenants, pets, luck drops, staff, the build
// queue, passes, funds, sign-ins and analytics. The scene root answers for the game; tests record calls.
#include "cfg/Enums.h"
#include "game/messages/MessageTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class IGameItemOwners {
public:
    virtual ~IGameItemOwners() = default;
    virtual std::vector<TenantExpProcess> ApplyTenantExpAdRewards(int seconds) = 0;
    virtual void UnlockTalentByIndex(int tenantId) = 0;
    virtual void GetPet(int petId, const std::string &source, bool isCheckUpdate) = 0;
    // A draw without cost from the settings of that kind of draw.
    virtual GachaResult GachaProcess(cfg::Hearthold::PetGachaType type) = 0;
    // None when the tables cannot open a box of that type.
    virtual std::optional<LuckDropProcessData> OpenOneLuckDropBox(cfg::Hearthold::LuckDropType type) = 0;
    virtual bool CheckIsEmployeeBoughted(int assistantId) const = 0;
    virtual void AddEmployeeBuff(int assistantId) = 0;
    virtual bool ExpandQueueCapacityBy(int expandAmount) = 0;
    // Cash worth that many minutes of income.
    virtual std::int64_t EvaluateDynamicCashByRealTime(float minutes) const = 0;
    virtual void UnlockCurrBattlePassPremium() = 0;
    virtual void UnlockIAPGrade(int gradeId) = 0;
    virtual void UnlockMonthSignIn(int periodId) = 0;
    virtual void GiveOnlineTimePetBank() = 0;
    virtual void UnlockNoviceThreeDaySignIn() = 0;
    virtual void UnlockNovicePetThreeDaySignIn() = 0;
    virtual void SetNoAds(bool noAds) = 0;
    virtual void OnCashGet(const std::string &source, std::int64_t amount) = 0;
    virtual void OnLuckyDropEvent(const std::vector<LuckDropProcessData> &results, const std::string &resFrom) = 0;
    // A bought goods item is delivered; runs inside the grant's transaction, on every delivery road.
    virtual void ApplyGoodsDelivery(int goodsId) = 0;

    // The installed owners; null while none is (then nothing but currencies is granted).
    static IGameItemOwners *&Current() {
        static IGameItemOwners *owners = nullptr;
        return owners;
    }
};

} // namespace AppLogic
