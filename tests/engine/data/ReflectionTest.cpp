/*
 * Reads and writes described objects as JSON and checks what survives. The test types name their
 * fields and methods in describe(), registerAll() enters them in the TypeRegistry under the type
 * names used in the documents, and small helpers wrap fields into a settings document and read it
 * through a ReadContext. The tests then follow values, $ref links, warnings and wired events from
 * the JSON into live objects, and in two cases back into JSON. The registry is shared by the whole
 * process, so types are registered before a document is read.
 */
#include "engine/data/Describe.h"
#include "engine/data/Json.h"
#include "engine/data/SettingsAsset.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using namespace engine::data;

namespace {

// The gap between the values keeps number and position apart: Angry is the second constant but has
// the number 3.
enum class Mood { Calm = 0, Angry = 3 };

struct Point {
    int x = 0, y = 0;
    static void describe(Describe<Point>& d) { d.field("x", &Point::x).field("y", &Point::y); }
    friend bool operator==(const Point&, const Point&) = default;
};

struct Shape {
    // Makes the type polymorphic: a Circle can be destroyed through unique_ptr<Shape> and found
    // again with dynamic_cast.
    virtual ~Shape() = default;
    std::string label = "shape";
    static void describe(Describe<Shape>& d) { d.field("label", &Shape::label); }
};
struct Circle : Shape {
    float radius = 1;
    // base<Shape>() brings in the inherited fields, so a TestCircle in JSON takes "label" as well
    // as "radius".
    static void describe(Describe<Circle>& d) { d.base<Shape>().field("radius", &Circle::radius); }
};

struct Node {
    std::string name;
    std::vector<std::shared_ptr<Node>> children;
    // Weak, because parents already own their children through shared_ptr. An owning pointer back
    // would form a cycle that is never freed.
    std::weak_ptr<Node> parent;
    static void describe(Describe<Node>& d) {
        d.field("name", &Node::name).field("children", &Node::children).field("parent", &Node::parent);
    }
};

// Holds one field of nearly every kind the reader and writer handle. The initial values matter to
// the tests: they show whether a field was read, cleared or left alone.
struct Everything : SettingsAsset {
    bool flag = false;
    std::int8_t tiny = 0;
    std::int64_t big = 0;
    std::uint32_t crc = 0;
    float ratio = 0.5f;
    double precise = 0;
    std::string text = "default text";
    Mood mood = Mood::Calm;
    glm::vec2 v2{};
    glm::vec3 v3{};
    glm::vec4 v4{};
    // The constructor takes w first, so this is the identity rotation. The JSON array has w last.
    glm::quat rot{1, 0, 0, 0};
    std::vector<int> numbers;
    std::map<Mood, std::string> byMood;
    std::map<std::string, Point> points;
    std::optional<int> maybe;
    // Starts with a value so that a null in the JSON has something to clear.
    std::optional<int> maybeNot = 5;
    Point point;
    Ref<Everything> self;
    AssetRef<Object> sprite;
    std::unique_ptr<Shape> shape;
    std::shared_ptr<Node> tree;
    Bytes blob;
    int untouched = 42;
    // Left out of describe(), so the counters neither appear in the JSON nor change when fields
    // are read.
    int afterLoadCalls = 0, beforeSaveCalls = 0;

    void onAfterLoad() { ++afterLoadCalls; }
    void onBeforeSave() { ++beforeSaveCalls; }

