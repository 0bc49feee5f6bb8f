/*
 * Turns clip data into property writes on scene objects. Sampling a clip finds each curve's target
 * by path, looks up a setter by component and property name, and hands it the curve's value at the
 * given time. The setters sit in one process-wide table behind a mutex, with a small per-thread
 * cache in front, so a lookup that hits the cache takes no lock. Each added setter raises a
 * version counter, which tells the caches that their answers are out of date.
 */
#include "engine/anim/scene/AnimationClip.h"

#include "engine/anim/scene/AnimTypes.h"
#include "engine/core/Engine.h"

#include "engine/data/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace clipprops {
namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, Setter, std::less<>> setters;
    bool builtIns = false;
};

// The newline keeps the two names apart: without it ("ab", "c") and ("a", "bc") would share the
// key "abc".
std::string keyOf(std::string_view c, std::string_view p) {
    std::string k(c);
    k += '\n';
    k += p;
    return k;
}

// Registers one setter per channel, each with its own copy of access and its channel index. For
// ("Image", "color", 4) with rgba set, "color.a" calls access with index 3. The name arrays limit
// channels to four.
template <class F>
void addVector(Table& t, const char* component, const char* property, int channels, F access, bool rgba = false) {
    static const char* xyzw[] = {"x", "y", "z", "w"};
    static const char* colour[] = {"r", "g", "b", "a"};
    const char** axes = rgba ? colour : xyzw;
    for (int i = 0; i < channels; ++i)
        t.setters[keyOf(component, std::string(property) + "." + axes[i])] = [access, i](GameObject& g, float v) {
            return access(g, i, v);
        };
}

// Called by find with the table's mutex held, so it writes to setters directly: add would lock
// that mutex again, and would also set the flag that makes posesOwnTransformOnly answer false.
void addBuiltIns(Table& t) {
    addVector(t, "Transform", "localPosition", 3, [](GameObject& g, int i, float v) {
        vec3 p = g.transform().localPosition();
        p[i] = v;
        g.transform().setLocalPosition(p);
        return true;
    });
    addVector(t, "Transform", "localScale", 3, [](GameObject& g, int i, float v) {
        vec3 s = g.transform().localScale();
        s[i] = v;
        g.transform().setLocalScale(s);
        return true;
    });
    addVector(t, "Transform", "localEulerAngles", 3, [](GameObject& g, int i, float v) {
        vec3 e = g.transform().localEulerAngles();
        e[i] = v;
        g.transform().setLocalEulerAngles(e);
        return true;
    });
    auto rect = [](auto member) {
        return [member](GameObject& g, int i, float v) {
            RectTransform* r = g.rectTransform();
            if (!r) return false;
            (r->*member)[i] = v;
            return true;
        };
    };
    addVector(t, "RectTransform", "anchoredPosition", 2, rect(&RectTransform::anchoredPosition));
    addVector(t, "RectTransform", "sizeDelta", 2, rect(&RectTransform::sizeDelta));
    addVector(t, "RectTransform", "anchorMin", 2, rect(&RectTransform::anchorMin));
    addVector(t, "RectTransform", "anchorMax", 2, rect(&RectTransform::anchorMax));
    addVector(t, "RectTransform", "pivot", 2, rect(&RectTransform::pivot));
    // UI: any graphic's colour (bound under its own type name or "Graphic"), group alpha, image fill.
    for (const char* type : {"Graphic", "Image", "RawImage", "Text"})
        addVector(t, type, "color", 4, [](GameObject& g, int i, float v) {
            auto* gr = g.getComponent<Graphic>();
            if (!gr) return false;
            marks::Marked<float>* c[] = {&gr->color.r, &gr->color.g, &gr->color.b, &gr->color.a};
            *c[i] = v;
            return true;
        }, true);
    t.setters[keyOf("CanvasGroup", "alpha")] = [](GameObject& g, float v) {
        auto* cg = g.getComponent<CanvasGroup>();
        if (!cg) return false;
        cg->alpha = v;
        return true;
    };
    t.setters[keyOf("Image", "fillAmount")] = [](GameObject& g, float v) {
        auto* im = g.getComponent<Image>();
        if (!im) return false;
        im->setFillAmount(v);
        return true;
    };
    t.setters[keyOf("GameObject", "active")] = [](GameObject& g, float v) {
        // Curves give floats, so a threshold decides: 0.5 is still off, 0.51 is on. setActive is
        // called only on a change, as a playing clip writes this repeatedly.
        bool on = v > 0.5f;
        if (g.activeSelf() != on) g.setActive(on);
        return true;
    };
}

