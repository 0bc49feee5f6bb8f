// The content check: the built data folder holds every guide, clip, staff room, point, enum name, shop price
// and text the code asks for. Each failure names the row or the file that lacks it. The names come from the
// lists the code itself reads (guide ids, clip names, staff rooms), so a new ask in the code is checked here
// without a copy to keep.
#include "PlayGame.h"

#include "cfg/Tables.h"
#include "cfg/TbDevZone.h"
#include "cfg/TbDevZoneTroubleData.h"
#include "cfg/TbDevZoneUpgrade.h"
#include "cfg/TbGameGoods.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/TbLocalization.h"
#include "cfg/TbShopPageCategory.h"
#include "cfg/TbShopSystemConfig.h"
#include "cfg/rows/BuffInfo_InteractionTime.h"
#include "cfg/rows/CategoryAssembleTemplate_Cash.h"
#include "cfg/rows/CategoryAssembleTemplate_Diamond.h"
#include "cfg/rows/CategoryAssembleTemplate_List.h"
#include "cfg/rows/CategoryAssembleTemplate_LuckDrop.h"
#include "cfg/rows/CategoryAssembleTemplate_TenantExp.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/DevZoneTroubleData.h"
#include "cfg/rows/DevZoneUpgradeInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/ShopPageCategoryInfo.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/settings/GuideIds.h"
#include "game/sim/SimStaff.h"
#include "game/tutorial/TutorialFlowGraph.h"
#include "game/tutorial/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/data/Context.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace play {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using cfg::Hearthold::DevZoneType;

fs::path data() {
    return HH_DATA_DIR;
}

// Parses with exceptions turned off. A missing file reads as empty input, so it ends like
// malformed text: a discarded value, which is neither an object nor an array. eachTyped() passes
// over such a value without a word, while value() on it throws, so a caller that wants a clear
// message has to ask is_discarded() first.
Json read(const fs::path &file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// Every JSON file under a folder of the data.
std::vector<fs::path> files(const fs::path &under) {
    // A folder that does not exist makes the iterator throw, so a wrong path fails the test
    // instead of giving an empty list that would pass.
    std::vector<fs::path> out;
    for (auto &e : fs::recursive_directory_iterator(under))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(e.path());
    // The directory iterator promises no order. Sorting gives the same order of failures on each
    // run, and the same winner where a later file overwrites an earlier one.
    std::sort(out.begin(), out.end());
    return out;
}

// Calls `f` on every object of a document that names a type and its fields (components, graph nodes, the
// main object of a settings asset).
void eachTyped(const Json &j, const std::function<void(const std::string &, const Json &)> &f) {
    // Depth first, with an object handed to `f` before what it holds. A match does not end the
    // descent: for {"type": "A", "fields": {"x": {"type": "B", "fields": {}}}} `f` gets A and then
    // B. An object whose "type" is no string, or whose "fields" is no object, is not reported, but
    // its members are still searched.
    if (j.is_object()) {
        auto t = j.find("type");
        auto fields = j.find("fields");
        if (t != j.end() && t->is_string() && fields != j.end() && fields->is_object())
            f(t->get<std::string>(), *fields);
        for (auto &[k, v] : j.items())
            eachTyped(v, f);
    } else if (j.is_array()) {
        for (auto &v : j)
            eachTyped(v, f);
    }
}

const cfg::Tables &tables() {
    return cfg::TableManager::Tables();
}

// The zones of a level scene with the tags of the interaction points under each.
struct SceneZone {
    // The scene's file name, used in failure messages.
    std::string scene;
    // A tag that two points carry is held twice; the checks ask only whether the count is above
    // zero.
    std::multiset<std::string> tags;
    // A point without an Id puts an empty string in here, so a lookup must rule out the empty id
    // first or it would match such a point.
    std::set<std::string> pointIds;
};

// Adds the points of an object and of its whole subtree to `zone`. It does not stop at a nested
// zone: with zone 2 placed under zone 1, the points of 2 are counted for both, because the walk in
// sceneZones() later reaches 2 and collects them again for it.
void collectPoints(const Json &object, SceneZone &zone) {
    for (auto &c : object.value("components", Json::array()))
        if (c.value("type", "") == "InteractionPoint") {
            // value() returns a copy, and the const reference keeps that copy alive to the end of
            // the block.
            const Json &fields = c.value("fields", Json::object());
            zone.pointIds.insert(fields.value("Id", ""));
            for (auto &t : fields.value("TagList", Json::array()))
                zone.tags.insert(t.value("Tag", ""));
        }
    for (auto &child : object.value("children", Json::array()))
        collectPoints(child, zone);
}

// Maps a DevZoneId to what the level scenes place for it. An id is a key here only when a scene
// holds it, so the checks use zones.count(id) to ask whether a table row is really placed. If two
// scenes place the same id, they share one entry: the tags add up and `scene` names the last one
// read.
std::map<int, SceneZone> sceneZones() {
    std::map<int, SceneZone> zones;
    // A std::function and not a plain lambda, since the body has to call itself for the children.
    std::function<void(const Json &, const std::string &)> walk = [&](const Json &objects, const std::string &scene) {
        for (auto &o : objects) {
            for (auto &c : o.value("components", Json::array()))
                if (c.value("type", "") == "DevZone") {
                    // The lookup creates the entry, so a zone without a single interaction point
                    // is still listed, with empty sets.
                    SceneZone &z = zones[c["fields"].value("DevZoneId", 0)];
                    z.scene = scene;
                    collectPoints(o, z);
                }
            walk(o.value("children", Json::array()), scene);
        }
    };
    // rfind() with position 0 can match only at the start of the name, which makes this a prefix
    // test.
    for (auto &f : files(data() / "AssetBundles"))
        if (f.filename().string().rfind("SimScene_Level_", 0) == 0) {
            // An unreadable scene is not skipped: value() on the discarded document throws, and
            // the test that asked for the zones fails.
            const Json scene = read(f);
            walk(scene.value("objects", Json::array()), f.filename().string());
        }
    return zones;
}

// One booted game for the checks that need the game's own readers (the type registry, the clip map).
class Content : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share one game and a change one of them made to it
    // would be seen by those after it. The folder comes first because the game is given its path.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<PlayerFolder>("content-check");
        game_ = std::make_unique<PlayGame>(folder_->path);
    }
    static void TearDownTestSuite() {
        // The game goes before the folder it was started on. Both are static, so without these
        // resets they would live until the program exits.
        game_.reset();
        folder_.reset();
    }
    static inline std::unique_ptr<PlayerFolder> folder_;
    static inline std::unique_ptr<PlayGame> game_;
};

