#version 330 core
// shader: Hearthold/Shadow
// keywords: INSTANCED
// Blob shadows: quads on the ground in world space, uv 0 to 1 across each.
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec2 aUv;
uniform mat4 _ViewProjection;
#ifdef INSTANCED
in mat4 _ObjectToWorld;
in vec4 _BaseColor;
flat out vec4 vBaseColor;
#else
uniform mat4 _ObjectToWorld;
#endif

out vec2 vUv;

void main() {
    vUv = aUv;
#ifdef INSTANCED
    vBaseColor = _BaseColor;
#endif
    gl_Position = _ViewProjection * _ObjectToWorld * vec4(aPosition, 1.0);
}
