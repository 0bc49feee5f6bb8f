#pragma once
// What the phone chat tells the pages and the HUD on the global bus.
#include "game/framework/events/Event.h"

namespace cfg::Hearthold {
class PhoneChatContentBase;
}

namespace AppLogic::PhoneChat {

class PhoneChatDialogueModel;

struct PhoneChatSystemUnlockEvent : Nerith::Framework::IEvent {};
// A content, or a text's next line, became current.
struct PhoneChatPushEvent : Nerith::Framework::IEvent {
    PhoneChatDialogueModel *Dialogue = nullptr;
    const cfg::Hearthold::PhoneChatContentBase *Content = nullptr;
};
struct PhoneChatCurrnetProgressCompleteEvent : Nerith::Framework::IEvent {
    PhoneChatDialogueModel *Dialogue = nullptr;
    const cfg::Hearthold::PhoneChatContentBase *Content = nullptr;
};
// A dialogue finished and its NPC has another to play.
struct PhoneChatDialogueOverEvent : Nerith::Framework::IEvent {};
struct PhoneChatHasRedPointChangedEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic::PhoneChat

namespace AppLogic {
// The main page's phone button: its share of the red dot changed.
struct MainPagePhoneChatHasRedPointChangedEvent : Nerith::Framework::IEvent {};
} // namespace AppLogic