    static void describe(Describe<Everything>& d) {
        d.base<SettingsAsset>()
            .field("Flag", &Everything::flag)
            .field("Tiny", &Everything::tiny)
            .field("Big", &Everything::big)
            .field("Crc", &Everything::crc)
            .field("Ratio", &Everything::ratio)
            .animatable()
            .field("Precise", &Everything::precise)
            .field("Text", &Everything::text)
            .field("Mood", &Everything::mood)
            .field("V2", &Everything::v2)
            .field("V3", &Everything::v3)
            .field("V4", &Everything::v4)
            .field("Rot", &Everything::rot)
            .field("Numbers", &Everything::numbers)
            .field("ByMood", &Everything::byMood)
            .field("Points", &Everything::points)
            .field("Maybe", &Everything::maybe)
            .field("MaybeNot", &Everything::maybeNot)
            .field("Point", &Everything::point)
            .field("Self", &Everything::self)
            .field("Sprite", &Everything::sprite)
            .field("Shape", &Everything::shape)
            .field("Tree", &Everything::tree)
            .field("Blob", &Everything::blob)
            .field("Untouched", &Everything::untouched);
    }
};

// Stands for both ends of a wired event: onClick holds the calls to make, and the methods record
// what arrived. JSON refers to a method by the name given in describe(), such as "Ping", not by
// its C++ name.
struct Clicker : Object {
    std::vector<std::string> calls;
    Ref<Clicker> other;
    EventList onClick;
    void ping() { calls.push_back("ping"); }
    void say(std::string s) { calls.push_back("say " + s); }
    void count(int n) { calls.push_back("count " + std::to_string(n)); }
    static void describe(Describe<Clicker>& d) {
        d.field("other", &Clicker::other)
            .field("onClick", &Clicker::onClick)
            .method("Ping", &Clicker::ping)
            .method("Say", &Clicker::say)
            .method("Count", &Clicker::count);
    }
};

// Each test calls this first because it may be run alone. In a full run the same names are
// therefore added again and again, and the tests rely on that being accepted.
void registerAll() {
    auto& r = TypeRegistry::instance();
    r.addEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    r.add<Shape>("TestShape");
    r.add<Circle>("TestCircle");
    r.add<Node>("TestNode");
    r.add<Everything>("TestEverything");
    r.add<Clicker>("TestClicker");
}

// Knows a single asset and maps it both ways: the address "icon_coin" gives the sprite, and the
// sprite, recognised by its own address in memory, gives "icon_coin". Other requests come back as
// null or nullopt.
struct StubAssets : AssetResolver {
    Object sprite;
    Object* resolve(const AssetAddress& a) override { return a.address == "icon_coin" ? &sprite : nullptr; }
    std::optional<AssetAddress> addressOf(const Object& o) override {
        if (&o != &sprite) return std::nullopt;
        AssetAddress a;
        a.address = "icon_coin";
        return a;
    }
};

// In these documents the settings object itself has the id 0, and entries in "objects" bring their
// own ids.
Json settingsDoc(Json fields, Json objects = Json::array()) {
    return Json{{"format", "engine.settings/1"}, {"type", "TestEverything"}, {"fields", fields}, {"objects", objects}};
}

std::unique_ptr<Everything> read(const Json& doc, AssetResolver* assets = nullptr) {
    ReadContext ctx;
    ctx.assets = assets;
    auto a = readSettings(doc, ctx);
    // The static_cast is unchecked. It holds because the documents passed in have the type
    // TestEverything; a null result stays null.
    return std::unique_ptr<Everything>(static_cast<Everything*>(a.release()));
}

} // namespace

