#pragma once
// JsonHelper: reads a JSON text whose top level is an array into a list of records, each element's members
// filled into the record's described fields by name (members the record lacks are ignored, fields the text
// lacks keep their defaults). The array is parsed as JSON, never spliced into other text, so no content can
// change the structure; a text that is not one array gives an empty list and an error log, not an exception.
// Include only where it is used: it brings in the JSON reader.
#include "engine/data/Codec.h"
#include "engine/data/Describe.h"
#include "engine/data/Json.h"

#include <string_view>
#include <vector>

namespace Nerith::Framework {

class JsonHelper {
public:
    template <class T> struct Wrapper {
        std::vector<T> items;
        static void describe(engine::data::Describe<Wrapper> &d) { d.field("items", &Wrapper::items); }
    };

    template <class T> static std::vector<T> FromJsonArray(std::string_view jsonArray) {
        engine::data::Json items;
        if (!ParseArray(jsonArray, items))
            return {};
        engine::data::ReadContext ctx;
        const engine::data::TypeInfo &type = ctx.registry().template ensure<T>();
        for (auto &element : items)
            if (element.is_object())
                KeepKnownMembers(type, element);
        Wrapper<T> wrapper;
        engine::data::Json doc = engine::data::Json::object();
        doc["items"] = std::move(items);
        try {
            engine::data::readValue(doc, wrapper, ctx);
            ctx.finish();
        } catch (const std::exception &e) {
            LogReadError(e.what());
            return {};
        }
        return std::move(wrapper.items);
    }

private:
    // False, with an error log, when the text is not one JSON array.
    static bool ParseArray(std::string_view text, engine::data::Json &out);
    static void KeepKnownMembers(const engine::data::TypeInfo &type, engine::data::Json &element);
    static void LogReadError(const char *what);
};

} // namespace Nerith::Framework
