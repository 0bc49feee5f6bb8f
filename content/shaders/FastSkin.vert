#version 330 core
// shader: Hearthold/FastSkin
// keywords: ENABLE_GPU_SKINNING ENABLE_VERTEX_ANIMATION INSTANCED
// Crowd bodies. GPU skinning: three texels per bone and frame hold the matrix's top rows, the translation
// normalised by _MinMaxPosBounds; up to four bones per vertex from UV2/UV3 (index, weight, index, weight),
// two frames blended while the state changes clip. Vertex animation: the frame's skinned position of each
// vertex, one texel each, normalised the same way. _IsAnim 0 draws the bind pose.
// The vertex colour says which part a vertex is (skin, hair, top, trousers; none: shoes and eyes), and _Look
// which colour each part wears: indices into the palettes below, packed 3, 3, 5 and 4 bits.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 5) in vec4 aUv2;
layout(location = 6) in vec4 aUv3;
uniform mat4 _ViewProjection;
uniform sampler2D _AnimTexture;
#ifdef INSTANCED
// Figures sharing a material are drawn together: each renderer's own values arrive per instance.
in mat4 _ObjectToWorld;
in float _IsAnim;
in float _IsAnimBlend;
in float _AnimFrameStartIndex;
in float _NextAnimFrameStartIndex;
in float _AnimBlendProgress;
in vec4 _MinMaxPosBounds;
in vec4 _BaseColor;
in float _Look;
#else
uniform mat4 _ObjectToWorld;
uniform float _IsAnim;
uniform float _IsAnimBlend;
uniform float _AnimFrameStartIndex;
uniform float _NextAnimFrameStartIndex;
uniform float _AnimBlendProgress;
uniform vec4 _MinMaxPosBounds;
uniform vec4 _BaseColor;
uniform float _Look;
#endif

out vec3 vWorld;
flat out vec4 vBaseColor;

const vec3 kSkin[8] = vec3[8](vec3(0.98, 0.84, 0.72), vec3(0.93, 0.76, 0.62), vec3(0.85, 0.66, 0.5), vec3(0.72, 0.52, 0.36),
                              vec3(0.58, 0.4, 0.27), vec3(0.45, 0.3, 0.2), vec3(0.95, 0.8, 0.68), vec3(0.8, 0.6, 0.45));
const vec3 kHair[8] = vec3[8](vec3(0.85, 0.62, 0.3), vec3(0.12, 0.1, 0.1), vec3(0.3, 0.2, 0.13), vec3(0.6, 0.28, 0.15),
                              vec3(0.95, 0.85, 0.55), vec3(0.7, 0.7, 0.72), vec3(0.45, 0.28, 0.16), vec3(0.95, 0.93, 0.88));
// Everyday tops 0-15, then the staff's: manager, maintenance, secretary, clerk, cleaner.
const vec3 kTop[21] = vec3[21](vec3(0.85, 0.25, 0.25), vec3(0.4, 0.65, 0.9), vec3(0.95, 0.8, 0.25), vec3(0.35, 0.7, 0.35),
                               vec3(0.6, 0.4, 0.8), vec3(0.95, 0.55, 0.45), vec3(0.4, 0.8, 0.75), vec3(0.92, 0.92, 0.9),
                               vec3(0.5, 0.5, 0.55), vec3(0.95, 0.6, 0.75), vec3(0.55, 0.6, 0.3), vec3(0.55, 0.2, 0.25),
                               vec3(0.6, 0.9, 0.7), vec3(0.3, 0.4, 0.65), vec3(0.8, 0.65, 0.2), vec3(0.75, 0.7, 0.95),
                               vec3(0.15, 0.2, 0.38), vec3(1.0, 0.5, 0.1), vec3(0.97, 0.97, 1.0), vec3(0.1, 0.55, 0.3),
                               vec3(0.1, 0.6, 0.65));
// Everyday trousers 0-7, then the staff's: suit, overalls, skirt, khaki, tunic; then pets' ears.
const vec3 kTrousers[16] = vec3[16](vec3(0.35, 0.25, 0.18), vec3(0.25, 0.35, 0.55), vec3(0.15, 0.15, 0.17), vec3(0.75, 0.68, 0.5),
                                    vec3(0.45, 0.45, 0.5), vec3(0.18, 0.22, 0.35), vec3(0.4, 0.42, 0.28), vec3(0.85, 0.8, 0.7),
                                    vec3(0.13, 0.17, 0.32), vec3(0.95, 0.45, 0.1), vec3(0.1, 0.1, 0.12), vec3(0.7, 0.6, 0.4),
                                    vec3(0.1, 0.5, 0.55), vec3(0.3, 0.2, 0.14), vec3(0.55, 0.4, 0.3), vec3(0.2, 0.2, 0.22));

vec3 lookColour() {
    // A body baked without parts (every weight 1) keeps the plain colour.
    if (dot(aColor, vec4(1.0)) > 1.5) return vec3(1.0);
    int look = int(_Look + 0.5);
    vec3 c = aColor.r * kSkin[look & 7] + aColor.g * kHair[(look >> 3) & 7] + aColor.b * kTop[min((look >> 6) & 31, 20)] +
             aColor.a * kTrousers[(look >> 11) & 15];
    return c + (1.0 - dot(aColor, vec4(1.0))) * vec3(0.16, 0.15, 0.15);
}

vec4 animTexel(int i) {
    int width = textureSize(_AnimTexture, 0).x;
    return texelFetch(_AnimTexture, ivec2(i % width, i / width), 0);
}

float unpack(float v) { return _MinMaxPosBounds.x + v * (_MinMaxPosBounds.y - _MinMaxPosBounds.x); }

#ifdef ENABLE_GPU_SKINNING
vec3 bonePoint(int frameStart, float bone, vec4 p) {
    int at = frameStart + int(bone) * 3;
    vec4 r0 = animTexel(at), r1 = animTexel(at + 1), r2 = animTexel(at + 2);
    r0.w = unpack(r0.w);
    r1.w = unpack(r1.w);
    r2.w = unpack(r2.w);
    return vec3(dot(r0, p), dot(r1, p), dot(r2, p));
}

vec3 skin(int frameStart, vec4 p) {
    return bonePoint(frameStart, aUv2.x, p) * aUv2.y + bonePoint(frameStart, aUv2.z, p) * aUv2.w +
           bonePoint(frameStart, aUv3.x, p) * aUv3.y + bonePoint(frameStart, aUv3.z, p) * aUv3.w;
}
#endif

void main() {
    vec3 local = aPosition;
    if (_IsAnim > 0.5) {
#if defined(ENABLE_GPU_SKINNING)
        vec4 p = vec4(aPosition, 1.0);
        local = skin(int(_AnimFrameStartIndex + 0.5), p);
        if (_IsAnimBlend > 0.5)
            local = mix(local, skin(int(_NextAnimFrameStartIndex + 0.5), p), _AnimBlendProgress);
#elif defined(ENABLE_VERTEX_ANIMATION)
        vec4 t = animTexel(int(_AnimFrameStartIndex + 0.5) + gl_VertexID);
        local = vec3(unpack(t.x), unpack(t.y), unpack(t.z));
#endif
    }
    vBaseColor = vec4(lookColour(), 1.0) * _BaseColor;
    vec4 world = _ObjectToWorld * vec4(local, 1.0);
    vWorld = world.xyz;
    gl_Position = _ViewProjection * world;
}
