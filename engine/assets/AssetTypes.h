#pragma once
// Asset types of the engine that bundles and resources hand out. Pixels, meshes and materials are
// placeholders: their sizes and names are kept, nothing is decoded.
#include "engine/data/Describe.h"
#include "engine/object/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

class Texture2D : public Object {
public:
    int width = 0, height = 0;
    std::string format = "RGBA32", filter = "Bilinear", wrap = "Clamp";
    data::Bytes pixels;   // the encoded image when the file has one
    static void describe(data::Describe<Texture2D>& d);
};

class Sprite : public Object {
public:
    Ref<Texture2D> texture;
    glm::vec4 rect{0, 0, 0, 0};     // x, y, width, height in texture pixels
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0, 0, 0, 0};   // left, bottom, right, top
    float pixelsPerUnit = 100;
    static void describe(data::Describe<Sprite>& d);
};

class TextAsset : public Object {
public:
    std::string text;
    data::Bytes bytes;
    static void describe(data::Describe<TextAsset>& d);
};

class Mesh : public Object {
public:
    data::Bytes data;
    static void describe(data::Describe<Mesh>& d);
};

class Material : public Object {
public:
    std::string shader;
    glm::vec2 mainTextureOffset{0, 0};
    glm::vec2 mainTextureScale{1, 1};
    // A copy of the shader and properties, for a component that animates its own material.
    void copyFrom(const Material& other) {
        name = other.name;
        shader = other.shader;
        mainTextureOffset = other.mainTextureOffset;
        mainTextureScale = other.mainTextureScale;
    }
    static void describe(data::Describe<Material>& d);
};

} // namespace engine
