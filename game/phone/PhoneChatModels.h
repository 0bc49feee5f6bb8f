/*
 * Joins three layers for each chat partner: a config row (Info), a plain archive struct with the
 * player's progress, and a model that points at both. The inline getters read the archive on each
 * call, so a change to an archive field shows in the next answer without any refresh. An NPC model
 * owns its dialogue models and refers to them again by raw pointer as finished, current or looked
 * up by id. Archives and config rows are held by raw pointer too, so they must stay at the same
 * address for as long as the models are used.
 */
#pragma once
// The phone chat's runtime models: one per NPC row and per dialogue row, over the archives that hold the
// player's progress. The manager owns them; pages only read them.
#include "cfg/Fwd.h"
#include "game/config/bytes/List.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class PhoneChatNPCData;
class PhoneChatDialogueData;
class PhoneChatContentBase;
class PhoneChatOptionData;
class PhoneChatUnlockType;
} // namespace cfg::Hearthold
namespace Nerith::Framework::RecordHelper {
struct PhoneChatNPCRecord;
struct PhoneChatDialogueRecord;
} // namespace Nerith::Framework::RecordHelper

namespace AppLogic::PhoneChat {

class PhoneChatManager;
class PhoneChatNpcModel;

struct PhoneChatDialogueArchive {
    std::int32_t Id = 0;
    bool IsUnlocked = false;
    // 0: not started; the id of the content being played; -1: finished.
    std::int32_t ProgressId = 0;
    // Speaks of the content named by ProgressId. A content can be current and already complete at
    // once; the detail page then draws it as past, just like an older one.
    bool IsCurrnetProgressComplete = false;
    std::vector<std::int32_t> OptionSelectedIds;
    // A text's last shown line, or the cash a cash task has counted.
    std::int64_t CurrentProgressNum = 0;
    // The cash a cash task saw last; not saved.
    std::int64_t CurrentProgressNum2 = 0;

    static PhoneChatDialogueArchive FromRecord(const Nerith::Framework::RecordHelper::PhoneChatDialogueRecord &);
    Nerith::Framework::RecordHelper::PhoneChatDialogueRecord ToRecord() const;
};

struct PhoneChatNPCArchive {
    std::int32_t Id = 0;
    bool IsUnlocked = false;
    // Elements are held by value, so adding one may reallocate the vector and leave earlier
    // pointers or references to its elements dangling.
    std::vector<PhoneChatDialogueArchive> DialogueRecords;
    std::int32_t CurrentDialogueId = -1;

    static PhoneChatNPCArchive FromRecord(const Nerith::Framework::RecordHelper::PhoneChatNPCRecord &);
    Nerith::Framework::RecordHelper::PhoneChatNPCRecord ToRecord() const;
    PhoneChatDialogueArchive *FindDialogue(std::int32_t id);
};

class PhoneChatDialogueModel {
public:
    PhoneChatDialogueModel(PhoneChatManager &manager, PhoneChatNpcModel &npc, PhoneChatDialogueArchive &archive,
                           const cfg::Hearthold::PhoneChatDialogueData &info);

    std::int32_t Id = 0;
    // Null until set, while the inline getters below dereference it unchecked, so it must be
    // filled in before any of them is called.
    PhoneChatDialogueArchive *Archive = nullptr;
    const cfg::Hearthold::PhoneChatDialogueData *Info = nullptr;
    PhoneChatNpcModel *NpcModel = nullptr;
    std::map<std::int32_t, const cfg::Hearthold::PhoneChatContentBase *> PhoneChatContentDic;

    bool IsUnlocked() const { return Archive->IsUnlocked; }
    bool IsDialogueOver() const { return Archive->ProgressId == -1; }
    // A dialogue that is unlocked but not started (ProgressId 0) counts too; only -1 rules it out.
    bool IsAvaliable() const { return IsUnlocked() && !IsDialogueOver(); }
    std::int32_t ProgressId() const { return Archive->ProgressId; }
    bool IsCurrnetProgressComplete() const { return Archive->IsCurrnetProgressComplete; }
    // Looks up whatever ProgressId holds, including 0 and -1, which stand for no content being
    // played.
    const cfg::Hearthold::PhoneChatContentBase *CurrentContentData() const { return Content(Archive->ProgressId); }
    const cfg::Hearthold::PhoneChatContentBase *Content(std::int32_t id) const;
    bool IsCurrentContent(const cfg::Hearthold::PhoneChatContentBase &content) const;
    bool IsOptionSelected(std::int32_t optionId) const;
    const cfg::Hearthold::PhoneChatOptionData *GetOption(std::int32_t optionId) const;

    // True when it became unlocked now.
    bool CheckUnlock();
    bool CanCurrentContentBlock() const;
    bool CanCurrentContentComplete() const;
    bool IsCurrentDataCashClaimTask() const;
    void TryResetCashData();
    bool IsContentShow(const cfg::Hearthold::PhoneChatContentBase &content) const;
    std::string GetCurrentShortString() const;
    // The content id that would play after the current one, or 0.
    std::int32_t NextPlayableContentId() const;

private:
    PhoneChatManager *_manager;
};

class PhoneChatNpcModel {
public:
    PhoneChatNpcModel(PhoneChatManager &manager, PhoneChatNPCArchive &archive,
                      const cfg::Hearthold::PhoneChatNPCData &info);
    // Each dialogue model keeps a raw NpcModel pointer to its NPC, so a copied NPC could not take
    // them over correctly. Declaring these also suppresses the implicit move operations.
    PhoneChatNpcModel(const PhoneChatNpcModel &) = delete;
    PhoneChatNpcModel &operator=(const PhoneChatNpcModel &) = delete;

    std::int32_t Id = 0;
    PhoneChatNPCArchive *Archive = nullptr;
    const cfg::Hearthold::PhoneChatNPCData *Info = nullptr;
    bool HasRedPoint = false;
    bool IsTaskWaitForComplete = false;
    // The sole owner. Because of the unique_ptr the vector can grow without moving a model, which
    // keeps the raw pointers below valid; erasing an entry would leave them dangling.
    std::vector<std::unique_ptr<PhoneChatDialogueModel>> DialogueModels;
    // Drawn by the detail page in this order, above the current dialogue.
    std::vector<PhoneChatDialogueModel *> DialogueModelsOver;
    // May be null, so test it before use; the pages and the cash counter do.
    PhoneChatDialogueModel *CurrnetDialogueModel = nullptr;
    std::map<std::int32_t, PhoneChatDialogueModel *> DialogueModelDic;

    bool IsUnlocked() const { return Archive->IsUnlocked; }
    std::string IconPath() const;
    void CheckUnlock();
    void CheckRedpoint();
    bool CanCurrentContentBlock() const;
    void TryRefreshCurrentDialogue();
    std::string GetCurrentShowText() const;

private:
    PhoneChatManager *_manager;
};

} // namespace AppLogic::PhoneChat