// Gathers the guide ids from two sources, the code's own list and the CompleteGuide conditions in
// the config, then follows each id to its entry, its enabled flag, its graph file and the graph's
// first object. Guides that neither source names are not checked.
TEST_F(Content, EveryGuideTheCodeOrACatalogueConditionNamesIsAnEnabledGuideWhoseGraphStartsAtItsEntry) {
    ASSERT_TRUE(game_->booted());
    const Json config = read(data() / "Resources/GameConfigs/TutorialConfig.json");
    std::map<std::string, Json> guides;
    // A set, so an id that both the code and several conditions name is checked and reported once.
    std::set<std::string> named(Nerith::Framework::GuideIds::AskedByCode.begin(),
                                Nerith::Framework::GuideIds::AskedByCode.end());
    for (auto &g : config["fields"]["AllGuideInfos"]) {
        // Keyed by id: if two entries carry the same GuideId, the later one is the one checked.
        guides[g.value("GuideId", "")] = g;
        for (auto &c : g.value("TriggerConditionList", Json::array()))
            if (c.value("Type", "") == "CompleteGuide")
                named.insert(c.value("GuideId", ""));
    }
    for (const std::string &id : named) {
        auto it = guides.find(id);
        if (it == guides.end()) {
            // A failure that does not end the test, so one run lists each missing guide. The
            // `continue` is needed because `it` points at no entry.
            ADD_FAILURE() << "TutorialConfig has no guide \"" << id << "\"";
            continue;
        }
        EXPECT_TRUE(it->second.value("isEnabled", false)) << "guide \"" << id << "\" is disabled";
        const std::string asset = it->second.value("TutorialFlowGraph", Json::object()).value("$asset", "");
        if (asset.empty()) {
            ADD_FAILURE() << "guide \"" << id << "\" has no graph";
            continue;
        }
        const fs::path file = data() / "Resources/GameConfigs" / (asset + ".json");
        const Json graph = read(file);
        // Fatal, unlike the checks above: the value() calls below would throw on a discarded
        // document.
        ASSERT_FALSE(graph.is_discarded()) << "guide \"" << id << "\": " << file << " is missing or unreadable";
        EXPECT_EQ(graph.value("type", ""), "TutorialFlowGraphModel") << file;
        // A graph without "objects" becomes an empty array here. The empty() test in the next
        // check has to come first, since objects[0] on a const empty array is undefined.
        const Json &objects = graph.value("objects", Json::array());
        EXPECT_TRUE(!objects.empty() && objects[0].value("type", "") == "TutorialEntryNode")
            << "guide \"" << id << "\": " << file << " does not start at an entry node";
    }
}

