/*
 * Plays phone conversations from table rows and saved progress. Load fills the archives, then Init
 * pairs rows with archives and builds the models, so Load must come first for saved progress to
 * count. While a conversation runs, Update adds up time and calls PushToNextContent, which
 * advances the archive's ProgressId and publishes an event; content that waits for the player
 * holds it until TrySetCurrnetProgressComplete or TrySelectOption marks it complete. The shared
 * state is ProgressId: 0 is not started, -1 is finished, other values name the current content.
 * CheckRedPoint recomputes the dots from the NPC models after such changes.
 */
#include "game/phone/PhoneChatManager.h"

#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"
#include "game/config/TableManager.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/phone/PhoneChatEvents.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatNeighbours.h"
#include "game/record/GameRecord.h"

#include "cfg/Tables.h"
#include "cfg/TbPhoneChatNPCData.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/LevelUnlock.h"
#include "cfg/rows/PhoneChatDialogueData.h"
#include "cfg/rows/PhoneChatNPCData.h"
#include "cfg/rows/PlayerLevelReach.h"

#include <algorithm>

namespace AppLogic::PhoneChat {

namespace RH = Nerith::Framework::RecordHelper;
using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;

namespace {

// One shared instance, built on first use, so Neighbours() has something to return before
// SetNeighbours is called or after it is given null.
PhoneChatNeighbours &defaultNeighbours() {
    static PhoneChatNeighbours none;
    return none;
}

// Content ids of a dialogue run 1..n in play order; anything else is an authoring fault.
bool contentIdsInOrder(const PhoneChatDialogueData &row) {
    // A null entry fails the check as well, and an empty list passes. Ids 1, 2, 4 fail at the
    // third entry, where 3 is expected.
    std::int32_t expected = 1;
    for (const auto &c : row.ContentData)
        if (!c || c->Id != expected++)
            return false;
    return true;
}

} // namespace

// Gives a short kind name for StatusLine. Null yields "none" and a kind without a branch here
// yields "Unknown", so a new content kind needs its own line.
std::string KindName(const PhoneChatContentBase *c) {
    if (!c) return "none";
    if (Is<PhoneChatContent_Text>(c)) return "Text";
    if (Is<PhoneChatContent_SystemText>(c)) return "SystemText";
    if (Is<PhoneChatContent_Emoji>(c)) return "Emoji";
    if (Is<PhoneChatContent_Image>(c)) return "Image";
    if (Is<PhoneChatContent_PlayerText>(c)) return "PlayerText";
    if (Is<PhoneChatContent_PlayerEmoji>(c)) return "PlayerEmoji";
    if (Is<PhoneChatContent_PlayerOption>(c)) return "PlayerOption";
    if (Is<PhoneChatContent_Reward>(c)) return "Reward";
    if (Is<PhoneChatContent_Task>(c)) return "Task";
    return "Unknown";
}

PhoneChatManager::PhoneChatManager() = default;
PhoneChatManager::~PhoneChatManager() = default;

void PhoneChatManager::SetNeighbours(PhoneChatNeighbours *neighbours) { _neighbours = neighbours; }

PhoneChatNeighbours &PhoneChatManager::Neighbours() const { return _neighbours ? *_neighbours : defaultNeighbours(); }

// Null means that no model was built for this id, so callers must test the result.
PhoneChatNpcModel *PhoneChatManager::FindNpc(std::int32_t id) const {
    auto it = NpcModelDic.find(id);
    return it == NpcModelDic.end() ? nullptr : it->second;
}

// --- Save.

void PhoneChatManager::Load(const RH::GameRecord &record) {
    // The models keep pointers into the archives that are cleared below, so after a Load the
    // models must be rebuilt by Init before they are used again.
    const auto &saved = record.PhoneChatRecord;
    IsUnlocked = saved.IsUnlocked;
    NPCRecords.clear();
    NPCRecordDic.clear();
    if (saved.NPCRecords)
        for (const auto &npc : *saved.NPCRecords) {
            NPCRecords.push_back(std::make_unique<PhoneChatNPCArchive>(PhoneChatNPCArchive::FromRecord(npc)));
            // The map holds plain pointers owned by NPCRecords. If an id occurs twice in the save,
            // emplace keeps the first, and that is the archive Init will find.
            NPCRecordDic.emplace(npc.Id, NPCRecords.back().get());
        }
}

void PhoneChatManager::Save(RH::GameRecord &record) {
    auto &out = record.PhoneChatRecord;
    out.PhoneChatRecordVersion = RH::PhoneChatRecordVersion::Init;
    out.IsUnlocked = IsUnlocked;
    // The list is created even when there are no archives, so the record then holds an empty list
    // rather than none.
    auto &list = out.NPCRecords.emplace();
    for (const auto &a : NPCRecords)
        list.push_back(a->ToRecord());
}

// --- Start-up.

void PhoneChatManager::Init() {
    // Rows given through SetRows survive repeated calls; otherwise the list is read from the
    // tables again each time. Only plain pointers are kept, so the rows must outlive the models.
    if (!_rowsSet) {
        _rows.clear();
        for (const auto &row : cfg::TableManager::Tables().TbPhoneChatNPCData().DataList())
            _rows.push_back(row.get());
    }
    NpcModels.clear();
    NpcModelDic.clear();
    for (const auto *row : _rows) {
        if (!row)
            continue;
        PhoneChatNPCArchive *archive = nullptr;
        // An NPC without saved progress gets a blank archive, which is registered at once so that
        // the next Save includes it.
        if (auto it = NPCRecordDic.find(row->Id); it != NPCRecordDic.end()) {
            archive = it->second;
        } else {
            NPCRecords.push_back(std::make_unique<PhoneChatNPCArchive>());
            archive = NPCRecords.back().get();
            archive->Id = row->Id;
            NPCRecordDic.emplace(row->Id, archive);
        }
        // Dialogues added to the table since the save get a blank record here. This has to happen
        // before the model is built, because its constructor leaves out dialogues that have no
        // record.
        for (const auto *dialogue : row->Dialogues_Ref) {
            if (!dialogue || archive->FindDialogue(dialogue->Id))
                continue;
            PhoneChatDialogueArchive fresh;
            fresh.Id = dialogue->Id;
            archive->DialogueRecords.push_back(fresh);
        }
        auto npc = std::make_unique<PhoneChatNpcModel>(*this, *archive, *row);
        // Rows that cannot be played safely, and saved progress that names no content.
        for (auto it = npc->DialogueModels.begin(); it != npc->DialogueModels.end();) {
            auto &d = **it;
            // Playback finds the next content by adding one to the id and reads a missing id as
            // the end. With ids 1, 2, 4 the dialogue would stop after 2, so such rows are dropped
            // as a whole.
            if (!contentIdsInOrder(*d.Info)) {
                engine::logError("phone chat: dialogue " + std::to_string(d.Id) + " of npc " + std::to_string(npc->Id) +
                                 " numbers its contents other than 1..n; skipped");
                // The dictionary, the finished list and the current pointer all refer to the model
                // without owning it, so they are cleared before the erase below destroys it. The
                // archive entry stays and is still saved.
                npc->DialogueModelDic.erase(d.Id);
                std::erase(npc->DialogueModelsOver, &d);
                if (npc->CurrnetDialogueModel == &d)
                    npc->CurrnetDialogueModel = nullptr;
                it = npc->DialogueModels.erase(it);
                continue;
            }
            // For example, saved progress 7 in a dialogue that now has five contents. It is closed
            // exactly as a played dialogue would be: progress -1, counters reset and an entry in
            // the finished list.
            if (d.ProgressId() != 0 && d.ProgressId() != -1 && !d.CurrentContentData()) {
                engine::logWarning("phone chat: saved progress " + std::to_string(d.ProgressId()) + " of dialogue " +
                                   std::to_string(d.Id) + " names no content; the dialogue counts as finished");
                d.Archive->ProgressId = -1;
                d.Archive->IsCurrnetProgressComplete = false;
                d.Archive->CurrentProgressNum = 0;
                npc->DialogueModelsOver.push_back(&d);
                if (npc->CurrnetDialogueModel == &d)
                    npc->CurrnetDialogueModel = nullptr;
            }
            ++it;
        }
        NpcModelDic[row->Id] = npc.get();
        NpcModels.push_back(std::move(npc));
    }

    // The order matters: unlocking decides which dialogues can be chosen, the refresh chooses one
    // per NPC, OnLevelEnter notes the cash balance for a chosen cash task, and the dots are worked
    // out last from the result.
    CheckSystemUnlock();
    CheckNPCUnlock();
    TryRefreshAllNpcCurrentDialogue();
    OnLevelEnter();
    CheckRedPoint();

    // Subscribed once only, so calling Init again does not make the handlers run twice per event.
    // They capture this, and the tokens are members of the same manager.
    if (_tokens.empty()) {
        auto &bus = EventBus::Global();
        _tokens.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](const GlobalPlayerLevelChangeEvent &) {
            CheckSystemUnlock();
            CheckNPCUnlock();
            if (Neighbours().GlobalPlayerLevel() == Neighbours().IPhoneSystemUnlockLevel())
                _waitPopPage = true;
        }));
        _tokens.push_back(bus.Subscribe<CurrencyChangedEvent>([this](const CurrencyChangedEvent &e) {
            // Spending cash and gains in other currencies do not touch task progress.
            if (e.Type == GameCurrencyType::Cash && e.IsAddCurrency)
                TryUpdateTaskCashProgress();
        }));
    }
}

