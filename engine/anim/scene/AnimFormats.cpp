/*
 * Turns parsed JSON documents into animation assets through one reader per format string. Each
 * reader builds its object with the type's own fromJson and returns it as the single loaded
 * object. If that fails, it warns with the format name and the parse error and returns an empty
 * list.
 */
#include "engine/anim/scene/AnimTypeGroups.h"

#include "engine/anim/scene/AnimationClip.h"
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/Director.h"
#include "engine/assets/Formats.h"
#include "engine/data/Context.h"
#include "engine/data/Json.h"
#include "engine/data/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::anim::detail {
namespace {
// The reader outlives this call, so it copies fromJson; format is copied only as a pointer and
// must point to lasting text, such as a literal.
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
    // Not made with addFormat, whose fromJson callback gets no ctx, while the clips here are read
    // through ctx after parsing.
    assets::registerFormat("engine.animator/1", [](const data::Json& doc, data::ReadContext& ctx) {
        std::vector<assets::LoadedObject> out;
        std::string error;
        auto controller = AnimatorController::fromJson(doc, &error);
        if (!controller) {
            ctx.warn("engine.animator/1: " + error);
            return out;
        }
        // The states name their clips; the file maps those names to clip assets.
        if (doc.contains("clips")) {
            const auto& type = ctx.registry().ensure<AnimatorController>();
            // Passes a document holding just "clips", so no other key of the file reaches
            // readFields.
            ctx.readFields(type, type.fromObject(controller.get()), data::Json{{"clips", doc["clips"]}});
            ctx.finish();
        }
        out.push_back({0, std::move(controller)});
        return out;
    });
}

} // namespace engine::anim::detail
