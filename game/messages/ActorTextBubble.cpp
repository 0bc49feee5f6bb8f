#include "game/messages/ActorTextBubble.h"

#include "cfg/rows/ActorTextBubbleInfo.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace AppLogic {

void ActorTextBubble::Init(ActorHandle handle, const cfg::Hearthold::ActorTextBubbleInfo &info, float scale) {
    Handle = handle;
    Info = &info;
    Text = EmojiPath = {};
    if (!info.TextList.empty() && info.TextList.front()) {
        Text = info.TextList.front()->Idt;
        EmojiPath = info.TextList.front()->Image;
    }
    Scale = scale;
    Closing = false;
    transform().setLocalScale({scale, scale, scale});
}

void ActorTextBubble::Init(ActorHandle handle, const std::string &text, const std::string &emojiPath, float scale) {
    Handle = handle;
    Info = nullptr;
    Text = text;
    EmojiPath = emojiPath;
    Scale = scale;
    Closing = false;
    transform().setLocalScale({scale, scale, scale});
}

void ActorTextBubble::describe(engine::data::Describe<ActorTextBubble> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>();
}

void RegisterActorTextBubbleType() {
    auto &r = engine::data::TypeRegistry::instance();
    if (!r.find("ActorTextBubble")) r.add<ActorTextBubble>("ActorTextBubble");
}

} // namespace AppLogic

// Every binary that links the messages keeps this file, so the bubble template finds its type.
extern "C" void hh_game_messages_bubble_register() { AppLogic::RegisterActorTextBubbleType(); }

namespace {
const bool s_types = (hh_game_messages_bubble_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "actor bubble types",
                                         &hh_game_messages_bubble_register);
} // namespace
