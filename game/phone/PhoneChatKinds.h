#pragma once
// The nine content kinds of a chat dialogue, told apart by their row type.
#include "cfg/rows/PhoneChatContentBase.h"
#include "cfg/rows/PhoneChatContent_Emoji.h"
#include "cfg/rows/PhoneChatContent_Image.h"
#include "cfg/rows/PhoneChatContent_PlayerEmoji.h"
#include "cfg/rows/PhoneChatContent_PlayerOption.h"
#include "cfg/rows/PhoneChatContent_PlayerText.h"
#include "cfg/rows/PhoneChatContent_Reward.h"
#include "cfg/rows/PhoneChatContent_SystemText.h"
#include "cfg/rows/PhoneChatContent_Task.h"
#include "cfg/rows/PhoneChatContent_Text.h"

#include <string>

namespace AppLogic::PhoneChat {

template <class T> const T *As(const cfg::Hearthold::PhoneChatContentBase *c) {
    return c && c->GetTypeId() == T::kTypeId ? static_cast<const T *>(c) : nullptr;
}
template <class T> bool Is(const cfg::Hearthold::PhoneChatContentBase *c) { return As<T>(c) != nullptr; }

// "Text", "PlayerOption", ...: the kind's name without its prefix.
std::string KindName(const cfg::Hearthold::PhoneChatContentBase *c);

} // namespace AppLogic::PhoneChat
