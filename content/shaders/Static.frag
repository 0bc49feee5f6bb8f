#version 330 core
// shader: Hearthold/Static
// Vertex colour times the material's colour, under one directional light and an ambient term, tinted by the time
// of day. A surface may carry a pattern drawn from its uv (metres along the surface): v holds the pattern's kind
// in steps of 64 m, so one material and one mesh serve every floor and wall, and no texture is kept.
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
in vec2 vUv;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

// 1 near a line of the grid (cells of size s, lines w wide), else 0.
float lines(float x, float s, float w) {
    float f = fract(x / s) * s;
    return step(f, w) + step(s - w, f);
}

// The shade the pattern lays over the surface's colour.
float pattern(int kind, vec2 p) {
    if (kind == 1) {   // boards: planks 0.18 m wide, butt joints staggered per plank
        float row = floor(p.y / 0.18);
        float joint = lines(p.x + hash(vec2(row, 1.0)) * 1.4, 1.4, 0.015);
        float seam = lines(p.y, 0.18, 0.012);
        return (0.9 + 0.16 * hash(vec2(row, 7.0))) * (1.0 - 0.35 * max(seam, joint));
    }
    if (kind == 2) {   // tiles: 0.4 m squares with grout
        return 1.0 - 0.3 * max(lines(p.x, 0.4, 0.012), lines(p.y, 0.4, 0.012));
    }
    if (kind == 3) {   // wallpaper: two-tone stripes with a small dot
        float stripe = step(0.5, fract(p.x / 0.24));
        vec2 c = fract(p / vec2(0.24, 0.3)) - vec2(0.75, 0.5);
        float dot_ = step(length(c * vec2(1.0, 0.8)), 0.035);
        return 0.92 + 0.1 * stripe - 0.12 * dot_;
    }
    if (kind == 4) {   // pavement: 1 m slabs, each a little different
        vec2 cell = floor(p);
        return (0.92 + 0.1 * hash(cell)) * (1.0 - 0.3 * max(lines(p.x, 1.0, 0.025), lines(p.y, 1.0, 0.025)));
    }
    if (kind == 5) {   // checker: shop and kitchen floors
        vec2 cell = floor(p / 0.4);
        return 0.84 + 0.2 * mod(cell.x + cell.y, 2.0);
    }
    if (kind == 6) {   // grass: patches of lighter and darker green
        return 0.9 + 0.08 * hash(floor(p / 1.5)) + 0.05 * hash(floor(p / 0.37));
    }
    if (kind == 7) {   // carpet: a fine weave
        return 0.93 + 0.07 * hash(floor(p / 0.05));
    }
    return 1.0;
}

void main() {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, normalize(_LightDirection)), 0.0);
    vec4 base = vColor * _BaseColor;
    int kind = int(floor(vUv.y / 64.0 + 0.001));
    if (kind > 0) base.rgb *= pattern(kind, vec2(vUv.x, vUv.y - 64.0 * float(kind)));
    vec3 night = mix(vec3(1.0), _Indoor > 0.5 ? _NightColor2.rgb : _NightColor.rgb, _NightRatio);
    fragColor = vec4(base.rgb * (_AmbientColor.rgb + _LightColor.rgb * d) * night, base.a);
}