TEST(Reflection, EveryFieldKindRoundTripsAndTheFileKeepsDeclarationOrder) {
    registerAll();
    StubAssets assets;
    // Some values sit at the edge of their type: 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, and 4294967295 does not fit a signed 32-bit int. "Untouched" is left out on
    // purpose.
    Json fields = {
        {"Flag", true},
        {"Tiny", -7},
        {"Big", 9007199254740993LL},
        {"Crc", 4294967295u},
        {"Ratio", 0.25},
        {"Precise", 1e-300},
        {"Text", "租金 & <b>rent</b>"},
        {"Mood", "Angry"},
        {"V2", {1, 2}},
        {"V3", {1, 2, 3}},
        {"V4", {1, 2, 3, 4}},
        {"Rot", {0, 0.5, 0, 0.5}},
        {"Numbers", {3, 1, 2}},
        {"ByMood", {{"Angry", "grr"}, {0, "zen"}}},
        {"Points", {{"b", {{"x", 1}}}, {"a", {{"y", 2}}}}},
        {"Maybe", 9},
        {"MaybeNot", nullptr},
        {"Point", {{"x", 4}, {"y", 5}}},
        {"Self", {{"$ref", 0}}},
        {"Sprite", {{"$asset", "icon_coin"}}},
        {"Shape", {{"$type", "TestCircle"}, {"label", "round"}, {"radius", 3}}},
        {"Tree", {{"$ref", 1}}},
        {"Blob", "AAEC/w=="},
    };
    // "Tree" names this entry by its id, 1, rather than holding the node inline.
    Json objects = Json::array({Json{{"id", 1}, {"type", "TestNode"}, {"fields", {{"name", "root"}}}}});
    auto a = read(settingsDoc(fields, objects), &assets);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->tiny, -7);
    EXPECT_EQ(a->big, 9007199254740993LL);
    EXPECT_EQ(a->crc, 4294967295u);
    // Exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(a->ratio, 0.25f);
    EXPECT_EQ(a->text, "租金 & <b>rent</b>");
    EXPECT_EQ(a->mood, Mood::Angry);
    EXPECT_EQ(a->v4, glm::vec4(1, 2, 3, 4));
    // The array was 0, 0.5, 0, 0.5, so its order is x, y, z, w.
    EXPECT_EQ(a->rot.w, 0.5f);
    EXPECT_EQ(a->rot.y, 0.5f);
    EXPECT_EQ(a->numbers, (std::vector<int>{3, 1, 2}));
    // The JSON gave this key as the number 0 and the other as the name "Angry"; both forms reach
    // the enum.
    EXPECT_EQ(a->byMood.at(Mood::Calm), "zen");
    // Only x was given for "b", so y keeps the 0 from Point's own initialiser.
    EXPECT_EQ(a->points.at("b"), (Point{1, 0}));
    EXPECT_EQ(a->maybe, 9);
    EXPECT_FALSE(a->maybeNot.has_value());
    EXPECT_EQ(a->self.get(), a.get());
    EXPECT_EQ(a->sprite.asset.get(), &assets.sprite);
    // The field is declared as a Shape. The cast succeeds only if "$type" really created the
    // derived class.
    auto* circle = dynamic_cast<Circle*>(a->shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->label, "round");
    EXPECT_EQ(circle->radius, 3);
    ASSERT_TRUE(a->tree);
    EXPECT_EQ(a->tree->name, "root");
    // "AAEC/w==" is Base64 for the bytes 00 01 02 FF.
    EXPECT_EQ(a->blob.data, (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(a->untouched, 42) << "an absent field keeps its constructor default";
    EXPECT_EQ(a->afterLoadCalls, 1);

    WriteContext wctx;
    wctx.assets = &assets;
    Json written = writeSettings(*a, wctx);
    EXPECT_EQ(a->beforeSaveCalls, 1);
    std::vector<std::string> order;
    // Collects the keys as they are stored. Sorted keys would start with "Big" and end with "V4",
    // so the two checks below tell the orders apart.
    for (auto it = written["fields"].begin(); it != written["fields"].end(); ++it) order.push_back(it.key());
    EXPECT_EQ(order.front(), "Flag");
    EXPECT_EQ(order.back(), "Untouched");
    EXPECT_EQ(written["fields"]["Mood"], "Angry");
    EXPECT_EQ(written["fields"]["Sprite"], (Json{{"$asset", "icon_coin"}}));
    EXPECT_EQ(written["fields"]["Self"], (Json{{"$ref", 0}}));

    auto b = read(written, &assets);
    ASSERT_TRUE(b);
    WriteContext w2;
    w2.assets = &assets;
    // Comparing the text covers the order of the fields as well as their values, including those
    // not checked one by one above.
    EXPECT_EQ(writeSettings(*b, w2).dump(), written.dump());
    EXPECT_EQ(b->shape->label, "round");
    EXPECT_EQ(b->tree->name, "root");
}

TEST(Reflection, SharedReferencesStaySharedAndCyclesResolve) {
    registerAll();
    // root -> a, root -> b, a and b share one child c; every child points back to its parent.
    Json objects = Json::array({
        Json{{"id", 1}, {"type", "TestNode"}, {"fields", {{"name", "root"}, {"children", {{{"$ref", 2}}, {{"$ref", 3}}}}}}},
        Json{{"id", 2}, {"type", "TestNode"}, {"fields", {{"name", "a"}, {"parent", {{"$ref", 1}}}, {"children", {{{"$ref", 4}}}}}}},
        Json{{"id", 3}, {"type", "TestNode"}, {"fields", {{"name", "b"}, {"parent", {{"$ref", 1}}}, {"children", {{{"$ref", 4}}}}}}},
        Json{{"id", 4}, {"type", "TestNode"}, {"fields", {{"name", "c"}, {"parent", {{"$ref", 2}}}}}},
    });
    auto a = read(settingsDoc({{"Tree", {{"$ref", 1}}}}, objects));
    ASSERT_TRUE(a && a->tree);
    auto& root = *a->tree;
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0]->children[0], root.children[1]->children[0]) << "one object, not two copies";
    EXPECT_EQ(root.children[1]->parent.lock().get(), &root);

    // Written back, the shared child is one embedded object again.
    Json written = writeSettings(*a);
    // Root, a, b and c. Writing c once for each parent would give five.
    EXPECT_EQ(written["objects"].size(), 4u);
    auto b = read(written);
    EXPECT_EQ(b->tree->children[0]->children[0], b->tree->children[1]->children[0]);
    // Both a and b list c as a child, but c names only id 2 as its parent, so the link leads to a,
    // the first child.
    EXPECT_EQ(b->tree->children[0]->children[0]->parent.lock(), b->tree->children[0]);

    // Objects of a scene-like file refer to each other both ways; references resolve after all exist.
    auto& type = *TypeRegistry::instance().find("TestClicker");
    auto x = type.createObject();
    auto y = type.createObject();
    ReadContext ctx;
    // Both ids are known to the context before a field is read, since x refers to 11 and y to 10.
    ctx.addObject(10, type.fromObject(x.get()), type);
    ctx.addObject(11, type.fromObject(y.get()), type);
    ctx.readFields(type, type.fromObject(x.get()), Json{{"other", {{"$ref", 11}}}});
    ctx.readFields(type, type.fromObject(y.get()), Json{{"other", {{"$ref", 10}}}});
    // Has to follow the last readFields; the links are looked at only afterwards.
    ctx.finish();
    EXPECT_EQ(static_cast<Clicker*>(x.get())->other.get(), y.get());
    EXPECT_EQ(static_cast<Clicker*>(y.get())->other.get(), x.get());
}