// Looks at each name from two sides: the config file must list it, and the booted game must turn
// its enum value into a clip. A name that passes the first check and fails the second is listed
// but cannot be resolved by the game.
TEST_F(Content, EveryClipNameTheCodePlaysHasAClipInTheAudioPackage) {
    const Json config = read(data() / "Resources/GameConfigs/AudioConfig.json");
    std::set<std::string> prefabs;
    // Each entry is an array with the clip's name as its first element.
    for (auto &e : config["fields"]["AudioPrefabs"])
        prefabs.insert(e[0].get<std::string>());
    for (const auto &[value, name] : Nerith::Framework::Audio::AllAudioClipNames()) {
        EXPECT_TRUE(prefabs.count(std::string(name))) << "AudioConfig has no clip for \"" << name << "\"";
        // The clip map's entry resolves through the audio package.
        EXPECT_NE(Nerith::Framework::Audio::AudioConfig::Instance()->GetAudioClip(value), nullptr)
            << "the game finds no clip for \"" << name << "\"";
    }
}

TEST_F(Content, EveryKindOfStaffTheCodeHiresHasARoomOnALevelScene) {
    const auto zones = sceneZones();
    // The manager is not reached through kKinds, so its room is put in by hand and the other kinds
    // are added by the loop below.
    std::vector<std::pair<std::string, DevZoneType>> rooms = {{"manager", AppLogic::SimStaff::kManagerRoom}};
    // Indexed by the number of the kind, so the order must follow the enum, and a new kind needs
    // its name added here.
    const char *names[] = {"repairman", "cleaner", "clerk"};
    for (auto kind : AppLogic::SimStaff::kKinds)
        rooms.emplace_back(names[static_cast<int>(kind)], AppLogic::SimStaff::RoomOf(kind));
    for (const auto &[who, type] : rooms) {
        bool placed = false;
        // Both halves must hold for the same row: the right type, and an id that a level scene
        // places. A row of the type that stands in no scene does not count; one placed row is
        // enough.
        for (const auto &row : tables().TbDevZone().DataList())
            placed = placed || (row->Type == type && zones.count(row->Id));
        EXPECT_TRUE(placed) << "no TbDevZone row of type " << cfg::Hearthold::EnumName(type)
                            << " stands in a level scene, so no " << who << " is ever hired";
    }
}

