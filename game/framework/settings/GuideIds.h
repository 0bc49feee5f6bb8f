#pragma once
// The guide ids the code asks about (running, completed, queued). The content check reads this list too, so
// every id here must be a guide of the sample's catalogue; a new ask goes here, not into a literal.
#include <array>
#include <string_view>

namespace Nerith::Framework::GuideIds {

inline constexpr const char *CoreGameplay = "初次进入游戏";
inline constexpr const char *BuildRoom = "建造房间";
inline constexpr const char *DevZoneTrouble = "电力故障";
inline constexpr const char *Garbage = "垃圾清理";
inline constexpr const char *EntryNewLevel = "进入新关卡";
inline constexpr const char *BackToOldLevel = "回到旧关卡";
inline constexpr const char *NewLevelUnlockTip = "新关卡解锁提示";
inline constexpr const char *EntryLevel3 = "初次进入关卡3";
inline constexpr const char *TenantDemand = "租客需求";
inline constexpr const char *BattlePass = "通行证";
inline constexpr const char *ExtraCash = "大额现金";
inline constexpr const char *ExtraExp = "大额经验";
inline constexpr const char *CardAlbum = "卡牌收集册";
inline constexpr const char *ClerkRoom = "文员室建造";
inline constexpr const char *PetSick = "宠物生病";
inline constexpr const char *NoPetProtest = "缺少宠物而抗议";
inline constexpr const char *Pet = "宠物引导";
inline constexpr const char *Home = "家园系统";

inline constexpr std::array<std::string_view, 18> AskedByCode = {
    CoreGameplay,      BuildRoom,   DevZoneTrouble, Garbage,      EntryNewLevel, BackToOldLevel,
    NewLevelUnlockTip, EntryLevel3, TenantDemand,   BattlePass,   ExtraCash,     ExtraExp,
    CardAlbum,         ClerkRoom,   PetSick,        NoPetProtest, Pet,           Home};

} // namespace Nerith::Framework::GuideIds
