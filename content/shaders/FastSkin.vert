#version 330 core
// shader: Hearthold/FastSkin
// keywords: ENABLE_GPU_SKINNING ENABLE_VERTEX_ANIMATION INSTANCED
// Crowd bodies. GPU skinning: three texels per bone and frame hold the matrix's top rows, the translation
// normalised by _MinMaxPosBounds; up to four bones per vertex from UV2/UV3 (index, weight, index, weight),
// two frames blended while the state changes clip. Vertex animation: the frame's skinned position of each
// vertex, one texel each, normalised the same way. _IsAnim 0 draws the bind pose.
layout(location = 0) in vec3 aPosition;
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
flat out vec4 vBaseColor;
#else
uniform mat4 _ObjectToWorld;
uniform float _IsAnim;
uniform float _IsAnimBlend;
uniform float _AnimFrameStartIndex;
uniform float _NextAnimFrameStartIndex;
uniform float _AnimBlendProgress;
uniform vec4 _MinMaxPosBounds;
#endif

out vec3 vWorld;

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
#ifdef INSTANCED
    vBaseColor = _BaseColor;
#endif
    vec4 world = _ObjectToWorld * vec4(local, 1.0);
    vWorld = world.xyz;
    gl_Position = _ViewProjection * world;
}
