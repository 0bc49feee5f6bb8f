/*
 * Adds the script command ad, which plays a rewarded video by ad point name and reports whether
 * its reward arrived. The name becomes an id and is turned back into text to prove that it exists.
 * The request goes to the ad manager with a callback that sets a flag, and the command runs frames
 * until that flag is set or its frame limit is reached.
 */
#include "AdScriptCommands.h"

#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/platform/AdEventManager.h"

#include <cctype>
#include <memory>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
bool sameIgnoringCase(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

void registerAdScriptCommands(ScriptRunner &runner) {
    // ad ID: asks for the ad point's video and waits up to 10 s for its reward.
    runner.registerScriptCommand("ad", [](ScriptRunner &r, const ScriptLine &line) {
        using AppLogic::AdEventManager;
        if (line.words.size() != 2)
            return ScriptAnswer::Failed("ad needs one ad point, such as ad ExtraCash");
        const auto id = AdEventManager::GetSid(line.words[1]);
        // The round trip is the existence test: the id is accepted only if its own name equals the
        // typed one apart from case.
        if (!sameIgnoringCase(AdEventManager::GetVid(id), line.words[1]))
            return ScriptAnswer::Failed("no ad point " + line.words[1]);
        auto *app = NxGame::GameApp::App::Instance();
        auto *ads = app ? app->AdEventManager() : nullptr;
        if (!ads)
            return ScriptAnswer::Refused("no ad points in this scene");
        // The flag is shared with the callback, which holds its own reference. If the wait ends
        // first and the callback runs later, it still writes to live memory.
        auto paid = std::make_shared<bool>(false);
        AppLogic::AdEventErrorCode error{};
        if (!ads->TryCallAdEvent(id, [paid](const void *) { *paid = true; }, error))
            return ScriptAnswer::Refused(error == AppLogic::AdEventErrorCode::SDKNotReady ? "no video ready"
                                                                                           : "no such ad point");
        // The flag is tested before each frame, so a reward given during the request itself costs
        // no frame.
        for (int i = 0; i < 600 && !*paid; ++i)
            if (!r.frame())
                return ScriptAnswer::Failed("the run ended before the reward");
        return *paid ? ScriptAnswer::Done(AdEventManager::GetVid(id) + " rewarded")
                     : ScriptAnswer::Refused("the video closed without its reward");
    });
}
