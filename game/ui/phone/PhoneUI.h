#pragma once
// The frame every phone page wears: Close, Home and Back, the clock, and the page's zoom out of its app icon.
// One list of the open phone-app pages, shared by every frame, lets Home and Close shut them all at once.
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/ui/framework/UIPageId.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace AppLogic {

// What the frame needs of the game: closing pages, sounds, the sim clock and the home screen's buttons.
// The defaults close nothing, play nothing and read 08:00 with no home screen open.
class PhoneFrameServices {
public:
    virtual ~PhoneFrameServices() = default;
    virtual void ClosePage(Nerith::LightWeightUI::UIPageId /*page*/, bool /*needAnim*/, const std::string & /*aniName*/) {}
    virtual void PlaySound(Nerith::Framework::Audio::AudioClipName) {}
    virtual int SimTimeHour() const { return 8; }
    virtual int SimTimeMinute() const { return 0; }
    // The home screen's app button i, or button 0 when i is past the buttons; null with no home screen open.
    virtual engine::Transform *GetMainButtonTransform(int /*index*/) { return nullptr; }
};

class PhoneUI : public engine::Behaviour {
public:
    engine::Ref<engine::Button> PhoneCloseBtn, PhoneCloseBtn2, PhoneHomeBtn, PhoneBackBtn;
    engine::Ref<engine::Text> TimeCountText;
    engine::Ref<engine::Image> PhoneBGImage;
    engine::Ref<engine::RectTransform> AnimationRootRect, IcomImageRect, WhiteImageRect;
    // This app's button on the home screen; negative when the page does not open from an icon.
    int PhoneBtnIndex = -1;

    // Called by the page when it is made: its back action (may be empty) and its id.
    void Init(std::function<void()> closeAction, Nerith::LightWeightUI::UIPageId pageId);
    void SetHomeBtnEnable(bool enable);
    // Close, from code: shuts every phone-app page and the home screen.
    void PhoneClose() { OnClose(); }
    void OnBack();
    void OnHome();
    void OnClose();
    Nerith::LightWeightUI::UIPageId PageId() const { return _currentPage; }

    // The open phone-app pages, oldest first; each page at most once.
    static const std::vector<Nerith::LightWeightUI::UIPageId> &PhonePagesOpened() { return _phonePagesOpened; }
    // Installing new services starts a new run: the list starts empty. Null puts back the defaults.
    static void SetServices(PhoneFrameServices *services);
    static PhoneFrameServices &Services();
    // "phone apps: TenantHoodBookNewPage" (oldest first) or "phone apps: none".
    static std::string StatusLine();

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(engine::data::Describe<PhoneUI> &d);

private:
    void OnShown();
    void Zoom();
    static void Forget(Nerith::LightWeightUI::UIPageId page);
    static void CloseAll(const char *newestAnimation);

    static std::vector<Nerith::LightWeightUI::UIPageId> _phonePagesOpened;
    std::function<void()> _closeAction;
    Nerith::LightWeightUI::UIPageId _currentPage{};
    engine::Ref<engine::Image> _homeBtnImage;
    engine::Color _homeBtnColor = engine::Color::white();
    bool _initialised = false, _bound = false, _shown = false;
    int _shownMinute = -1;
};

} // namespace AppLogic
