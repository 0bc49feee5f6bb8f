#pragma once
// The UI types register in groups, each compiled in its own file, so that no one file makes the field
// descriptions of every UI class. Called in this order by registerTypes (UiTypes.cpp).
namespace engine::data {
class TypeRegistry;
}

namespace engine::ui::detail {
void registerGraphicTypes(data::TypeRegistry& r);   // fonts, canvases, graphics, texts, masks
void registerControlTypes(data::TypeRegistry& r);   // selectables and the scroll view
void registerLayoutTypes(data::TypeRegistry& r);    // layout groups, fitters and the recycling lists
} // namespace engine::ui::detail
