#version 330 core
// shader: Hearthold/FastSkin
// The baked bodies carry no normals: each face is lit by the normal of its own slope on screen.
flat in vec4 vBaseColor;   // the part's colour times the material's
#define _BaseColor vBaseColor
uniform vec3 _LightDirection;   // towards the light, world space
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _NightColor;
uniform vec4 _NightColor2;
uniform float _NightRatio;
uniform float _Indoor;

in vec3 vWorld;
out vec4 fragColor;

void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    // The screen's derivatives give either face's normal: light the one turned to the light.
    float d = abs(dot(n, normalize(_LightDirection)));
    vec3 night = mix(vec3(1.0), _Indoor > 0.5 ? _NightColor2.rgb : _NightColor.rgb, _NightRatio);
    fragColor = vec4(_BaseColor.rgb * (_AmbientColor.rgb + _LightColor.rgb * d) * night, _BaseColor.a);
}
