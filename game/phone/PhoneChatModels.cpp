/*
 * Holds the state of one dialogue and one NPC on top of table rows and saved archives. The models
 * write progress and unlocks straight into the archives, which ToRecord and FromRecord convert for
 * the save. An NPC model owns its dialogue models and picks the current one; the dialogue model
 * answers what the current content is, whether it waits for the player and how it reads in short.
 * Unlock conditions, task checks and the overall dots are asked of the manager, which in turn
 * calls back into these models.
 */
#include "game/phone/PhoneChatModels.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/PhoneChatNeighbours.h"

#include "cfg/rows/PhoneChatDialogueData.h"
#include "cfg/rows/PhoneChatNPCData.h"
#include "cfg/rows/PhoneChatOptionData.h"
#include "record/PetRecords.h"

#include <algorithm>

namespace AppLogic::PhoneChat {

namespace RH = Nerith::Framework::RecordHelper;
using namespace cfg::Hearthold;
using Nerith::Framework::UiUtility::GetText;

// --- Archives.

PhoneChatDialogueArchive PhoneChatDialogueArchive::FromRecord(const RH::PhoneChatDialogueRecord &r) {
    // CurrentProgressNum2 is not copied in either direction. The cash mark it holds is taken again
    // when Init runs OnLevelEnter.
    PhoneChatDialogueArchive a;
    a.Id = r.Id;
    a.IsUnlocked = r.IsUnlocked;
    a.ProgressId = r.ProgressId;
    a.IsCurrnetProgressComplete = r.IsCurrnetProgressComplete;
    // The list is optional in the record; without it no option counts as chosen.
    if (r.OptionSelectedIds)
        a.OptionSelectedIds = *r.OptionSelectedIds;
    a.CurrentProgressNum = r.CurrentProgressNum;
    return a;
}

RH::PhoneChatDialogueRecord PhoneChatDialogueArchive::ToRecord() const {
    RH::PhoneChatDialogueRecord r;
    r.Id = Id;
    r.IsUnlocked = IsUnlocked;
    r.ProgressId = ProgressId;
    r.OptionSelectedIds = OptionSelectedIds;
    r.IsCurrnetProgressComplete = IsCurrnetProgressComplete;
    r.CurrentProgressNum = CurrentProgressNum;
    return r;
}

PhoneChatNPCArchive PhoneChatNPCArchive::FromRecord(const RH::PhoneChatNPCRecord &r) {
    PhoneChatNPCArchive a;
    a.Id = r.Id;
    a.IsUnlocked = r.IsUnlocked;
    // A record without a list gives an archive without dialogues, and Init then adds one blank
    // entry per dialogue row.
    if (r.DialogueRecords)
        for (const auto &d : *r.DialogueRecords)
            a.DialogueRecords.push_back(PhoneChatDialogueArchive::FromRecord(d));
    a.CurrentDialogueId = r.CurrentDialogueId;
    return a;
}

RH::PhoneChatNPCRecord PhoneChatNPCArchive::ToRecord() const {
    RH::PhoneChatNPCRecord r;
    r.Id = Id;
    r.IsUnlocked = IsUnlocked;
    // Created even if empty, so a saved NPC has a list in its record.
    auto &list = r.DialogueRecords.emplace();
    for (const auto &d : DialogueRecords)
        list.push_back(d.ToRecord());
    r.CurrentDialogueId = CurrentDialogueId;
    return r;
}

// Points into DialogueRecords, and the dialogue models keep that pointer. Init therefore appends
// missing entries before it builds the models.
PhoneChatDialogueArchive *PhoneChatNPCArchive::FindDialogue(std::int32_t id) {
    for (auto &d : DialogueRecords)
        if (d.Id == id)
            return &d;
    return nullptr;
}

// --- Dialogue.

PhoneChatDialogueModel::PhoneChatDialogueModel(PhoneChatManager &manager, PhoneChatNpcModel &npc,
                                               PhoneChatDialogueArchive &archive, const PhoneChatDialogueData &info)
    : Id(info.Id), Archive(&archive), Info(&info), NpcModel(&npc), _manager(&manager) {
    // Null entries are left out and a repeated id keeps its first content. The numbering is
    // checked later by Init, which drops the whole dialogue if it is not 1..n.
    for (const auto &c : info.ContentData)
        if (c)
            PhoneChatContentDic.emplace(c->Id, c.get());
}

// Null is a normal answer: the loops that step through ids take it as the end of the dialogue.
const PhoneChatContentBase *PhoneChatDialogueModel::Content(std::int32_t id) const {
    auto it = PhoneChatContentDic.find(id);
    return it == PhoneChatContentDic.end() ? nullptr : it->second;
}

bool PhoneChatDialogueModel::IsCurrentContent(const PhoneChatContentBase &content) const {
    return Archive->ProgressId == content.Id;
}

bool PhoneChatDialogueModel::IsOptionSelected(std::int32_t optionId) const {
    const auto &ids = Archive->OptionSelectedIds;
    return std::find(ids.begin(), ids.end(), optionId) != ids.end();
}

// Null if the row has no option with this id, which GetCurrentShortString turns into an empty
// text.
const PhoneChatOptionData *PhoneChatDialogueModel::GetOption(std::int32_t optionId) const {
    for (const auto &o : Info->OptionData)
        if (o && o->Id == optionId)
            return o.get();
    return nullptr;
}

// True only when this call opens the dialogue, not when it was open before, so the NPC model can
// tell whether anything changed.
bool PhoneChatDialogueModel::CheckUnlock() {
    if (Archive->IsUnlocked)
        return false;
    Archive->IsUnlocked = _manager->CheckUnlockCondition(Info->UnlockCondition);
    return Archive->IsUnlocked;
}

bool PhoneChatDialogueModel::CanCurrentContentBlock() const {
    const auto *c = IsAvaliable() ? CurrentContentData() : nullptr;
    // With no content there is nothing to run past, so the answer is to wait. A dialogue that has
    // not started still gets going, because Update tests for progress 0 separately.
    if (!c)
        return true;
    // These kinds wait for a tap, a choice, a claim or a finished task. Other kinds, such as plain
    // text or images, let the timer move on.
    return Is<PhoneChatContent_Reward>(c) || Is<PhoneChatContent_PlayerText>(c) ||
           Is<PhoneChatContent_PlayerOption>(c) || Is<PhoneChatContent_Task>(c) || Is<PhoneChatContent_PlayerEmoji>(c);
}

bool PhoneChatDialogueModel::CanCurrentContentComplete() const {
    const auto *c = IsAvaliable() ? CurrentContentData() : nullptr;
    if (!c)
        return false;
    // Only tasks have a condition to meet; other content can be completed as soon as it is
    // current.
    if (const auto *task = As<PhoneChatContent_Task>(c))
        return _manager->IsTaskAchieved(*this, *task);
    return true;
}

bool PhoneChatDialogueModel::IsCurrentDataCashClaimTask() const {
    const auto *c = IsAvaliable() ? CurrentContentData() : nullptr;
    const auto *task = As<PhoneChatContent_Task>(c);
    return task && !IsCurrnetProgressComplete() && task->TaskType == PhoneChatTaskType::CashClaim;
}

// Overwrites the mark with the present balance each time it is called, so a repeated call during
// an unfinished cash claim task starts from the new balance. Other content is left alone.
void PhoneChatDialogueModel::TryResetCashData() {
    if (IsCurrentDataCashClaimTask())
        Archive->CurrentProgressNum2 = _manager->Neighbours().Cash();
}

bool PhoneChatDialogueModel::IsContentShow(const PhoneChatContentBase &content) const {
    // A reply to an option that was not chosen stays hidden even after the dialogue is over.
    if (content.ShowWhenOption != 0 && !IsOptionSelected(content.ShowWhenOption))
        return false;
    // The choice itself is never shown as a message.
    if (Is<PhoneChatContent_PlayerOption>(&content))
        return false;
    // Positions are not compared, so content that is still to come also returns true here.
    if (IsDialogueOver() || !IsCurrentContent(content))
        return true;
    // The player's own message appears only once it has been sent.
    if (Is<PhoneChatContent_PlayerText>(&content) || Is<PhoneChatContent_PlayerEmoji>(&content))
        return IsCurrnetProgressComplete();
    return true;
}

std::int32_t PhoneChatDialogueModel::NextPlayableContentId() const {
    // Follows the same skipping rule as PushToNextContent, and the two must agree or the end of a
    // dialogue is misjudged. At 3, with 4 tied to an unchosen option and 5 free, the result is 5.
    // Zero means nothing is left, which works because ids start at 1.
    for (std::int32_t id = Archive->ProgressId + 1;; ++id) {
        const auto *c = Content(id);
        if (!c)
            return 0;
        if (c->ShowWhenOption == 0 || IsOptionSelected(c->ShowWhenOption))
            return id;
    }
}

namespace {

// Adds only the closing part, so tag must be a complete opening colour tag.
std::string coloured(const char *tag, const std::string &text) { return std::string(tag) + text + "</color>"; }

} // namespace

// Gives the preview line for a dialogue. It first settles which content stands for the dialogue,
// then words it by kind and state; no content gives an empty string.
std::string PhoneChatDialogueModel::GetCurrentShortString() const {
    const PhoneChatContentBase *c = nullptr;
    if (IsDialogueOver()) {
        // A finished dialogue has progress -1, which names no content, so the one with the highest
        // id is used. With no contents last stays 0 and the result is empty.
        std::int32_t last = 0;
        for (const auto &[id, content] : PhoneChatContentDic)
            last = std::max(last, id);
        c = Content(last);
    } else if (Archive->ProgressId == 0) {
        // Before the start, the first content serves as a preview.
        c = Content(1);
    } else {
        c = CurrentContentData();
    }
    if (!c)
        return {};
    // For a dialogue that has not started, content 1 is not the current one, so a reward shown as
    // preview counts as not yet claimed.
    const bool claimed = IsDialogueOver() || (IsCurrentContent(*c) && IsCurrnetProgressComplete());
    if (Is<PhoneChatContent_Emoji>(c) || Is<PhoneChatContent_PlayerEmoji>(c))
        return GetText("Message_Short_Emoji");
    if (Is<PhoneChatContent_Image>(c))
        return GetText("Message_Short_Picture");
    if (const auto *s = As<PhoneChatContent_SystemText>(c))
        return s->Texts.empty() ? std::string() : GetText(s->Texts[0]);
    if (Is<PhoneChatContent_Reward>(c))
        return claimed ? coloured("<color=#48AFDD>", GetText("Message_Short_Reward"))
                       : coloured("<color=#41C881>", GetText("Message_Short_RewardNot"));
    if (Is<PhoneChatContent_PlayerText>(c))
        return GetText("Message_Short_Reply");
    if (const auto *o = As<PhoneChatContent_PlayerOption>(c)) {
        // An empty option list counts as answered, so the player is not asked to choose from
        // nothing.
        const bool answered = IsDialogueOver() || o->Options.empty() ||
                              std::any_of(o->Options.begin(), o->Options.end(),
                                          [&](std::int32_t id) { return IsOptionSelected(id); });
        if (!answered)
            return GetText("Message_Short_Choose");
        std::int32_t chosen = 0;
        // With options 11 and 12 and only 12 chosen, the first test fails and 12 is taken. A
        // single option is taken as it is, which keeps the index 1 within range.
        if (!o->Options.empty())
            chosen = IsOptionSelected(o->Options[0]) || o->Options.size() < 2 ? o->Options[0] : o->Options[1];
        const auto *option = GetOption(chosen);
        return option ? GetText(option->TitleIdt) : std::string();
    }
    if (const auto *task = As<PhoneChatContent_Task>(c)) {
        if (claimed)
            return coloured("<color=#48AFDD>", GetText("Message_Short_Reward"));
        // The achievement test runs only for the current content, so a task seen as preview reads
        // as unfinished.
        if (IsCurrentContent(*c) && _manager->IsTaskAchieved(*this, *task))
            return GetText("Message_Short_TaskEnd");
        return coloured("<color=#FB4C39>", GetText("Message_Short_TaskNotEnd"));
    }
    if (const auto *t = As<PhoneChatContent_Text>(c)) {
        // CurrentProgressNum belongs to the current content alone; for a preview or a finished
        // dialogue the first line is used.
        const auto index = IsCurrentContent(*c) ? Archive->CurrentProgressNum : 0;
        // The saved number may not fit the present row: 3 in a text that now has two lines gives
        // an empty string instead of a read past the end.
        if (index < 0 || index >= static_cast<std::int64_t>(t->Texts.size()))
            return {};
        return PhoneChatManager::GetTextBrief(GetText(t->Texts[static_cast<std::size_t>(index)]));
    }
    return {};
}

// --- NPC.

PhoneChatNpcModel::PhoneChatNpcModel(PhoneChatManager &manager, PhoneChatNPCArchive &archive,
                                     const PhoneChatNPCData &info)
    : Id(info.Id), Archive(&archive), Info(&info), _manager(&manager) {
    for (const auto *row : info.Dialogues_Ref) {
        if (!row)
            continue;
        // A row without an archive entry gets no model, which is why Init adds the entries first.
        auto *dialogueArchive = archive.FindDialogue(row->Id);
        if (!dialogueArchive)
            continue;
        auto model = std::make_unique<PhoneChatDialogueModel>(manager, *this, *dialogueArchive, *row);
        // The raw pointers are taken before the move below; moving the unique_ptr leaves the model
        // at the same address, so they stay valid.
        DialogueModelDic[row->Id] = model.get();
        if (model->IsDialogueOver())
            DialogueModelsOver.push_back(model.get());
        DialogueModels.push_back(std::move(model));
    }
    // An id without a model, such as the -1 stored when nothing was available, leaves no current
    // dialogue.
    auto it = DialogueModelDic.find(archive.CurrentDialogueId);
    CurrnetDialogueModel = it == DialogueModelDic.end() ? nullptr : it->second;
}

std::string PhoneChatNpcModel::IconPath() const { return std::string(PhoneChatManager::PathBase) + Info->IconPath.str(); }

// Opens the NPC first and then its dialogues, so a dialogue never opens while its NPC is still
// locked. An NPC and its dialogues can open in the same call.
void PhoneChatNpcModel::CheckUnlock() {
    bool opened = false;
    if (!Archive->IsUnlocked) {
        Archive->IsUnlocked = _manager->CheckUnlockCondition(Info->UnlockCondition);
        opened = Archive->IsUnlocked;
    }
    if (Archive->IsUnlocked)
        for (auto &d : DialogueModels)
            if (!d->IsUnlocked() && d->CheckUnlock())
                opened = true;
    if (opened) {
        TryRefreshCurrentDialogue();
        // Needed although the refresh also updates the dots, because the refresh returns early
        // when the current dialogue stays in place.
        _manager->CheckRedPoint();
    }
}

void PhoneChatNpcModel::TryRefreshCurrentDialogue() {
    if (!Archive->IsUnlocked)
        return;
    // A dialogue that is still available is kept, so one that unlocks later does not interrupt it,
    // even if it stands earlier in the row.
    if (Archive->CurrentDialogueId != 0) {
        auto it = DialogueModelDic.find(Archive->CurrentDialogueId);
        if (it != DialogueModelDic.end() && it->second->IsAvaliable()) {
            CurrnetDialogueModel = it->second;
            return;
        }
    }
    // Cleared first, so that -1 and null remain if the search finds nothing. Otherwise the first
    // available dialogue in row order wins: with the second and third available, the second is
    // taken.
    Archive->CurrentDialogueId = -1;
    CurrnetDialogueModel = nullptr;
    for (auto &d : DialogueModels)
        if (d->IsAvaliable()) {
            CurrnetDialogueModel = d.get();
            Archive->CurrentDialogueId = d->Id;
            break;
        }
    _manager->CheckRedPoint();
}

void PhoneChatNpcModel::CheckRedpoint() {
    HasRedPoint = false;
    IsTaskWaitForComplete = false;
    const auto *d = CurrnetDialogueModel;
    if (!d)
        return;
    // Current content gives a dot whatever its kind. An unfinished task is flagged as well, so
    // that the manager can leave it out of the phone dot.
    if (const auto *c = d->CurrentContentData()) {
        HasRedPoint = true;
        IsTaskWaitForComplete = Is<PhoneChatContent_Task>(c) && !d->CanCurrentContentComplete();
        return;
    }
    // Without content, only a dialogue that has not started earns a dot.
    HasRedPoint = d->ProgressId() == 0;
}

// A locked NPC or one without a dialogue counts as waiting, so nothing is pushed for it.
bool PhoneChatNpcModel::CanCurrentContentBlock() const {
    if (Archive->IsUnlocked && CurrnetDialogueModel)
        return CurrnetDialogueModel->CanCurrentContentBlock();
    return true;
}

std::string PhoneChatNpcModel::GetCurrentShowText() const {
    if (CurrnetDialogueModel)
        return CurrnetDialogueModel->GetCurrentShortString();
    // With nothing left to play, the dialogue finished last is shown. After a load the list was
    // filled in row order, so back() is then the last finished one in the row.
    if (!DialogueModelsOver.empty())
        return DialogueModelsOver.back()->GetCurrentShortString();
    return {};
}

} // namespace AppLogic::PhoneChat
