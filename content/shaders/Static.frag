#version 330 core
// shader: Hearthold/Static
// Vertex colour times the material's colour, under one directional light and an ambient term, tinted by the time
// of day.
uniform vec4 _BaseColor;
uniform vec3 _LightDirection;   // towards the light, world space
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
// The time of day: the sky colour (or the indoor one) by the night value.
uniform vec4 _NightColor;
uniform vec4 _NightColor2;
uniform float _NightRatio;
uniform float _Indoor;

in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, normalize(_LightDirection)), 0.0);
    vec4 base = vColor * _BaseColor;
    vec3 night = mix(vec3(1.0), _Indoor > 0.5 ? _NightColor2.rgb : _NightColor.rgb, _NightRatio);
    fragColor = vec4(base.rgb * (_AmbientColor.rgb + _LightColor.rgb * d) * night, base.a);
}
