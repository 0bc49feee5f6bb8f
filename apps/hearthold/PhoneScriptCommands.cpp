/*
 * Plays the phone's conversations from script lines. The chat manager holds one NPC as its
 * updating model: "open" sets it, "close" clears the way out of it, and the other actions work on
 * that NPC's current dialogue content. When the conversation page is open on the same NPC, a
 * command calls the page's or card's button handlers; otherwise it goes to the manager directly.
 * Each action first checks that the current content is of the right kind and not yet complete
 * where that matters, and the answers for open, send and choose tell where the dialogue stands
 * afterwards.
 */
#include "PhoneScriptCommands.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/pages/PhoneChatPages.h"
#include "game/ui/framework/UIManager.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"

#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
namespace Chat = AppLogic::PhoneChat;

// Currency wins over an item when a reward has both, and an item is not named. A null reward is
// allowed and reads "nothing".
std::string rewardText(const cfg::Hearthold::CommonRewardInfo *r) {
    if (!r)
        return "nothing";
    if (r->GameCurrencyReward)
        return std::string(cfg::Hearthold::EnumName(r->GameCurrencyReward->Type)) + " " +
               std::to_string(r->GameCurrencyReward->Num);
    return r->GameItemReward ? "an item" : "nothing";
}

// Gives the progress id and the kind of the current content. It reads the model at the time of the
// call, so calling it after an action shows the new position.
std::string where(const Chat::PhoneChatNpcModel &npc) {
    const auto *d = npc.CurrnetDialogueModel;
    if (!d)
        return "no dialogue";
    return std::to_string(d->ProgressId()) + " " + Chat::KindName(d->CurrentContentData());
}

// The conversation page while it shows the NPC being played: the lines press its buttons.
AppLogic::PhoneChatDetailPage *openConversation(const Chat::PhoneChatNpcModel *npc) {
    // Null is the normal answer when no page is up, and callers then use the manager. The model
    // comparison matters: a page open on another NPC must not receive presses meant for this one.
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    if (!npc || !ui || !ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::PhoneChatDetailPage))
        return nullptr;
    auto *page = dynamic_cast<AppLogic::PhoneChatDetailPage *>(ui->GetPage(Nerith::LightWeightUI::UIPageId::PhoneChatDetailPage));
    return page && page->Model() == npc ? page : nullptr;
}

// The card of the current content, newest first.
AppLogic::PhoneChatDetailCell *currentCard(AppLogic::PhoneChatDetailPage &page, const cfg::Hearthold::PhoneChatContentBase *c) {
    // Cards are matched by the address of their content row, and the backward search picks the
    // latest card if a row has been shown more than once.
    const auto &cells = page.Cells();
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if ((*it)->Content == c)
            return *it;
    return nullptr;
}

} // namespace

void registerPhoneScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("chat", [](ScriptRunner &, const ScriptLine &line) {
        auto *app = NxGame::GameApp::App::Instance();
        auto *chat = app ? app->PhoneChatManager() : nullptr;
        if (!chat)
            return ScriptAnswer::Failed("no phone chat");
        const auto &w = line.words;
        if (w.size() == 3 && w[1] == "open") {
            // A word that is not a whole number and an id with no NPC end in the same "no npc"
            // answer.
            const auto id = Nerith::Framework::WholeNumber(w[2]);
            auto *npc = id ? chat->FindNpc(*id) : nullptr;
            if (!npc)
                return ScriptAnswer::Failed("no npc " + w[2]);
            if (!npc->IsUnlocked())
                return ScriptAnswer::Refused("npc " + w[2] + " is locked");
            chat->DeletePhoneChatRedpoint();
            chat->SetUpdatingModel(npc);
            // The manager may decline the NPC, so the updating model is read back instead of
            // assuming that the call worked.
            if (chat->UpdatingModel() != npc)
                return ScriptAnswer::Refused("npc " + w[2] + " has nothing to say");
            return ScriptAnswer::Done("chat open " + w[2] + ": ok, at " + where(*npc));
        }
        if (w.size() == 2 && w[1] == "close") {
            // With the page up, its own close handler does the work. Without it, the updating is
            // stopped by hand and the red point checked again. Closing needs no open conversation,
            // which is why it is handled before the dialogue check below.
            if (auto *page = openConversation(chat->UpdatingModel())) {
                page->OnBtnClose();
                return ScriptAnswer::Done("chat close: ok");
            }
            chat->StopUpdating();
            chat->CheckRedPoint();
            return ScriptAnswer::Done("chat close: ok");
        }
        // The remaining actions need a current dialogue, so a missing NPC or dialogue is refused
        // here once for all of them, even for a misspelled action.
        auto *npc = chat->UpdatingModel();
        auto *d = npc ? npc->CurrnetDialogueModel : nullptr;
        if (!d)
            return ScriptAnswer::Refused("no conversation open");
        // Kept from before the action: claim uses it later to see whether the dialogue has moved
        // on to other content.
        const auto *c = d->CurrentContentData();
        auto *page = openConversation(npc);
        if (w.size() == 2 && w[1] == "skip") {
            if (page)
                page->OnSkip();
            else
                chat->TryPushContentNow();
            return ScriptAnswer::Done("chat skip: ok");
        }
        if (w.size() == 2 && w[1] == "send") {
            if (!Chat::Is<cfg::Hearthold::PhoneChatContent_PlayerText>(c) &&
                !Chat::Is<cfg::Hearthold::PhoneChatContent_PlayerEmoji>(c))
                return ScriptAnswer::Refused("nothing to send");
            // Text that was already sent may still be the current content, so the kind check alone
            // would let it be sent twice.
            if (d->IsCurrnetProgressComplete())
                return ScriptAnswer::Refused("already sent");
            if (page)
                page->OnSend();
            else
                chat->TrySetCurrnetProgressComplete(*d);
            return ScriptAnswer::Done("chat send: ok, now " + where(*npc));
        }
        if (w.size() == 3 && w[1] == "choose") {
            if (!Chat::Is<cfg::Hearthold::PhoneChatContent_PlayerOption>(c))
                return ScriptAnswer::Refused("nothing to choose");
            const auto option = Nerith::Framework::WholeNumber(w[2]);
            if (!option)
                return ScriptAnswer::Failed("not a whole number: " + w[2]);
            if (page) {
                const auto &ids = Chat::As<cfg::Hearthold::PhoneChatContent_PlayerOption>(c)->Options;
                // Turns the option id into the page's button number, 1 or 2, with 0 for no match.
                // With options 7 and 9, "chat choose 9" gives 2 and "chat choose 8" gives 0. The
                // size tests keep a short list from being read past its end.
                const int which = ids.size() > 0 && ids[0] == *option ? 1 : ids.size() > 1 && ids[1] == *option ? 2 : 0;
                if (which == 0 || d->IsCurrnetProgressComplete())
                    return ScriptAnswer::Refused("no option " + w[2]);
                // The three calls follow the page's steps: open the options, mark one, confirm it.
                page->OnOptions();
                page->OnOption(which);
                page->OnOptionSelect();
            } else if (!chat->TrySelectOption(*d, *option)) {
                return ScriptAnswer::Refused("no option " + w[2]);
            }
            return ScriptAnswer::Done("chat choose " + w[2] + ": ok, now " + where(*npc));
        }
        if (w.size() == 2 && w[1] == "claim") {
            // The reward is picked up before the claim, since the dialogue may have moved on by
            // the time the answer is written. Task and reward contents are the two kinds that
            // carry one.
            const cfg::Hearthold::CommonRewardInfo *reward = nullptr;
            if (const auto *task = Chat::As<cfg::Hearthold::PhoneChatContent_Task>(c))
                reward = task->Reward.get();
            else if (const auto *r = Chat::As<cfg::Hearthold::PhoneChatContent_Reward>(c))
                reward = r->Reward.get();
            else
                return ScriptAnswer::Refused("nothing to claim");
            if (d->IsCurrnetProgressComplete())
                return ScriptAnswer::Refused("already claimed");
            // Asked before pressing, so an unfinished task is refused without touching the card.
            if (!d->CanCurrentContentComplete())
                return ScriptAnswer::Refused("task not achieved");
            // The card's claim button; without the page the reward flies from the screen's middle.
            auto *card = page ? currentCard(*page, c) : nullptr;
            // A task card claims with its second main button and a reward card with its first.
            // With the page open but no card found for this content, the claim goes through the
            // manager as well.
            if (card && Chat::Is<cfg::Hearthold::PhoneChatContent_Task>(c))
                card->OnMainBtn2();
            else if (card)
                card->OnMainBtn();
            else
                chat->TrySetCurrnetProgressComplete(*d, app->UiRootCanvas ? &app->UiRootCanvas->transform() : nullptr);
            // The claim counts as done if the progress is complete or the current content has
            // changed. Both are needed: after a claim the dialogue may already stand on new
            // content whose own progress is not complete, and that is a success.
            if (!d->IsCurrnetProgressComplete() && d->CurrentContentData() == c)
                return ScriptAnswer::Refused("task not achieved");
            return ScriptAnswer::Done("chat claim: ok, " + rewardText(reward));
        }
        return ScriptAnswer::Failed("usage: chat open NPC | send | choose OPTION | claim | skip | close");
    });
}
