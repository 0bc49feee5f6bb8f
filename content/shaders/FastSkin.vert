#version 330 core
// shader: Hearthold/FastSkin
// keywords: _GpuSkinning _VertexAnimation
// Until the crowd's skinning shader is written: the bind pose in the material's colour.
layout(location = 0) in vec3 aPosition;
uniform mat4 _ObjectToWorld;
uniform mat4 _ViewProjection;

out vec3 vWorld;

void main() {
    vec4 world = _ObjectToWorld * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = _ViewProjection * world;
}
