#pragma once
// Helpers the message files share.
#include "game/framework/audio/AudioManager.h"
#include "game/messages/MessageNeighbours.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace AppLogic {
namespace {

// A page sound: untagged, not looped, its source recycled when it ends.
inline void play(Nerith::Framework::Audio::AudioClipName clip) {
    Nerith::Framework::Audio::AudioManager::PlaySound(clip, std::nullopt, false, true);
}
inline IMessageUI *ui() { return MessageNeighbours::UI(); }
inline IPopupFeatures *features() { return MessageNeighbours::Features(); }
inline void setText(engine::Text *t, const std::string &text) {
    if (t) t->text = text;
}

} // namespace
} // namespace AppLogic
