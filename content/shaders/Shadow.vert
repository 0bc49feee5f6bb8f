#version 330 core
// shader: Hearthold/Shadow
// Blob shadows: quads on the ground in world space, uv 0 to 1 across each.
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec2 aUv;
uniform mat4 _ObjectToWorld;
uniform mat4 _ViewProjection;

out vec2 vUv;

void main() {
    vUv = aUv;
    gl_Position = _ViewProjection * _ObjectToWorld * vec4(aPosition, 1.0);
}