// Two checks on the same scene zones: a zone whose troubles include a power outage needs a point
// tagged "Repair", and a point that a graph times by "InteractionTime" needs that time on each
// upgrade level of its zone.
TEST_F(Content, EveryZoneThatCanHaveAnOutageHasARepairSpotAndEveryTimedPointATime) {
    const auto zones = sceneZones();
    // The ids of the troubles that are outages. With outage = {7}, a zone whose TroubleIds are 3
    // and 7 can fail, and one that lists only 3 cannot.
    std::set<int> outage;
    for (const auto &t : tables().TbDevZoneTroubleData().DataList())
        if (t->TroubleType == cfg::Hearthold::TroubleType::PowerOutage)
            outage.insert(t->Id);
    for (const auto &row : tables().TbDevZone().DataList()) {
        auto z = zones.find(row->Id);
        // A table row that no level scene places has no points to look at, so it is passed over
        // here.
        if (z == zones.end())
            continue;
        const bool canFail =
            std::any_of(row->TroubleIds.begin(), row->TroubleIds.end(), [&](int id) { return outage.count(id) > 0; });
        if (canFail) {
            EXPECT_TRUE(z->second.tags.count("Repair"))
                << "zone " << row->Id << " (" << z->second.scene
                << ") can have an outage but has no point tagged \"Repair\" for the repairman";
        }
    }

    // Points a graph times by their own interaction time get it from their zone's upgrade rows.
    auto hasTime = [](int zoneId) {
        // True only when the zone has upgrade rows and each level carries the interaction time
        // buff. With three levels and the buff on the first two, the third finds none and the
        // answer is false. Null entries in a buff list are stepped over.
        const auto *up = tables().TbDevZoneUpgrade().GetOrDefault(zoneId);
        if (!up || up->LevelData.empty())
            return false;
        for (const auto &level : up->LevelData)
            if (std::none_of(level->BuffList.begin(), level->BuffList.end(), [](const auto &b) {
                    return b && b->GetTypeId() == cfg::Hearthold::BuffInfo_InteractionTime::kTypeId;
                }))
                return false;
        return true;
    };
    // The search covers the whole parent path, so graphs in subfolders of a "Graphs" folder are
    // taken too.
    for (const auto &file : files(data() / "AssetBundles"))
        if (file.parent_path().string().find("Graphs") != std::string::npos)
            eachTyped(read(file), [&](const std::string &, const Json &fields) {
                // Leaves only this callback; eachTyped() goes on to the document's other objects.
                if (fields.value("TimeMode", "") != "InteractionTime")
                    return;
                for (auto &q : fields.value("InteractionPointQueryList", Json::array())) {
                    // A query may name its points by tag, by id or by both, and a zone that fits
                    // either one is asked for its time. The tests for empty strings matter because
                    // pointIds can hold an empty id.
                    const std::string tag = q.value("Tag", ""), id = q.value("Id", "");
                    int found = 0;
                    for (const auto &[zoneId, z] : zones)
                        if ((!tag.empty() && z.tags.count(tag)) || (!id.empty() && z.pointIds.count(id))) {
                            ++found;
                            EXPECT_TRUE(hasTime(zoneId))
                                << file.filename() << " times the points \"" << tag << id << "\" of zone " << zoneId
                                << ", whose TbDevZoneUpgrade levels give no interaction time";
                        }
                    // Without this a misspelt tag would pass: no zone would match, so no zone
                    // would be asked for a time.
                    EXPECT_GT(found, 0) << file.filename() << " uses the points \"" << tag << id
                                        << "\", which no zone of a level scene has";
                }
            });
}

// Tries each string found in the data against the field it is meant for: a fresh object of the
// type reads that one field, and the log tells whether the reader gave up and "kept its default".
// The check therefore rests on the wording of that log message.
TEST_F(Content, EveryNameATemplateOrSettingWritesIsReadByItsField) {
    auto &registry = engine::data::TypeRegistry::instance();
    std::vector<fs::path> all = files(data() / "AssetBundles");
    for (auto &f : files(data() / "Resources/GameConfigs"))
        all.push_back(f);
    for (const auto &file : all)
        eachTyped(read(file), [&](const std::string &typeName, const Json &fields) {
            // A type the registry does not know, or one it cannot create, has no reader to try, so
            // its fields are left out.
            const engine::data::TypeInfo *type = registry.find(typeName);
            if (!type || !type->create)
                return;
            for (auto &[key, value] : fields.items()) {
                // Names are written as strings, so other values are skipped, as are keys for which
                // the type has no field.
                if (!value.is_string() || !type->field(key))
                    continue;
                engine::data::ReadContext ctx(registry);
                ctx.source = file.string();
                const engine::data::TypeInfo *made = nullptr;
                auto object = ctx.create(typeName, made);
                if (!object)
                    return;
                // Begun after the object is made, and anew for each key, so that a hit belongs to
                // this one field.
                engine::LogCapture log;
                // The double braces build an object with a single member, such as {"Mode":
                // "Loop"}, so no other field of the document can add to the log.
                ctx.readFields(*made, object.get(), Json{{key, value}});
                EXPECT_FALSE(log.contains("kept its default"))
                    << file.filename() << ": " << typeName << "." << key << " = \"" << value.get<std::string>()
                    << "\" is not a name its field reads";
            }
        });
}

