#version 330 core
// shader: Hearthold/Particle
// A soft round spark with a bright core, no texture needed.
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

void main() {
    float r = length(vUv - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.2, 1.0, r);
    vec3 core = mix(vColor.rgb, vec3(1.0), 0.6 * (1.0 - smoothstep(0.0, 0.35, r)));
    fragColor = vec4(core, vColor.a * a);
}
