#include "engine/anim/scene/AnimTypeGroups.h"

#include "engine/anim/scene/AnimationClip.h"
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/Director.h"
#include "engine/assets/Formats.h"
#include "engine/data/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::anim::detail {
namespace {
template <class T, class F> void addFormat(const char* format, F fromJson) {
    assets::registerFormat(format, [fromJson, format](const data::Json& doc, data::ReadContext& ctx) {
        std::vector<assets::LoadedObject> out;
        std::string error;
        std::unique_ptr<T> obj = fromJson(doc, &error);
        if (!obj) {
            ctx.warn(std::string(format) + ": " + error);
            return out;
        }
        out.push_back({0, std::move(obj)});
        return out;
    });
}
} // namespace

void registerFormats() {
    addFormat<AnimationClip>("engine.clip/1", [](const data::Json& j, std::string* e) { return AnimationClip::fromJson(j, e); });
    addFormat<TimelineAsset>("engine.timeline/1", [](const data::Json& j, std::string* e) { return TimelineAsset::fromJson(j, e); });
    addFormat<AnimatorController>("engine.animator/1",
                                  [](const data::Json& j, std::string* e) { return AnimatorController::fromJson(j, e); });
}

} // namespace engine::anim::detail
