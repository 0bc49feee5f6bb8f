#pragma once
// The speech bubble over an actor: a world element that shows a bubble row's text and icon, or a given
// text and icon, at a scale, following the actor; it keeps what it shows and whether it is closing.
#include "game/messages/ActorHandle.h"
#include "game/ui/framework/WorldUIElement.h"

#include <string>

namespace cfg::Hearthold {
class ActorTextBubbleInfo;
}

namespace AppLogic {

class ActorTextBubble : public Nerith::LightWeightUI::WorldUIElement {
public:
    ActorHandle Handle;
    const cfg::Hearthold::ActorTextBubbleInfo *Info = nullptr;
    std::string Text, EmojiPath; // the given text and icon, or the row's first entry
    float Scale = 1;
    bool Closing = false;

    void Init(ActorHandle handle, const cfg::Hearthold::ActorTextBubbleInfo &info, float scale);
    void Init(ActorHandle handle, const std::string &text, const std::string &emojiPath, float scale);
    void StartCloseAnimation() { Closing = true; }

    static void describe(engine::data::Describe<ActorTextBubble> &d);
};

void RegisterActorTextBubbleType();

} // namespace AppLogic
