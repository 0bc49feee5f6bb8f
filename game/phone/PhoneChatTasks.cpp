// The six chat task kinds: when each is achieved, where its jump leads, the open card's text, and the cash
// a cash task counts.
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/PhoneChatNeighbours.h"

namespace AppLogic::PhoneChat {

using namespace cfg::Hearthold;
using Nerith::Framework::UiUtility::GetText;

namespace {
// The closing tag is added by red(), so this constant must not be used on its own.
constexpr const char *kRed = "<color=#C32B1D>";
std::string red(const std::string &s) { return kRed + s + "</color>"; }
} // namespace

// Compares the task with live facts from Neighbours(), except for CashClaim, which reads the
// dialogue's own counter. TaskTarget is the threshold for the player level and cash kinds; for the
// zone, star level and ladder kinds it is an id and TaskTarget2 holds the threshold.
bool PhoneChatManager::IsTaskAchieved(const PhoneChatDialogueModel &dialogue, const PhoneChatContent_Task &task) const {
    auto &n = Neighbours();
    switch (task.TaskType) {
    case PhoneChatTaskType::PlayerLevelReach:
        return n.GlobalPlayerLevel() >= task.TaskTarget;
    case PhoneChatTaskType::UpgradeDevzoneRank: {
        const auto zone = n.DevZone(task.TaskTarget);
        // A zone outside the current country does not count, however high its fame is.
        return zone.inCountry && zone.fame >= task.TaskTarget2;
    }
    case PhoneChatTaskType::LevelUnlock:
        return n.IsLevelUnlocked(task.TaskTarget);
    case PhoneChatTaskType::CashClaim:
        return dialogue.Archive->CurrentProgressNum >= static_cast<std::int64_t>(task.TaskTarget);
    case PhoneChatTaskType::ApartmentRankReach: {
        // A level without a star-level model has nothing to reach.
        const auto star = n.ApartmentStarLevel(task.TaskTarget);
        return star && *star >= task.TaskTarget2;
    }
    case PhoneChatTaskType::TargetTopRankThreshold: {
        const auto rank = n.WealthRank(task.TaskTarget);
        // A smaller rank is better, so the test runs the other way: with TaskTarget2 at 10, rank 7
        // passes and rank 11 fails. Without the ladder there is no rank and the task stays open.
        return rank && *rank <= task.TaskTarget2;
    }
    }
    return false;
}

// Decides whether the card shows its jump button, and TaskJump asks it again. Player level and
// cash tasks fall to the default, having no place to jump to.
bool PhoneChatManager::CanTaskJump(const PhoneChatContent_Task &task) const {
    auto &n = Neighbours();
    switch (task.TaskType) {
    case PhoneChatTaskType::UpgradeDevzoneRank:
        // Reads inLevel, whereas IsTaskAchieved and GetTaskText read inCountry. A zone with only
        // inCountry set can therefore complete the task but offers no jump.
        return n.DevZone(task.TaskTarget).inLevel;
    case PhoneChatTaskType::LevelUnlock:
        return true;
    case PhoneChatTaskType::ApartmentRankReach:
        return n.ApartmentStarIsUnlock() && n.ApartmentStarLevel(task.TaskTarget).has_value();
    case PhoneChatTaskType::TargetTopRankThreshold:
        return n.WealthRankIsUnlocked();
    default:
        return false;
    }
}

void PhoneChatManager::TaskJump(const PhoneChatContent_Task &task) {
    if (!CanTaskJump(task))
        return;
    auto &n = Neighbours();
    switch (task.TaskType) {
    case PhoneChatTaskType::UpgradeDevzoneRank:
        n.JumpToDevZone(task.TaskTarget);
        break;
    case PhoneChatTaskType::LevelUnlock:
        // CanTaskJump accepts this kind unconditionally, so the map is tested here; while it is
        // locked the call does nothing.
        if (n.IsWorldMapUnlocked())
            n.JumpToLevel(task.TaskTarget);
        break;
    case PhoneChatTaskType::ApartmentRankReach:
        n.JumpToStarLevel(task.TaskTarget);
        break;
    case PhoneChatTaskType::TargetTopRankThreshold:
        n.JumpToWealthRank();
        break;
    default:
        break;
    }
}

// Only PlayerLevelReach writes levelGroupProgress, and it accepts null there. For the other kinds
// the string keeps what the caller put in it.
std::string PhoneChatManager::GetTaskText(const PhoneChatDialogueModel &dialogue, const PhoneChatContent_Task &task,
                                          std::string *levelGroupProgress) const {
    auto &n = Neighbours();
    switch (task.TaskType) {
    case PhoneChatTaskType::PlayerLevelReach:
        if (levelGroupProgress)
            *levelGroupProgress = red(std::to_string(n.GlobalPlayerLevel())) + "/" + std::to_string(task.TaskTarget);
        return GetText("Message_Task_Level", std::string());
    case PhoneChatTaskType::UpgradeDevzoneRank: {
        const auto zone = n.DevZone(task.TaskTarget);
        if (!zone.inCountry)
            return "Please go to target country";
        return GetText("Message_Task_Star", GetText(zone.nameIdt), task.TaskTarget2);
    }
    case PhoneChatTaskType::LevelUnlock: {
        const auto name = n.LevelNameIdt(task.TaskTarget);
        // Without a level row the bare id is shown, so target 12 reads as "12".
        return GetText("Message_Task_Unlock", name.empty() ? std::to_string(task.TaskTarget) : GetText(name));
    }
    case PhoneChatTaskType::CashClaim:
        return GetText("Message_Task_Cash", red(AppLogic::FormatUtility::FormatMoney(
                                                    dialogue.Archive->CurrentProgressNum)) +
                                                "/" + std::to_string(task.TaskTarget));
    case PhoneChatTaskType::ApartmentRankReach:
        return GetText("Message_Task_Star", GetText(n.LevelNameIdt(task.TaskTarget)), task.TaskTarget2);
    case PhoneChatTaskType::TargetTopRankThreshold:
        return GetText("Phonechat_Enter_Rank_Task", red(GetText(n.WealthLadderNameIdt(task.TaskTarget))),
                       red(std::to_string(task.TaskTarget2)));
    }
    return {};
}

// Adds up gains and ignores spending. Starting from 0 counted with 100 last seen: cash 150 counts
// 50, a drop to 30 leaves it at 50, and a rise to 80 makes it 100.
void PhoneChatManager::TryUpdateTaskCashProgress() {
    const std::int64_t now = Neighbours().Cash();
    for (auto &npc : NpcModels) {
        auto *d = npc->CurrnetDialogueModel;
        // Only an NPC's current dialogue is counted, and only while it stands at a cash task.
        if (!d || !d->IsCurrentDataCashClaimTask())
            continue;
        auto &a = *d->Archive;
        if (now > a.CurrentProgressNum2)
            a.CurrentProgressNum += now - a.CurrentProgressNum2;
        // The last seen value follows cash downwards as well. If it stayed at the old peak, money
        // earned after spending would not count until the peak was passed again.
        a.CurrentProgressNum2 = now;
    }
}

} // namespace AppLogic::PhoneChat