TEST(Reflection, BadDataWarnsAndKeepsDefaults) {
    registerAll();
    LogCapture log;
    // Pairs one faulty field with a part of the warning it must cause. The text is matched as a
    // fragment, so the rest of the message may change.
    struct Case {
        const char* what;
        Json fields;
        const char* warning;
    } cases[] = {
        {"unknown field", {{"Nope", 1}}, "unknown field 'Nope' of TestEverything"},
        {"wrong kind", {{"Untouched", "text"}}, "field 'Untouched' of TestEverything kept its default"},
        {"unknown enum name", {{"Mood", "Sleepy"}}, "unknown enum constant 'Sleepy'"},
        {"unknown $type", {{"Shape", {{"$type", "Hexagon"}}}}, "unknown type 'Hexagon'"},
        {"$type of an unrelated class", {{"Shape", {{"$type", "TestNode"}}}}, "does not fit the field"},
        {"dangling $ref", {{"Self", {{"$ref", 99}}}}, "reference to id 99"},
        {"bytes outside the folder", {{"Blob", {{"$file", "../secret.bin"}}}}, "must name a file beside"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the lines of the case before, so a match can only come from this one.
        log.clear();
        auto a = read(settingsDoc(c.fields));
        // A bad field costs only that field; the document still loads.
        ASSERT_TRUE(a);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(a->untouched, 42);
        EXPECT_EQ(a->mood, Mood::Calm);
        EXPECT_FALSE(a->shape);
    }
    // Once per type and field: the same stale field in another file stays quiet.
    log.clear();
    // The loop above already reported 'Nope' for this type. That memory outlives the ReadContext
    // and log.clear(), so a new test that expects an unknown-field warning needs a field name of
    // its own.
    read(settingsDoc({{"Nope", 2}}));
    EXPECT_EQ(log.count(LogLevel::Warning), 0);

    // Enums also read by number.
    auto n = read(settingsDoc({{"Mood", 3}}));
    // 3 is matched against the constant's value, not its position in the list.
    EXPECT_EQ(n->mood, Mood::Angry);

    log.clear();
    ReadContext ctx;
    // TestNode is registered but does not derive from SettingsAsset, so being a known type is not
    // enough.
    EXPECT_FALSE(readSettings(Json{{"format", "engine.settings/1"}, {"type", "TestNode"}}, ctx));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "is no settings class"));
}

