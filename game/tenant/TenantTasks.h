/*
 * Declares the task model, which stores progress and phase, while the manager supplies the roster
 * counts and the claimed state.
 */
#pragma once
// One tenant task: a collection goal counted over the roster, claimable once its target is reached.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"

#include <cstdint>
#include <string>

namespace AppLogic {

class TenantManager;
class TenantTaskArchive;

// None is only the starting value; the first successful progress update replaces it.
enum class TenantTaskPhase { None = 0, InProgress = 1, WaitingComplete = 2, Complete = 3 };

class TenantTaskModel {
public:
    TenantTaskModel(TenantManager& manager, const cfg::Hearthold::TenantTaskInfo* info);

    void SwitchPhase(TenantTaskPhase targetPhase);
    void UpdateProgress(TenantTaskArchive& archive) { UpdateProgressDailyTask(archive); }
    void UpdateProgressDailyTask(TenantTaskArchive& dailyTaskArchive);
    std::string GetLocalizedDesc() const;
    static std::string GetQualityDesc(std::int32_t quality);
    float FinalProgress() const;

    std::int32_t Id = 0;
    cfg::Hearthold::TenantTaskPurpose Purpose{};
    TenantTaskPhase CurrPhase = TenantTaskPhase::None;
    // Capped at TargetNumber on update; the archive keeps the uncapped count.
    std::int32_t CurrentNumber = 0;
    std::int32_t TargetNumber = 0;
    const cfg::Hearthold::TenantTaskInfo* Info = nullptr;

private:
    // Not owned; the manager must outlive its models.
    TenantManager* _manager;
};

} // namespace AppLogic