Table& table() {
    static Table t;
    return t;
}

// Clips look their setters up every frame they play: the last few answers are kept per thread, good until
// the next add (the table's nodes never move, so a kept answer stays the one the table holds).
std::atomic<std::uint64_t> s_version{1};
// One remembered answer. Its version starts at 0 while the counter starts at 1, so an unused slot
// never matches. A null setter is remembered too, which spares the lock for unregistered
// properties.
struct Recent {
    std::string component, property;
    const Setter* setter = nullptr;
    std::uint64_t version = 0;
};
constexpr std::size_t kRecent = 4;
thread_local std::array<Recent, kRecent> t_recent;
thread_local std::size_t t_nextRecent = 0;
std::atomic<bool> s_transformReplaced{false};
} // namespace

std::uint64_t version() { return s_version.load(std::memory_order_relaxed); }
bool transformReplaced() { return s_transformReplaced.load(std::memory_order_relaxed); }

// Raising the version outdates cached nulls as well, so a property looked up before its setter
// existed is found afterwards. Any Transform property sets the flag, even one that no built-in
// covers.
void add(std::string component, std::string property, Setter setter) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    if (component == "Transform") s_transformReplaced.store(true, std::memory_order_relaxed);
    t.setters[keyOf(component, property)] = std::move(setter);
    s_version.fetch_add(1, std::memory_order_relaxed);
}

const Setter* find(std::string_view component, std::string_view property) {
    // Read before the table is searched: if an add comes in between, the answer is stored under
    // the older number and looked up again next time, instead of passing for a current one.
    const std::uint64_t version = s_version.load(std::memory_order_relaxed);
    for (const Recent& r : t_recent)
        if (r.version == version && r.property == property && r.component == component) return r.setter;
    const Setter* found = nullptr;
    {
        auto& t = table();
        std::lock_guard lock(t.mutex);
        if (!t.builtIns) {
            t.builtIns = true;
            addBuiltIns(t);
        }
        auto it = t.setters.find(keyOf(component, property));
        found = it == t.setters.end() ? nullptr : &it->second;
    }
    Recent& r = t_recent[t_nextRecent++ % kRecent];
    r.component.assign(component);
    r.property.assign(property);
    r.setter = found;
    r.version = version;
    return found;
}
} // namespace clipprops

namespace {

const char* wrapName(WrapMode w) {
    switch (w) {
    case WrapMode::Default: return "Default";
    case WrapMode::Once: return "Once";
    case WrapMode::Loop: return "Loop";
    case WrapMode::PingPong: return "PingPong";
    case WrapMode::ClampForever: return "ClampForever";
    }
    return "Default";
}
bool wrapFromName(const std::string& s, WrapMode& out) {
    for (auto w : {WrapMode::Default, WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever})
        if (s == wrapName(w)) {
            out = w;
            return true;
        }
    return false;
}
} // namespace

// Uses time as given, so wrapping it by the length is the caller's job. Curves apply in list
// order: when two drive the same property, the later one wins. A setter's false is ignored.
void AnimationClip::sample(GameObject& root, float time) const {
    for (const auto& b : curves) {
        Transform* t = b.path.empty() ? &root.transform() : root.transform().find(b.path);
        if (!t) continue;
        const auto* set = clipprops::find(b.component, b.property);
        if (!set) continue;
        (*set)(t->gameObject(), b.curve.evaluate(time));
    }
}

bool AnimationClip::posesOwnTransformOnly() const {
    if (curves.empty() || clipprops::transformReplaced()) return false;
    for (const auto& b : curves) {
        if (!b.path.empty() || b.component != "Transform") return false;
        const std::string_view p = b.property;
        // In "localPosition.x", 15 characters, the dot is at index 13 and the field is the first
        // 13 characters. The size test comes first because p.size() - 2 would wrap around on a
        // shorter name.
        const bool channel = p.size() >= 2 && p[p.size() - 2] == '.' && (p.back() == 'x' || p.back() == 'y' || p.back() == 'z');
        if (!channel) return false;
        const std::string_view field = p.substr(0, p.size() - 2);
        if (field != "localPosition" && field != "localScale") return false;
    }
    return true;
}

