/*
 * Converts reward items between graph JSON and the table classes. The $type string picks the class
 * through withKind, and a fields overload for that class then visits its members. The same
 * overload serves both directions: with a FieldReader it fills the item, with a FieldWriter it
 * fills the JSON, so keys cannot drift apart between the two. Adding a kind takes an entry in
 * HH_REWARD_ITEM_KINDS and a fields overload here.
 */
#include "game/tutorial/nodes/GraphGameItem.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemAssistant.h"
#include "cfg/rows/GameItemBattlePass.h"
#include "cfg/rows/GameItemBuildQueueExpand.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemGrowthFund.h"
#include "cfg/rows/GameItemHomeCar.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemMonthSignIn.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemNovicePetThreeDaySignIn.h"
#include "cfg/rows/GameItemNoviceThreeDaySignIn.h"
#include "cfg/rows/GameItemOnlineTimePetBank.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "cfg/rows/GameItemSevenDaySignIn.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "game/account/GameItemUtility.h"

#include "engine/data/Json.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine::data {

namespace {

using namespace cfg::Hearthold;

// Reads or writes one field of a kind; absent fields keep their defaults.
struct FieldReader {
    const Json& j;
    ReadContext& ctx;
    template <class F> void operator()(const char* name, F& field) {
        auto it = j.find(name);
        // An explicit null counts as absent, so the default stays and no warning is given.
        if (it == j.end() || it->is_null()) return;
        if constexpr (std::is_enum_v<F>) {
            // An integer is taken as it is, even when no constant has that value. This also reads
            // back what FieldWriter puts out for a constant without a name.
            if (it->is_number_integer()) {
                field = static_cast<F>(it->get<std::int64_t>());
                return;
            }
            const std::string text = it->is_string() ? it->get<std::string>() : std::string();
            // Enum names are found by trying the values 0 to 63 in turn, so a name can be read
            // only for constants in that range. A value that is neither integer nor string leaves
            // the text empty and ends in the warning, with the field unchanged.
            for (int v = 0; v < 64; ++v)
                if (const char* n = EnumName(static_cast<F>(v)); n && text == n) {
                    field = static_cast<F>(v);
                    return;
                }
            ctx.warn(std::string("game item field ") + name + ": no constant " + it->dump());
        } else if (it->is_number() || it->is_boolean()) {
            field = it->get<F>();
        } else {
            ctx.warn(std::string("game item field ") + name + ": not a number " + it->dump());
        }
    }
};

struct FieldWriter {
    Json& out;
    template <class F> void operator()(const char* name, const F& field) {
        if constexpr (std::is_enum_v<F>) {
            // A name is preferred, for readable files. A value of 70 with no name goes out as the
            // number 70, which the reader accepts.
            const char* n = EnumName(field);
            if (n) out[name] = n;
            else out[name] = static_cast<std::int64_t>(field);
        } else {
            out[name] = field;
        }
    }
};

// Kinds with an empty overload carry nothing but their $type. The overload still has to exist,
// because the callbacks given to withKind are compiled for every kind in the list.
template <class IO> void fields(IO&, GameItemNoAd&) {}
template <class IO> void fields(IO&, GameItemSevenDaySignIn&) {}
template <class IO> void fields(IO&, GameItemNoviceThreeDaySignIn&) {}
template <class IO> void fields(IO&, GameItemNovicePetThreeDaySignIn&) {}
template <class IO> void fields(IO&, GameItemOnlineTimePetBank&) {}
template <class IO> void fields(IO& io, GameItemTenant& k) { io("TenantId", k.TenantId); }
template <class IO> void fields(IO& io, GameItemPet& k) { io("PetId", k.PetId); }
template <class IO> void fields(IO& io, GameItemDynamicCash& k) { io("RewardMinutes", k.RewardMinutes); }
template <class IO> void fields(IO& io, GameItemTenantExp& k) { io("RewardMinutes", k.RewardMinutes); }
template <class IO> void fields(IO& io, GameItemAssistant& k) { io("AssistantId", k.AssistantId); }
template <class IO> void fields(IO& io, GameItemBattlePass& k) {
    io("BattlePassType", k.BattlePassType);
    io("SimLevelId", k.SimLevelId);
}
template <class IO> void fields(IO& io, GameItemGrowthFund& k) { io("GrowthFundGradeId", k.GrowthFundGradeId); }
// Either key may be left out: {"$type": "GameItemLuckDrop", "Count": 3} sets Count to 3 and keeps
// the default LuckDropType.
template <class IO> void fields(IO& io, GameItemLuckDrop& k) {
    io("LuckDropType", k.LuckDropType);
    io("Count", k.Count);
}
template <class IO> void fields(IO& io, GameItemMonthSignIn& k) { io("ID", k.ID); }
template <class IO> void fields(IO& io, GameItemPeripheryBuild& k) { io("ID", k.ID); }
template <class IO> void fields(IO& io, GameItemApartmentStarUpgrade& k) { io("LevelID", k.LevelID); }
template <class IO> void fields(IO& io, GameItemPetGacha& k) { io("PetGachaType", k.PetGachaType); }
template <class IO> void fields(IO& io, GameItemApartmentStarDailyRewardUpgrade& k) { io("LevelID", k.LevelID); }
template <class IO> void fields(IO& io, GameItemHomeCar& k) { io("CarId", k.CarId); }
template <class IO> void fields(IO& io, GameItemBuildQueueExpand& k) { io("ExpandAmount", k.ExpandAmount); }

// Calls fn with a default item of the kind named `name` (or of the item's own kind when `item` is given) and
// that kind's name; false when it is none of the reward item kinds.
template <class Fn> bool withKind(std::string_view name, const GameItem* item, Fn&& fn) {
// Expands to one test per kind, and the first match returns. By item, the dynamic_cast also
// accepts classes derived from K, so a derived kind would have to stand before its base in the
// list. By name, the text must equal the class name exactly.
#define HH_KIND(K)                                                                                                 \
    if (item ? dynamic_cast<const K*>(item) != nullptr : name == #K) {                                            \
        fn(std::make_shared<K>(), #K);                                                                             \
        return true;                                                                                               \
    }
    HH_REWARD_ITEM_KINDS(HH_KIND)
#undef HH_KIND
    return false;
}

} // namespace

void Codec<std::shared_ptr<GameItem>>::read(const Json& j, std::shared_ptr<GameItem>& v, ReadContext& ctx) {
    // Cleared first, so each early return or unknown kind leaves no item rather than the old one.
    v.reset();
    if (!j.is_object()) {
        // Null is the normal way to write "no item" and passes silently; other non-objects get a
        // warning.
        if (!j.is_null()) ctx.warn("a game item is an object with a $type");
        return;
    }
    auto type = j.find("$type");
    // A missing or non-string $type becomes an empty name, which matches no kind and ends in the
    // warning below.
    const std::string name = type != j.end() && type->is_string() ? type->get<std::string>() : std::string();
    const bool known = withKind(name, nullptr, [&](auto item, const char*) {
        FieldReader reader{j, ctx};
        fields(reader, *item);
        // Handed over only after its fields are read. A bad field only warns, so the item is still
        // delivered with that field at its default.
        v = std::move(item);
    });
    if (!known) ctx.warn("no game item kind \"" + name + "\"");
}

void Codec<std::shared_ptr<GameItem>>::write(const std::shared_ptr<GameItem>& v, Json& out, WriteContext&) {
    // Besides writing null for no item, this keeps a null pointer from withKind, which would take
    // it as a request to match by name.
    if (!v) {
        out = nullptr;
        return;
    }
    Json o = Json::object();
    // The blank item serves only to carry the type K; the values come from v.
    withKind({}, v.get(), [&](auto blank, const char* name) {
        o["$type"] = name;
        using K = typename decltype(blank)::element_type;
        FieldWriter writer{o};
        // The overloads take a mutable reference because the reader needs one; FieldWriter itself
        // takes each field as const.
        fields(writer, *static_cast<K*>(v.get()));
    });
    out = std::move(o);
}

} // namespace engine::data