// The container kind on the template each shop container row names, by the row's id: the templates are found
// through the asset catalogue's aliases, as the shop spawns them.
std::map<std::int32_t, std::string> containerKinds() {
    // Follows a chain: a container row's prefab path gives an alias, the alias an asset entry, its
    // $ref a file entry, that one a path, and the path a built JSON file, in which the first type
    // starting with "GoodsUIContainer_" is the kind. A row whose chain breaks at some step gets no
    // entry in the result, and the caller reports that.
    const Json catalogue = read(data() / "Resources/GameConfigs/AssetBundleRuntimeConfig.json");
    std::map<int, std::string> fileById;
    std::map<std::string, std::string> fileByAlias;
    for (auto &o : catalogue.value("objects", Json::array()))
        if (o.value("type", "") == "GameAssetFileRuntime")
            fileById[o.value("id", 0)] = o["fields"].value("AssetPath", "");
    // A second pass over the same list, because an asset may stand before the file entry it refers
    // to, and fileById must be complete by then.
    for (auto &o : catalogue.value("objects", Json::array()))
        if (o.value("type", "") == "GameAssetRuntime") {
            const Json &f = o["fields"];
            const int ref = f.value("AssetFile", Json::object()).value("$ref", 0);
            // A $ref with no file entry yields an empty path, which the loop below leaves out.
            for (auto &alias : f.value("Aliases", Json::array()))
                fileByAlias[alias.get<std::string>()] = fileById[ref];
        }
    std::map<std::string, fs::path> built;
    // Compares the end of the path, with a slash in front so that only whole folder names match:
    // "UI/Pack.json" fits ".../UI/Pack.json" but not ".../OldUI/Pack.json".
    for (auto &f : files(data() / "AssetBundles"))
        for (auto &[alias, path] : fileByAlias)
            if (!path.empty() && f.generic_string().ends_with("/" + path))
                built[path] = f;
    std::map<std::int32_t, std::string> kinds;
    const std::string prefix = tables().TbShopSystemConfig().Data().PrefabPathPrefix.str();
    for (const auto &row : tables().TbGoodsUIContainer().DataList()) {
        // An unknown alias looks up as an empty string, which is never a key of `built`, so the
        // row is skipped.
        const auto at = built.find(fileByAlias[prefix + row->PrefabPath.str()]);
        if (at == built.end())
            continue;
        std::function<void(const Json &)> walk = [&](const Json &j) {
            if (j.is_object()) {
                const std::string type = j.value("type", "");
                // Keeps the first kind the walk meets; a goods container nested deeper in the same
                // template does not replace it.
                if (type.rfind("GoodsUIContainer_", 0) == 0 && !kinds.contains(row->Id))
                    kinds[row->Id] = type;
                for (auto &[k, v] : j.items())
                    walk(v);
            } else if (j.is_array()) {
                for (auto &v : j)
                    walk(v);
            }
        };
        walk(read(at->second));
    }
    return kinds;
}

