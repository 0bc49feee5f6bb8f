#pragma once
// Opening and closing a page through the UI state machine, which lives in the composition root: a page
// opened there records the UI state it came from, and its close goes back to it. Until the root installs
// itself, callers open and close the page directly.
namespace NxGame::GameApp {

class IPageStates {
public:
    virtual ~IPageStates() = default;
    // UIStateMachine.OpenPage, animated.
    virtual void OpenPage(int pageId) = 0;
    // UIStateMachine.OpenPage without the opening animation.
    virtual void OpenPageWithoutAnim(int pageId) { OpenPage(pageId); }
    // UIStateMachine.ClosePage by page id.
    virtual void ClosePage(int pageId, bool needAnim) = 0;
};

// The one installed, or nullptr.
IPageStates *PageStates();
// Not owned; nullptr uninstalls.
void SetPageStates(IPageStates *states);

} // namespace NxGame::GameApp
