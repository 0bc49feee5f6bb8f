#pragma once
// A screen of the game: one instance per page id, made on its first open and reused for every later one.
#include "game/framework/audio/AudioClipName.h"
#include "game/ui/framework/UIObject.h"
#include "game/ui/framework/UIPageId.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
}
namespace NxGame::GameApp {
enum class UIStateId : int;
}

namespace Nerith::LightWeightUI {

enum class UIPageTag { MainPage = 0 };

class UIPage : public UIObject {
public:
    std::vector<Nerith::Framework::Audio::AudioClipName> VFXPlayedWhenOpen;
    bool IsPlayCloseSound = false;
    std::string LayerName;
    std::vector<UIPageTag> PageTags;
    NxGame::GameApp::UIStateId FromState{};
    bool IsModal = false;
    UIPageId ID{};

    void OnOpenBefore() override;
    void OnCloseBefore() override;
    // Called once by the page source, right after the instance is made.
    virtual void InitPage(UIPageId id) { ID = id; }
    // True passes the back key to the page below; false ends the walk.
    virtual bool OnMobileNativeBackEvent() = 0;

    // The page's own canvas group (every page template carries one); null when missing.
    engine::CanvasGroup* CanvasGroup();
    bool HasTag(UIPageTag tag) const;
    static std::vector<std::string> GetLayerEnumerable();

    static void describe(engine::data::Describe<UIPage>& d);

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

} // namespace Nerith::LightWeightUI