// A one-way switch: once unlocked, later calls return at once, so the event goes out only on the
// change and a loaded unlock is not announced again.
void PhoneChatManager::CheckSystemUnlock() {
    if (IsUnlocked)
        return;
    IsUnlocked = Neighbours().GlobalPlayerLevel() >= Neighbours().PhoneChatUnlockPlayerLevel();
    if (IsUnlocked)
        EventBus::Global().Publish(PhoneChatSystemUnlockEvent{});
}

void PhoneChatManager::CheckNPCUnlock() {
    for (auto &npc : NpcModels)
        npc->CheckUnlock();
}

void PhoneChatManager::TryRefreshAllNpcCurrentDialogue() {
    for (auto &npc : NpcModels)
        npc->TryRefreshCurrentDialogue();
}

// Takes a new cash mark for dialogues whose current content is an unfinished cash claim task;
// TryResetCashData ignores the others.
void PhoneChatManager::OnLevelEnter() {
    for (auto &npc : NpcModels)
        for (auto &d : npc->DialogueModels)
            d->TryResetCashData();
}

// All conditions must hold. An empty list counts as met, and so do null entries and condition
// types without a branch here, so a new type has no effect until it is handled in this chain.
bool PhoneChatManager::CheckUnlockCondition(const cfg::List<std::shared_ptr<PhoneChatUnlockType>> &conditions) const {
    for (const auto &c : conditions) {
        if (!c)
            continue;
        if (const auto *p = dynamic_cast<const PlayerLevelReach *>(c.get())) {
            if (Neighbours().GlobalPlayerLevel() < p->Level)
                return false;
        } else if (const auto *l = dynamic_cast<const LevelUnlock *>(c.get())) {
            if (!Neighbours().IsLevelUnlocked(l->Level))
                return false;
        }
    }
    return true;
}

