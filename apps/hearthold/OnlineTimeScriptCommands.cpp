#include "OnlineTimeScriptCommands.h"

#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/platform/AdEventManager.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

const char *StateName(AppLogic::OnlineTimeRewardState s) {
    switch (s) {
    case AppLogic::OnlineTimeRewardState::Locked: return "Locked";
    case AppLogic::OnlineTimeRewardState::Unlocked: return "Unlocked";
    case AppLogic::OnlineTimeRewardState::Claimed: return "Claimed";
    }
    return "?";
}

} // namespace

void registerOnlineTimeScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("online", [](ScriptRunner &r, const ScriptLine &line) {
        auto *app = NxGame::GameApp::App::Instance();
        auto *online = app ? app->OnlineTimeRewardManager() : nullptr;
        if (!online || !online->model)
            return ScriptAnswer::Failed("no online-time rewards");
        if (!online->isOnlineTimeRewardUnlocked())
            return ScriptAnswer::Refused("online-time rewards are locked");
        const auto &w = line.words;
        if (w.size() == 3 && w[1] == "claim") {
            const int id = std::atoi(w[2].c_str());
            auto &items = online->model->Items;
            if (id < 1 || id > static_cast<int>(items.size()))
                return ScriptAnswer::Failed("no ladder item " + w[2]);
            auto &item = items[static_cast<std::size_t>(id - 1)];
            const auto before = item.State;
            if (!online->TryClaimReard(item))
                return ScriptAnswer::Refused(StateName(before));
            return ScriptAnswer::Done("online claim " + w[2] + ": ok");
        }
        if (w.size() == 2 && w[1] == "drop") {
            if (!online->TryClaimLuckyDropReward())
                return ScriptAnswer::Refused("online drop: no drop to open");
            auto *ads = app->AdEventManager();
            if (!ads)
                return ScriptAnswer::Refused("no ad points in this scene");
            auto paid = std::make_shared<bool>(false);
            AppLogic::AdEventErrorCode error{};
            if (!ads->TryCallAdEvent(cfg::Hearthold::AdEventId::OnlineTimeLuckyDrop,
                                     [online, paid](const void *) {
                                         online->GiveLuckyDropReward();
                                         *paid = true;
                                     },
                                     error))
                return ScriptAnswer::Refused("online drop: no video ready");
            for (int i = 0; i < 600 && !*paid; ++i)
                if (!r.frame())
                    return ScriptAnswer::Failed("the run ended before the reward");
            return *paid ? ScriptAnswer::Done("online drop: opened " + std::to_string(online->model->ClaimedRewardDropCount))
                         : ScriptAnswer::Refused("online drop: the video closed without its reward");
        }
        if (w.size() == 2 && w[1] == "bank") {
            if (online->model->IsPurchasePet)
                return ScriptAnswer::Refused("online bank: bought today");
            if (!online->isPetBankUnlocked())
                return ScriptAnswer::Refused("online bank: locked");
            online->PurchasePetBank();
            for (int i = 0; i < 10 && !online->model->IsPurchasePet; ++i)
                if (!r.frame())
                    break;
            return online->model->IsPurchasePet ? ScriptAnswer::Done("online bank: bought")
                                                : ScriptAnswer::Done("online bank: purchase started");
        }
        return ScriptAnswer::Failed("online claim N | online drop | online bank");
    });
}
