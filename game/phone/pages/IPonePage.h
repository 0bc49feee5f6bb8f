#pragma once
// The phone's home screen (203): a clock and up to six app entries with their red dots; app pages grow out
// of its app buttons. IPoneSystemEntry is the main page's phone button that opens it.
#include "game/framework/events/Event.h"
#include "game/phone/pages/PhonePageServices.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class PhoneUI;

class IPonePage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr const char *CardCollectionRedDotPath = "Root.Main.PhoneEntry.CardCollection";

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    // The back key closes the home screen and goes no further.
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // App button i, or button 0 when i is past the buttons; none without buttons.
    engine::Transform *GetMainButtonTransform(int index) const;
    void OnEntryClicked(PhoneAppEntry entry);
    // Every entry's visibility and dot, then the row groups.
    void RefreshEntries();
    void RefreshEntry(PhoneAppEntry entry);
    void RefreshRowGroups();

    engine::Button *EntryButton(PhoneAppEntry entry);
    engine::GameObject *EntryRedPoint(PhoneAppEntry entry);
    engine::Text *ClockText();
    engine::Button *CloseButton();

    engine::Ref<PhoneUI> PhoneUIRef;
    std::vector<engine::Ref<engine::Transform>> PhoneMainButtons;
    engine::Ref<engine::GameObject> PhoneChatEntryRedPoint;
    std::vector<engine::Ref<engine::Transform>> _verticalGroups;

    static void describe(engine::data::Describe<IPonePage> &d);

private:
    void Subscribe();
    void Unsubscribe();
    void ShowClock();

    engine::Ref<engine::Button> m_btnClose;
    engine::Ref<engine::Text> m_txtTimeCount;
    engine::Ref<engine::Button> entries_[6];
    engine::Ref<engine::GameObject> dots_[6];
    std::vector<Nerith::Framework::ScopedSubscription> tokens_;
    std::function<void()> stopWatching_;
    Hearthold::RedDotNode::Callback cardDotCallback_;
    bool cardDotWatched_ = false;
    int shownMinute_ = -1;
};

// The main page's phone button.
class IPoneSystemEntry final : public engine::Behaviour {
public:
    void awake() override;
    void OnClick();
    static void describe(engine::data::Describe<IPoneSystemEntry> &d);
};

void RegisterPhonePageTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
