#pragma once
// ModelHighlightPreview: a placeholder until model highlighting is built.
namespace AppLogic {

class ModelHighlightPreview {
public:
    static void Init() {}
};

} // namespace AppLogic
