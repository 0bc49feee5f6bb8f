#version 330 core
// shader: Hearthold/Static
// Static meshes. Instanced: each visible index picks three texels of the instance buffer, the top three rows
// of the object's matrix taken column by column. One object (a mesh renderer): its own matrix.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in int aInstance;
layout(location = 4) in vec2 aUv;

uniform samplerBuffer _InstanceData;
uniform int _InstanceBase;   // first texel of the matrices' region
uniform int _Instanced;
uniform mat4 _ObjectToWorld;
uniform mat4 _ViewProjection;

out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
    mat4 m = _ObjectToWorld;
    if (_Instanced != 0) {
        int t = _InstanceBase + aInstance * 3;
        vec4 a = texelFetch(_InstanceData, t);
        vec4 b = texelFetch(_InstanceData, t + 1);
        vec4 c = texelFetch(_InstanceData, t + 2);
        m = mat4(vec4(a.xyz, 0.0), vec4(a.w, b.xy, 0.0), vec4(b.zw, c.x, 0.0), vec4(c.yzw, 1.0));
    }
    gl_Position = _ViewProjection * m * vec4(aPosition, 1.0);
    vNormal = mat3(m) * aNormal;
    vColor = aColor;
    vUv = aUv;
}
