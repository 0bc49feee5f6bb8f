#pragma once
// The timed double-income buff: activations store time, settlement multiplies income by the factor of the
// phase the time left falls in.
#include "game/features/DoubleBuff.h"

namespace AppLogic {

class DoubleIncomeManager final : public Nerith::Framework::RecordHelper::IRecorderHandler, public DoubleBuff {
public:
    void Init();
    // The income multiplier while active (2 means double), 0 otherwise.
    float BuffFactor() const { return PhaseFactor(); }
    double BuffEndTime() const { return _buffEndTime; }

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
