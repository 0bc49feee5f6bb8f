#version 330 core
// shader: Hearthold/FastSkin
uniform vec4 _BaseColor;
out vec4 fragColor;

void main() { fragColor = _BaseColor; }
