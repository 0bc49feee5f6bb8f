#version 330 core
// shader: Hearthold/Shadow
// A soft dark disc: darkest in the middle, gone at the quad's inner circle.
#ifdef INSTANCED
flat in vec4 vBaseColor;
#define _BaseColor vBaseColor
#else
uniform vec4 _BaseColor;
#endif

in vec2 vUv;
out vec4 fragColor;

void main() {
    float r = length(vUv - vec2(0.5)) * 2.0;
    float a = 0.45 * _BaseColor.a * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