// Builds into a local clip and hands it over only at the end, so a failure half way drops what was
// read. A missing format is accepted, a different one is not.
std::unique_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<AnimationClip> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("a clip is a JSON object");
    if (j.contains("format") && j["format"] != "engine.clip/1") return fail("not an engine.clip/1 file");
    auto clip = std::make_unique<AnimationClip>();
    // For an absent key, value gives its default while at throws; both throw on a wrong type. So a
    // curve needs component, property and keys, but not path, and the throws all end as "bad
    // clip".
    try {
        clip->name = j.value("name", std::string{});
        clip->length = j.value("length", 0.f);
        clip->frameRate = j.value("frameRate", 60.f);
        if (j.contains("wrap")) {
            const auto& w = j["wrap"];
            if (w.is_string()) {
                if (!wrapFromName(w.get<std::string>(), clip->wrap)) return fail("unknown wrap '" + w.get<std::string>() + "'");
            } else {
                // A number is taken as the enumerator's own value, so renumbering WrapMode would
                // change the meaning of such data; names are not affected.
                clip->wrap = static_cast<WrapMode>(w.get<int>());
            }
        }
        for (const auto& c : j.value("curves", nlohmann::json::array())) {
            CurveBinding b;
            b.path = c.value("path", std::string{});
            b.component = c.at("component").get<std::string>();
            b.property = c.at("property").get<std::string>();
            for (const auto& k : c.at("keys")) {
                if (!k.is_array() || k.size() < 2) return fail("a key is [t, v, inTangent, outTangent]");
                auto num = [](const nlohmann::json& v) {
                    // Stepped keys write their tangents as the text "inf".
                    if (v.is_string()) return v.get<std::string>() == "-inf" ? -INFINITY : INFINITY;
                    return v.get<float>();
                };
                // [0.5, 2] becomes a key at 0.5 with value 2 and both tangents 0. Keys stay in the
                // order of the data; nothing here sorts them.
                Keyframe key{num(k[0]), num(k[1]), k.size() > 2 ? num(k[2]) : 0.f, k.size() > 3 ? num(k[3]) : 0.f};
                b.curve.keys.push_back(key);
            }
            clip->curves.push_back(std::move(b));
        }
        for (const auto& e : j.value("events", nlohmann::json::array())) {
            ClipEvent ev;
            ev.time = e.value("time", 0.f);
            ev.method = e.value("method", std::string{});
            // The argument is held as text: 3 becomes "3" and an object becomes its JSON. toJson
            // writes that text as a string, which reads back unchanged.
            if (e.contains("arg")) ev.arg = e["arg"].is_string() ? e["arg"].get<std::string>() : e["arg"].dump();
            clip->events.push_back(std::move(ev));
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("bad clip: ") + e.what());
    }
    return clip;
}

nlohmann::json AnimationClip::toJson() const {
    nlohmann::json j{{"format", "engine.clip/1"}, {"name", name}, {"length", length}, {"frameRate", frameRate},
                     {"wrap", wrapName(wrap)}};
    // JSON has no infinity, and nlohmann would dump it as null, which fromJson cannot read as a
    // number. The text form survives the round trip.
    auto num = [](float v) -> nlohmann::json {
        if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
        return v;
    };
    auto& cs = j["curves"] = nlohmann::json::array();
    for (const auto& b : curves) {
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& k : b.curve.keys) keys.push_back({num(k.time), num(k.value), num(k.inTangent), num(k.outTangent)});
        cs.push_back({{"path", b.path}, {"component", b.component}, {"property", b.property}, {"keys", keys}});
    }
    auto& es = j["events"] = nlohmann::json::array();
    for (const auto& e : events) es.push_back({{"time", e.time}, {"method", e.method}, {"arg", e.arg}});
    return j;
}

} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_anim_scene_register() { engine::anim::registerTypes(engine::data::TypeRegistry::instance()); }

namespace {
// The comma gives the void call a value to initialise from, so it runs with the static
// initialisers.
const bool s_registered = (hh_engine_anim_scene_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "animation types", &hh_engine_anim_scene_register);
} // namespace
