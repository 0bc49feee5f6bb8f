#include "PhoneScriptCommands.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"

#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
namespace Chat = AppLogic::PhoneChat;

std::string rewardText(const cfg::Hearthold::CommonRewardInfo *r) {
    if (!r)
        return "nothing";
    if (r->GameCurrencyReward)
        return std::string(cfg::Hearthold::EnumName(r->GameCurrencyReward->Type)) + " " +
               std::to_string(r->GameCurrencyReward->Num);
    return r->GameItemReward ? "an item" : "nothing";
}

std::string where(const Chat::PhoneChatNpcModel &npc) {
    const auto *d = npc.CurrnetDialogueModel;
    if (!d)
        return "no dialogue";
    return std::to_string(d->ProgressId()) + " " + Chat::KindName(d->CurrentContentData());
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
            const auto id = Nerith::Framework::WholeNumber(w[2]);
            auto *npc = id ? chat->FindNpc(*id) : nullptr;
            if (!npc)
                return ScriptAnswer::Failed("no npc " + w[2]);
            if (!npc->IsUnlocked())
                return ScriptAnswer::Refused("npc " + w[2] + " is locked");
            chat->DeletePhoneChatRedpoint();
            chat->SetUpdatingModel(npc);
            if (chat->UpdatingModel() != npc)
                return ScriptAnswer::Refused("npc " + w[2] + " has nothing to say");
            return ScriptAnswer::Done("chat open " + w[2] + ": ok, at " + where(*npc));
        }
        if (w.size() == 2 && w[1] == "close") {
            chat->StopUpdating();
            chat->CheckRedPoint();
            return ScriptAnswer::Done("chat close: ok");
        }
        auto *npc = chat->UpdatingModel();
        auto *d = npc ? npc->CurrnetDialogueModel : nullptr;
        if (!d)
            return ScriptAnswer::Refused("no conversation open");
        const auto *c = d->CurrentContentData();
        if (w.size() == 2 && w[1] == "skip") {
            chat->TryPushContentNow();
            return ScriptAnswer::Done("chat skip: ok");
        }
        if (w.size() == 2 && w[1] == "send") {
            if (!Chat::Is<cfg::Hearthold::PhoneChatContent_PlayerText>(c) &&
                !Chat::Is<cfg::Hearthold::PhoneChatContent_PlayerEmoji>(c))
                return ScriptAnswer::Refused("nothing to send");
            if (!chat->TrySetCurrnetProgressComplete(*d))
                return ScriptAnswer::Refused("already sent");
            return ScriptAnswer::Done("chat send: ok, now " + where(*npc));
        }
        if (w.size() == 3 && w[1] == "choose") {
            if (!Chat::Is<cfg::Hearthold::PhoneChatContent_PlayerOption>(c))
                return ScriptAnswer::Refused("nothing to choose");
            const auto option = Nerith::Framework::WholeNumber(w[2]);
            if (!option)
                return ScriptAnswer::Failed("not a whole number: " + w[2]);
            if (!chat->TrySelectOption(*d, *option))
                return ScriptAnswer::Refused("no option " + w[2]);
            return ScriptAnswer::Done("chat choose " + w[2] + ": ok, now " + where(*npc));
        }
        if (w.size() == 2 && w[1] == "claim") {
            const cfg::Hearthold::CommonRewardInfo *reward = nullptr;
            if (const auto *task = Chat::As<cfg::Hearthold::PhoneChatContent_Task>(c))
                reward = task->Reward.get();
            else if (const auto *r = Chat::As<cfg::Hearthold::PhoneChatContent_Reward>(c))
                reward = r->Reward.get();
            else
                return ScriptAnswer::Refused("nothing to claim");
            // The card sits in the middle of the screen: the reward flies from there.
            engine::Transform *from = app->UiRootCanvas ? &app->UiRootCanvas->transform() : nullptr;
            if (!chat->TrySetCurrnetProgressComplete(*d, from))
                return ScriptAnswer::Refused(d->IsCurrnetProgressComplete() ? "already claimed" : "task not achieved");
            return ScriptAnswer::Done("chat claim: ok, " + rewardText(reward));
        }
        return ScriptAnswer::Failed("usage: chat open NPC | send | choose OPTION | claim | skip | close");
    });
}
