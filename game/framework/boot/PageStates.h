#pragma once
// Closing a page through the UI state machine, which lives in the composition root: the UI goes back to
// the state the page was opened from. Until the root installs itself, callers close the page directly.
namespace NxGame::GameApp {

class IPageStates {
public:
    virtual ~IPageStates() = default;
    // UIStateMachine.ClosePage by page id.
    virtual void ClosePage(int pageId, bool needAnim) = 0;
};

// The one installed, or nullptr.
IPageStates *PageStates();
// Not owned; nullptr uninstalls.
void SetPageStates(IPageStates *states);

} // namespace NxGame::GameApp
