#version 330 core
// shader: Hearthold/Particle
// Particle quads in the system's space, each vertex carrying its particle's colour.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec2 aUv;
uniform mat4 _ObjectToWorld;
uniform mat4 _ViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = _ViewProjection * _ObjectToWorld * vec4(aPosition, 1.0);
}