std::string PhoneChatManager::GetTextBrief(const std::string &text) {
    return GetTextBrief(text, Nerith::Framework::LocalizationHelper::CurrentLanguageCode());
}

std::string PhoneChatManager::GetTextBrief(const std::string &text, std::string_view languageCode) {
    // The limit counts characters: 12 for the three listed languages, 30 for the rest.
    const std::size_t limit = languageCode == "zh-Hant" || languageCode == "ja" || languageCode == "ko" ? 12 : 30;
    // Count code points, not bytes, and cut between two of them.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // Reached only when one more character starts after the limit, so a text of exactly 12
        // stays whole. For "ja" with 13 characters of three bytes, i is 36 here and the first 36
        // bytes are kept.
        if (count == limit)
            return text.substr(0, i) + "...";
        ++count;
    }
    return text;
}

// --- Red dots.

void PhoneChatManager::CheckRedPoint() {
    // The old values are kept so that each event is published only when its dot really changes.
    const bool oldDot = HasRedPoint, oldPhone = HasPhoneRedPoint;
    HasRedPoint = false;
    bool canAct = false;
    for (auto &npc : NpcModels) {
        npc->CheckRedpoint();
        if (npc->HasRedPoint) {
            HasRedPoint = true;
            if (!npc->IsTaskWaitForComplete)
                canAct = true;
        }
    }
    // The phone dot is stricter than the chat dot. If the only dotted NPC waits on an unfinished
    // task, canAct is false, and the phone dot shows only until DeletePhoneChatRedpoint clears the
    // first-time flag.
    HasPhoneRedPoint = HasRedPoint && (canAct || _isFirstPhoneRedPoint);
    if (HasRedPoint != oldDot)
        EventBus::Global().Publish(PhoneChatHasRedPointChangedEvent{});
    if (HasPhoneRedPoint != oldPhone)
        EventBus::Global().Publish(MainPagePhoneChatHasRedPointChangedEvent{});
}