// Collects the ids each shop category shows, then checks for each id that its goods row exists,
// has a price, sits in a container that can show that price, and names a text that exists.
TEST_F(Content, EveryGoodsRowAShopCategoryShowsHasAPriceAndAName) {
    using namespace cfg::Hearthold;
    const auto &loc = tables().TbLocalization();
    const auto kinds = containerKinds();
    // The container kinds that show a store price only; goods shown in one of them must be paid by
    // IAP.
    const std::set<std::string> storePriced = {
        "GoodsUIContainer_CommonPack", "GoodsUIContainer_DailyGiftPack",       "GoodsUIContainer_OneMoreGiftPack",
        "GoodsUIContainer_Manager",    "GoodsUIContainer_ManagerCombinedGift", "GoodsUIContainer_DiamondPurchase"};
    for (const auto &category : tables().TbShopPageCategory().DataList()) {
        std::vector<std::int32_t> shown;
        auto add = [&](const auto &list) { shown.insert(shown.end(), list.begin(), list.end()); };
        // Each template class keeps its ids in lists of its own, so the class has to be found
        // first. A null template, or a class not named below, matches no cast and adds no ids.
        const auto *t = category->AssembleTemplate.get();
        if (auto *d = dynamic_cast<const CategoryAssembleTemplate_Diamond *>(t)) {
            add(d->HeadAreaUIContainerList);
            add(d->DiamondAreaUIContainerList);
        } else if (auto *c = dynamic_cast<const CategoryAssembleTemplate_Cash *>(t)) {
            add(c->CashAreaUIContainerList);
        } else if (auto *l = dynamic_cast<const CategoryAssembleTemplate_List *>(t)) {
            add(l->GoodsUIContainerList);
        } else if (auto *e = dynamic_cast<const CategoryAssembleTemplate_TenantExp *>(t)) {
            add(e->TenantExpAreaUIContainerList);
        } else if (auto *b = dynamic_cast<const CategoryAssembleTemplate_LuckDrop *>(t)) {
            add(b->LuckDropAreaUIContainerList);
        }
        // One id serves as the key of the goods row and of the container row alike.
        for (std::int32_t id : shown) {
            const auto *goods = tables().TbGameGoods().GetOrDefault(id);
            if (!goods) {
                ADD_FAILURE() << "shop category " << category->Id << " shows goods " << id
                              << ", which TbGameGoods lacks";
                continue;
            }
            // An IAP row needs its product reference resolved; a row of another payment type needs
            // a cost above zero, so an ExchangeCost with Num 0 counts as having no price.
            const bool priced = goods->PaymentType == GoodsPaymentType::IAP
                                    ? goods->IAPId_Ref != nullptr
                                    : goods->ExchangeCost && goods->ExchangeCost->Num > 0;
            EXPECT_TRUE(priced) << "goods " << id << " of shop category " << category->Id
                                << " has no price: an IAP row without a product or an exchange without a cost";
            // The pack kinds read their price from the store only: an exchange on one shows "---". A row
            // without a template is a fixed cell of its category's own page.
            const auto *container = tables().TbGoodsUIContainer().GetOrDefault(id);
            const auto kind = kinds.find(id);
            // Needs an existing container row with an empty path. An id without a container row is
            // not a fixed cell, and as it has no kind either, the next test reports it.
            const bool fixedCell = container && container->PrefabPath.str().empty();
            if (!fixedCell && kind == kinds.end()) {
                ADD_FAILURE() << "shop container " << id << " names no template with a goods container";
            } else if (!fixedCell && storePriced.contains(kind->second)) {
                EXPECT_EQ(goods->PaymentType, GoodsPaymentType::IAP)
                    << "goods " << id << " of shop category " << category->Id << " is paid by exchange, but its "
                    << "container's template carries " << kind->second << ", which prices from the store only";
            }
            EXPECT_NE(loc.GetOrDefault(goods->NameIdt.view()), nullptr)
                << "goods " << id << " names the text key \"" << goods->NameIdt.str() << "\", which has no row";
        }
    }
}

TEST_F(Content, EveryTextKeyATemplateOrGuideShowsHasALocalisationRow) {
    const auto &loc = tables().TbLocalization();
    // An empty key counts as "no text set" and passes.
    auto check = [&](const fs::path &file, const std::string &key) {
        if (!key.empty()) {
            EXPECT_NE(loc.GetOrDefault(key), nullptr)
                << file.filename() << " shows the text key \"" << key << "\", which TbLocalization has no row for";
        }
    };
    for (const auto &file : files(data() / "AssetBundles"))
        eachTyped(read(file), [&](const std::string &type, const Json &fields) {
            if (type == "LocalizationTMP")
                check(file, fields.value("IDT", ""));
        });
    for (const auto &file : files(data() / "Resources/GameConfigs/Tutorial"))
        eachTyped(read(file), [&](const std::string &, const Json &fields) {
            // Any typed object of a tutorial file is searched, whatever its type. value() returns
            // copies, so the list does not depend on the temporary Config it was taken from.
            for (auto &d : fields.value("Config", Json::object()).value("DialogList", Json::array()))
                check(file, d.value("IDT", ""));
            // Tested for being a string first, since get<std::string>() throws on another kind of
            // value.
            if (fields.contains("BubbleIDT") && fields["BubbleIDT"].is_string())
                check(file, fields["BubbleIDT"].get<std::string>());
        });
}

} // namespace
} // namespace play
