#pragma once
// The timed double-intimacy buff: the twin of double income for the experience tenants gain.
#include "game/features/DoubleBuff.h"

namespace AppLogic {

class DoubleIntimacyManager final : public Nerith::Framework::RecordHelper::IRecorderHandler, public DoubleBuff {
public:
    void Init();
    // The share added to a tenant's experience multipliers while active (1 means +100 %), 0 otherwise.
    float BuffFactor() const { return IsActive() ? PhaseFactor() - 1.f : 0.f; }
    // The phase factor itself while active, for the pages.
    float BuffUIFactor() const { return PhaseFactor(); }

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

protected:
    const DoubleBuffSettings &Settings() const override;
    int UnlockLevel() const override;
    Nerith::Framework::RecordHelper::ETransactionName AddTimeTransaction() const override;
    void PublishActiveState(bool isNormalToActive) override;

private:
    void OnGUI();
};

} // namespace AppLogic
