#version 330 core
// shader: Hearthold/Highlight
// The glowing copy over a selected model: one object, its own matrix.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;

uniform mat4 _ObjectToWorld;
uniform mat4 _ViewProjection;

out vec3 vNormal;

void main() {
    gl_Position = _ViewProjection * _ObjectToWorld * vec4(aPosition, 1.0);
    vNormal = mat3(_ObjectToWorld) * aNormal;
}