// Acts once per manager. Afterwards the phone dot needs an NPC whose dot is not merely an
// unfinished task.
void PhoneChatManager::DeletePhoneChatRedpoint() {
    if (!_isFirstPhoneRedPoint)
        return;
    _isFirstPhoneRedPoint = false;
    CheckRedPoint();
    EventBus::Global().Publish(MainPagePhoneChatHasRedPointChangedEvent{});
}

// --- Playing.

void PhoneChatManager::SetUpdatingModel(PhoneChatNpcModel *npc) {
    if (!npc)
        return;
    // The NPC may have no dialogue chosen yet, so one is looked for before giving up. If it is
    // locked or has none, the model that was playing before stays in place.
    if (!npc->CurrnetDialogueModel)
        npc->TryRefreshCurrentDialogue();
    if (!npc->IsUnlocked() || !npc->CurrnetDialogueModel)
        return;
    _currentUpdatingModel = npc;
    _isUpdating = true;
    const bool neverPlayed = npc->CurrnetDialogueModel->ProgressId() == 0 && npc->DialogueModelsOver.empty();
    // The very first message of an NPC comes sooner. With the default timings the counter starts
    // at 0.8 - 0.3 = 0.5, so about 0.3 seconds remain instead of 0.8.
    _updatingTimeCount = neverPlayed ? _timings.UpdatingTimeDelta - _timings.FirstContentUpdatingTimeDelta : 0;
}

void PhoneChatManager::Update(float unscaledDeltaTime) {
    if (!_isUpdating || !_currentUpdatingModel || !_currentUpdatingModel->CurrnetDialogueModel)
        return;
    _updatingTimeCount += unscaledDeltaTime;
    if (!(_updatingTimeCount > _timings.UpdatingTimeDelta))
        return;
    // Reset before the push, because the push may set the counter to 99999 to close the dialogue
    // on the next call. Resetting to zero also means a long frame brings one step, not several.
    _updatingTimeCount = 0;
    auto &npc = *_currentUpdatingModel;
    const auto &d = *npc.CurrnetDialogueModel;
    // Moves on when the dialogue has not started, when the content does not wait for the player,
    // or when the player has already dealt with it.
    if (d.ProgressId() == 0 || !npc.CanCurrentContentBlock() || d.IsCurrnetProgressComplete())
        PushToNextContent(npc);
}

