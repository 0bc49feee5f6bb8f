#pragma once
// Events of features not built yet that the main page and the top bar follow. Each moves to its feature's
// folder when the feature lands; until then nothing publishes them outside tests.
#include "game/features/CardCollectionEvents.h"
#include "game/features/DoubleBuffEvents.h"
#include "game/features/WealthRankEvents.h"
#include "game/framework/events/Event.h"
#include "game/level/LevelEvents.h"
#include "game/liveops/LiveOpsEvents.h"
#include "game/liveops/ThreeDaySignInEvents.h"
#include "game/liveops/TurntableEvents.h"
#include "game/management/ManagementEvents.h"
#include "game/messages/GameHelpEvents.h"
#include "game/messages/GuideEvents.h"
#include "game/pet/PetEvents.h"
#include "game/phone/PhoneChatEvents.h"
#include "game/shop/BattlePassEvents.h"
#include "game/shop/ShopEvents.h"
#include "game/task/star/StarLevelEvents.h"
#include "game/tutorial/todolist/ToDoListTypes.h"
#include "game/tenant/TenantTypes.h"

namespace AppLogic {

using Nerith::Framework::IEvent;

struct HomeSysEnterEvent : IEvent {};
struct HomeSysExitEvent : IEvent {};
struct PetHasAnyPetIdleEvent : IEvent {};
struct PigBankOnGemFlyFinished : IEvent {};
// Asks the activity column for a layout pass.
struct MainPageActivityRefreshEvent : IEvent {};

} // namespace AppLogic