TEST(Reflection, BytesFromAFileBesideTheContent) {
    registerAll();
    auto dir = std::filesystem::temp_directory_path() / "hh_data_bytes";
    std::filesystem::create_directories(dir);
    {
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before they are loaded.
        std::ofstream(dir / "blob.bin", std::ios::binary) << "abc";
        std::ofstream(dir / "asset.json") << settingsDoc({{"Blob", {{"$file", "blob.bin"}}}}).dump();
    }
    // "blob.bin" is given without a folder and is found beside the JSON file, wherever the process
    // was started.
    auto a = loadSettingsFile(dir / "asset.json");
    ASSERT_TRUE(a);
    EXPECT_EQ(static_cast<Everything&>(*a).blob.data, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    std::filesystem::remove_all(dir);
}

TEST(Reflection, WiredEventCallsItsMethodsInOrder) {
    registerAll();
    auto& type = *TypeRegistry::instance().find("TestClicker");
    auto button = type.createObject();
    auto target = type.createObject();
    ReadContext ctx;
    ctx.addObject(1, type.fromObject(button.get()), type);
    ctx.addObject(2, type.fromObject(target.get()), type);
    // Wires four calls to object 2: without an argument, with a string, with a number, and to a
    // name that Clicker does not describe.
    ctx.readFields(type, type.fromObject(button.get()),
                   Json{{"onClick",
                         {{{"target", {{"$ref", 2}}}, {"method", "Ping"}},
                          {{"target", {{"$ref", 2}}}, {"method", "Say"}, {"arg", "hi"}},
                          {{"target", {{"$ref", 2}}}, {"method", "Count"}, {"arg", 3}},
                          {{"target", {{"$ref", 2}}}, {"method", "Missing"}}}}});
    ctx.finish();
    // Created after reading is done, so the warning checked below comes from invoke() itself.
    LogCapture log;
    static_cast<Clicker*>(button.get())->onClick.invoke();
    // The unknown method adds nothing here and does not disturb the three calls before it.
    EXPECT_EQ(static_cast<Clicker*>(target.get())->calls, (std::vector<std::string>{"ping", "say hi", "count 3"}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no such method"));

    // Destroys the target while the button still has calls wired to it. invoke() must notice this
    // and warn instead of calling into a dead object.
    target.reset();
    log.clear();
    static_cast<Clicker*>(button.get())->onClick.invoke();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no longer exists"));
}
