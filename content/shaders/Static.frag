#version 330 core
// shader: Hearthold/Static
// Vertex colour times the material's colour, under one directional light and an ambient term.
uniform vec4 _BaseColor;
uniform vec3 _LightDirection;   // towards the light, world space
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;

in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, normalize(_LightDirection)), 0.0);
    vec4 base = vColor * _BaseColor;
    fragColor = vec4(base.rgb * (_AmbientColor.rgb + _LightColor.rgb * d), base.a);
}
