#pragma once
// PhoneChatManager: NPCs message the player on the phone. It unlocks the feature, the NPCs and their
// dialogues as the player progresses, plays the open conversation content by content on a timer, records
// sends, choices and claims, pays rewards, keeps the red dots and saves it all in the chat record.
#include "game/framework/events/Event.h"
#include "game/phone/PhoneChatModels.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Hearthold {
class PhoneChatContent_Task;
}
namespace engine {
class Transform;
}
namespace AppLogic {
class TriggeredEventPhoneSystemIcon;
}

namespace AppLogic::PhoneChat {

class PhoneChatNeighbours;

// The timings of the conversation, in unscaled seconds.
struct PhoneChatTimings {
    float FirstContentUpdatingTimeDelta = 0.3f;
    float UpdatingTimeDelta = 0.8f;
};

class PhoneChatManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *PathBase = "Assets/Diduzodiz/UI/Sprites/Addressable/";

    PhoneChatManager();
    ~PhoneChatManager() override;
    PhoneChatManager(const PhoneChatManager &) = delete;
    PhoneChatManager &operator=(const PhoneChatManager &) = delete;

    // The game's answers and the chat rows; null puts back the defaults. The caller keeps them alive.
    void SetNeighbours(PhoneChatNeighbours *neighbours);
    void SetTimings(PhoneChatTimings timings) { _timings = timings; }
    // The rows Init builds on; without them Init reads the loaded tables.
    void SetRows(const std::vector<const cfg::Hearthold::PhoneChatNPCData *> &npcs) { _rows = npcs; _rowsSet = true; }

    void Init();
    // One frame of unscaled time.
    void Update(float unscaledDeltaTime);
    void OnLevelEnter();

    void CheckSystemUnlock();
    void CheckNPCUnlock();
    void TryRefreshAllNpcCurrentDialogue();
    void CheckRedPoint();
    void DeletePhoneChatRedpoint();

    void SetUpdatingModel(PhoneChatNpcModel *npc);
    void StopUpdating() { _isUpdating = false; }
    void TryPushContentNow() { _updatingTimeCount = 99999; }
    void PushToNextContent(PhoneChatNpcModel &npc);
    void CheckIsCurrentDialogueComplete(PhoneChatNpcModel &npc);
    // The player's send or claim; false when nothing changed.
    bool TrySetCurrnetProgressComplete(PhoneChatDialogueModel &dialogue, engine::Transform *startTransform = nullptr);
    // False when the dialogue is not waiting for a choice, or the id is not one of its two options.
    bool TrySelectOption(PhoneChatDialogueModel &dialogue, std::int32_t optionId);

    // Tasks.
    void TryUpdateTaskCashProgress();
    bool CanTaskJump(const cfg::Hearthold::PhoneChatContent_Task &task) const;
    void TaskJump(const cfg::Hearthold::PhoneChatContent_Task &task);
    bool IsTaskAchieved(const PhoneChatDialogueModel &dialogue, const cfg::Hearthold::PhoneChatContent_Task &task) const;
    // The open card's text: one line, or for a level task the label and the "current/target" part.
    std::string GetTaskText(const PhoneChatDialogueModel &dialogue, const cfg::Hearthold::PhoneChatContent_Task &task,
                            std::string *levelGroupProgress = nullptr) const;

    bool CheckUnlockCondition(const cfg::List<std::shared_ptr<cfg::Hearthold::PhoneChatUnlockType>> &conditions) const;
    static std::string GetTextBrief(const std::string &text);
    static std::string GetTextBrief(const std::string &text, std::string_view languageCode);

    PhoneChatNpcModel *FindNpc(std::int32_t id) const;
    PhoneChatNpcModel *UpdatingModel() const { return _isUpdating ? _currentUpdatingModel : nullptr; }
    PhoneChatNeighbours &Neighbours() const;

    // "chat: unlocked yes, chat dot yes, phone dot yes; npc 1 dialogue 1 at 2 PlayerOption; npc 3 locked".
    std::string StatusLine() const;

    std::vector<std::unique_ptr<PhoneChatNpcModel>> NpcModels;
    std::map<std::int32_t, PhoneChatNpcModel *> NpcModelDic;
    bool HasRedPoint = false;
    bool HasPhoneRedPoint = false;
    bool IsUnlocked = false;
    std::vector<std::unique_ptr<PhoneChatNPCArchive>> NPCRecords;
    std::map<std::int32_t, PhoneChatNPCArchive *> NPCRecordDic;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    void Grant(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward, engine::Transform *startTransform);

    PhoneChatNeighbours *_neighbours = nullptr;
    PhoneChatTimings _timings;
    std::vector<const cfg::Hearthold::PhoneChatNPCData *> _rows;
    bool _rowsSet = false;
    bool _isFirstPhoneRedPoint = true;
    bool _isUpdating = false;
    float _updatingTimeCount = 0;
    PhoneChatNpcModel *_currentUpdatingModel = nullptr;
    // Kept for an unlock pop-up nobody queues yet: set, never read.
    bool _waitPopPage = false;
    std::shared_ptr<TriggeredEventPhoneSystemIcon> _triggeredEvent;
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

} // namespace AppLogic::PhoneChat
