#pragma once
// The Boot game state: finds the boot scene's objects, binds the loading bar to the launch steps and runs
// the launch sequence. A step that throws, or a wait that runs past its bound, ends the launch with an error
// in the log and a message on the launch page; nothing retries by itself.
#include "game/app/shell/AppLaunchPage.h"

#include "engine/async/Task.h"
#include "engine/fsm/Fsm.h"
#include "engine/object/Object.h"

#include <string>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace AppLogic {
struct ErrorResp;
}

namespace NxGame::GameApp {

class GameBootState final : public engine::FsmState {
public:
    // How long any one wait of the launch may take, in seconds of real time.
    static constexpr double kWaitBoundSeconds = 300;
    static constexpr const char *kPublisherName = "Tavi";

    ~GameBootState() override;

    void onEnter() override;
    void onExit() override;

    void OnLogInSuccess();
    void OnLoginFailure(const AppLogic::ErrorResp &error);
    void UpdateProgress();

    AppLaunchPage *LaunchPage() const { return _refAppLaunchPage.get(); }
    // The launch's end: finished, or stopped by a failure (its text; empty while running or after success).
    bool IsLaunchFinished() const { return finished_; }
    const std::string &LaunchError() const { return error_; }
    // The player has something to answer: the login pop-up, or a page of the launch other than the launch
    // page itself (the cloud choice, a message dialog).
    static bool IsWaitingForPlayer();

private:
    engine::Task<void> AsyncAppLaunch();
    engine::Task<void> RunLaunch();
    // Waits until pred holds; throws once the bound has passed. The bound stands still while the player has
    // something to answer (see IsWaitingForPlayer) and, for a step that is the player's from end to end
    // (the consent step: its SDK adapter bounds an SDK that never answers), throughout. Takes a named predicate
    // or one with nothing to destroy (engine/async/AwaitSafe.h).
    template <engine::NamedOrTriviallyDestructible F>
    engine::Task<void> WaitBounded(F &&pred, std::string what, bool playersStep = false) {
        return waitBounded(std::function<bool()>(std::forward<F>(pred)), std::move(what), playersStep);
    }
    engine::Task<void> waitBounded(std::function<bool()> pred, std::string what, bool playersStep);

    engine::Ref<engine::GameObject> _appLaunchRoot;
    engine::Ref<engine::GameObject> _entrySceneUI;
    engine::Ref<engine::Image> _entrySceneUIBg;
    engine::Ref<AppLaunchPage> _refAppLaunchPage;
    int stepListener_ = 0;
    bool finished_ = false;
    std::string error_;
    engine::Task<void> launch_;
};

} // namespace NxGame::GameApp