void PhoneChatManager::PushToNextContent(PhoneChatNpcModel &npc) {
    auto *d = npc.CurrnetDialogueModel;
    if (!npc.IsUnlocked() || !d || !d->IsAvaliable())
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::PhoneChat);
    auto &a = *d->Archive;
    // A text content can hold several lines, and each push shows one more of them. With three
    // lines CurrentProgressNum goes 0, 1, 2; the next push finds 2 + 1 < 3 false and goes on to
    // the next content.
    if (const auto *text = As<PhoneChatContent_Text>(d->CurrentContentData());
        text && a.CurrentProgressNum + 1 < static_cast<std::int64_t>(text->Texts.size())) {
        ++a.CurrentProgressNum;
        PhoneChatPushEvent e;
        e.Dialogue = d;
        e.Content = text;
        EventBus::Global().Publish(e);
        return;
    }
    ++a.ProgressId;
    a.IsCurrnetProgressComplete = false;
    a.CurrentProgressNum = 0;
    // Skips replies to options that were not chosen. If content 4 belongs to option 1 and content
    // 5 to option 2, choosing 2 goes from 3 straight to 5. Running past the last id ends the loop
    // with no content.
    while (const auto *c = d->Content(a.ProgressId)) {
        if (c->ShowWhenOption == 0 || d->IsOptionSelected(c->ShowWhenOption))
            break;
        ++a.ProgressId;
    }
    if (const auto *c = d->CurrentContentData()) {
        // Must follow the change of ProgressId, since it looks at the current content: a cash
        // claim task that has just appeared gets the present balance as its mark.
        d->TryResetCashData();
        PhoneChatPushEvent e;
        e.Dialogue = d;
        e.Content = c;
        EventBus::Global().Publish(e);
        CheckRedPoint();
        CheckIsCurrentDialogueComplete(npc);
        return;
    }
    // Nothing is left to play. Progress is set to -1 before the refresh, so that this dialogue is
    // no longer a candidate when the next one is picked.
    a.ProgressId = -1;
    npc.DialogueModelsOver.push_back(d);
    npc.TryRefreshCurrentDialogue();
    // Published only when another dialogue takes over.
    if (npc.CurrnetDialogueModel)
        EventBus::Global().Publish(PhoneChatDialogueOverEvent{});
}

// Shortens the wait at the end of a dialogue. When the current content is the last playable one,
// has no more lines and needs nothing from the player, the counter is raised so that the next
// Update closes the dialogue without the usual pause.
void PhoneChatManager::CheckIsCurrentDialogueComplete(PhoneChatNpcModel &npc) {
    auto *d = npc.CurrnetDialogueModel;
    if (!npc.IsUnlocked() || !d || !d->IsAvaliable())
        return;
    const auto *c = d->CurrentContentData();
    if (!c || d->NextPlayableContentId() != 0)
        return;
    if (const auto *text = As<PhoneChatContent_Text>(c);
        text && d->Archive->CurrentProgressNum + 1 < static_cast<std::int64_t>(text->Texts.size()))
        return;
    if (!d->CanCurrentContentBlock() || d->IsCurrnetProgressComplete())
        _updatingTimeCount = 99999;
}

// Marks the current content as dealt with and pays its reward, if it has one. The completion flag
// is tested first, so a second claim of the same content returns false and pays nothing.
bool PhoneChatManager::TrySetCurrnetProgressComplete(PhoneChatDialogueModel &dialogue, engine::Transform *startTransform) {
    const auto *c = dialogue.IsAvaliable() ? dialogue.CurrentContentData() : nullptr;
    if (!c || dialogue.IsCurrnetProgressComplete() || !dialogue.CanCurrentContentComplete())
        return false;
    std::shared_ptr<CommonRewardInfo> reward;
    if (const auto *task = As<PhoneChatContent_Task>(c))
        reward = task->Reward;
    else if (const auto *r = As<PhoneChatContent_Reward>(c))
        reward = r->Reward;
    {
        RH::RecordTransaction transaction(RH::ETransactionName::PhoneChat);
        // The callback refers to reward and startTransform by reference, so it can be used only
        // while this call is running.
        if (reward)
            Neighbours().TryPopCashLimit(Neighbours().RewardCashValue(*reward),
                                         [&] { Grant(reward, startTransform); });
        dialogue.Archive->IsCurrnetProgressComplete = true;
    }
    // The block above has closed its transaction, and the flag is already set, so listeners see
    // the content as complete.
    PhoneChatCurrnetProgressCompleteEvent e;
    e.Dialogue = &dialogue;
    e.Content = c;
    EventBus::Global().Publish(e);
    CheckRedPoint();
    // The reset comes before the check, which may raise the counter again; in the other order the
    // quick ending would be lost.
    _updatingTimeCount = 0;
    if (_currentUpdatingModel)
        CheckIsCurrentDialogueComplete(*_currentUpdatingModel);
    return true;
}

