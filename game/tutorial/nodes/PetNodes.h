#pragma once
// The pet lessons: open the hand-book's first pet, sign the selection page's first pet, open the recorded
// room's sick-pet or protest page, hand out medical kits with their fly effect, and bring the operate page
// and top bar back at the end.
#include "game/tutorial/nodes/FlowNodes.h"

namespace AppLogic {

class OpenPetHandBookFirstPetDetailPageNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<OpenPetHandBookFirstPetDetailPageNode>& d);
};

class PetSignNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<PetSignNode>& d);
};

class OpenRegisterRoomPetSickPageNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<OpenRegisterRoomPetSickPageNode>& d);
};

class OpenRegisterRoomNoPetProtestPageNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<OpenRegisterRoomNoPetProtestPageNode>& d);
};

class PetSickPageFlyEffectNode final : public TutorialOutputNode {
public:
    int MedicalKitCount = 0;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<PetSickPageFlyEffectNode>& d);
};

class PetGuideEndNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<PetGuideEndNode>& d);
};

void RegisterPetNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
