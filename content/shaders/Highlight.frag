#version 330 core
// shader: Hearthold/Highlight
// Flat translucent colour, a little brighter on faces turned to the light; _BaseColor's alpha breathes.
uniform vec4 _BaseColor;
uniform vec3 _LightDirection;

in vec3 vNormal;
out vec4 fragColor;

void main() {
    float d = max(dot(normalize(vNormal), normalize(_LightDirection)), 0.0);
    fragColor = vec4(_BaseColor.rgb * (0.8 + 0.2 * d), _BaseColor.a);
}