void PhoneChatManager::Grant(const std::shared_ptr<CommonRewardInfo> &reward, engine::Transform *startTransform) {
    RH::RecordTransaction transaction(RH::ETransactionName::PhoneChat);
    // Dynamic cash carries no GameCurrencyReward, so it is detected by type and flies as Cash.
    const bool dynamicCash = dynamic_cast<const GameItemDynamicCash *>(reward->GameItemReward.get()) != nullptr;
    if (startTransform && (reward->GameCurrencyReward || dynamicCash)) {
        Neighbours().ApplyReward(reward, false, {});
        Neighbours().FlyCurrency(reward->GameCurrencyReward ? reward->GameCurrencyReward->Type : GameCurrencyType::Cash,
                                 startTransform);
    } else {
        // Playback pauses here and resumes when the callback runs SetUpdatingModel with the NPC
        // that was playing. If none was, that call returns at once and playback stays stopped.
        _isUpdating = false;
        PhoneChatNpcModel *playing = _currentUpdatingModel;
        Neighbours().ApplyReward(reward, true, [this, playing] { SetUpdatingModel(playing); });
    }
    // Only Cash and Diamond rewards are reported, and cash goes to two calls. The labels read
    // "cash", "chat system" and "diamond".
    if (const auto &currency = reward->GameCurrencyReward) {
        if (currency->Type == GameCurrencyType::Cash) {
            Neighbours().OnChatReward("现金", currency->Num);
            Neighbours().OnCashGet("聊天系统", currency->Num);
        } else if (currency->Type == GameCurrencyType::Diamond) {
            Neighbours().OnChatReward("钻石", currency->Num);
        }
    }
}

bool PhoneChatManager::TrySelectOption(PhoneChatDialogueModel &dialogue, std::int32_t optionId) {
    const auto *option = dialogue.IsAvaliable() ? As<PhoneChatContent_PlayerOption>(dialogue.CurrentContentData()) : nullptr;
    if (!option || dialogue.IsCurrnetProgressComplete())
        return false;
    // The id must be offered by this very content, so an option from another choice is refused.
    if (std::find(option->Options.begin(), option->Options.end(), optionId) == option->Options.end())
        return false;
    {
        RH::RecordTransaction transaction(RH::ETransactionName::PhoneChat);
        // Recorded before the completion call, because that call looks for the next playable
        // content, which depends on the options chosen.
        dialogue.Archive->OptionSelectedIds.push_back(optionId);
        TrySetCurrnetProgressComplete(dialogue, nullptr);
    }
    // Pushes the next content in the same call instead of waiting for the timer; zero elapsed time
    // is enough with the counter this high.
    _updatingTimeCount = 99999;
    Update(0);
    // If the choice leads to the player's own text or emoji, it is sent at once, so the player
    // does not have to confirm the same answer twice. When no conversation is playing, Update did
    // nothing and this is skipped.
    if (auto *npc = _isUpdating ? _currentUpdatingModel : nullptr; npc && npc->CurrnetDialogueModel) {
        const auto *c = npc->CurrnetDialogueModel->CurrentContentData();
        if (Is<PhoneChatContent_PlayerText>(c) || Is<PhoneChatContent_PlayerEmoji>(c))
            TrySetCurrnetProgressComplete(*npc->CurrnetDialogueModel, nullptr);
    }
    return true;
}

// Builds one line without changing any state. The content kind is added only when the progress
// names a content, so a dialogue that has not started ends in "at 0".
std::string PhoneChatManager::StatusLine() const {
    std::string line = std::string("chat: unlocked ") + (IsUnlocked ? "yes" : "no") + ", chat dot " +
                       (HasRedPoint ? "yes" : "no") + ", phone dot " + (HasPhoneRedPoint ? "yes" : "no");
    for (const auto &npc : NpcModels) {
        line += "; npc " + std::to_string(npc->Id);
        if (!npc->IsUnlocked()) {
            line += " locked";
        } else if (const auto *d = npc->CurrnetDialogueModel) {
            line += " dialogue " + std::to_string(d->Id) + " at " + std::to_string(d->ProgressId());
            if (const auto *c = d->CurrentContentData())
                line += " " + KindName(c);
        } else {
            line += " none";
        }
    }
    return line;
}

} // namespace AppLogic::PhoneChat
