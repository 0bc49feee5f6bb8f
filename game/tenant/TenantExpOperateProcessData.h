#pragma once
// The experience-card calculation: where a number of cards would bring one tenant, across levels, and how
// many cards the next level and the top level take. The experience page previews it; the model asks it
// whether the cards held reach the next level.
#include <cstdint>

namespace AppLogic {

class TenantModel;

class TenantExpOperateProcessData {
public:
    explicit TenantExpOperateProcessData(TenantModel* tenantModel) : _tenantModel(tenantModel) {}

    void CalAfterUse(std::int64_t addExtraExp);
    std::int64_t GetOneLevelUpNeedExpCardNum() const;
    std::int64_t CurrentExpLevelToMaxLevelNeedExp() const;
    std::int64_t CurrentExpLevelToMaxLevelNeedExpCardNum() const;
    float GetUseBeforeExpPercent() const;
    float GetUseAfterExpPercent() const;
    float GetExpPerfectDelta() const;
    bool CheckIsMaxLevel() const;
    bool IsCanOneLevelUp() const;
    TenantExpOperateProcessData Copy() const { return *this; }
    TenantModel* Tenant() const { return _tenantModel; }

    std::int32_t UseBeforeStar = 0;
    std::int32_t UseAfterStar = 0;
    std::int32_t tenantRent = 0;
    std::int64_t AddExtraExp = 0;
    std::int64_t UseBeforeExp = 0;
    std::int64_t UseAfterExp = 0;
    std::int64_t NeedExpCardNumToMaxLevel = 0;

private:
    std::int64_t perCard() const;
    std::int64_t favorExp(std::int32_t entry) const;   // FavorExp of a level entry, 0 outside the list

    TenantModel* _tenantModel;
};

} // namespace AppLogic
