/*
 * Holds the GLSL text for meshes, sky, sprites, the post pass and the UI, and picks the header
 * that lets one text compile on desktop GL and on GL ES. DialectOf reads the context's version
 * string and Prelude returns the matching first lines. Vertex and fragment texts are joined by the
 * names of their in and out variables, and by uniform names to the C++ code, so a rename has to be
 * made on every side. Array sizes here must agree with the light limits used there.
 */
#include "app/gl/shader_sources.h"

namespace redline::ShaderSources {

// GLSL wants #version before anything else, so this text must be the first string handed to the
// compiler and the sources must not carry a version line of their own.
std::string_view Prelude(GlslDialect dialect) {
    switch (dialect) {
        case GlslDialect::Es300:
            // highp throughout: a uniform that both stages read must have one precision, and the
            // picture should match the desktop's.
            return "#version 300 es\n"
                   "precision highp float;\n"
                   "precision highp int;\n"
                   "precision highp sampler2D;\n";
        case GlslDialect::Core330:
            break;
    }
    // Desktop GLSL has default precisions, so the version line is enough.
    return "#version 330 core\n";
}

// ES contexts begin their version string with this prefix; anything else is treated as desktop GL.
GlslDialect DialectOf(std::string_view glVersion) {
    return glVersion.starts_with("OpenGL ES") ? GlslDialect::Es300 : GlslDialect::Core330;
}

// Serves both mesh programs: the lit one reads the separate outputs and adds lamps per pixel, the
// Gouraud one reads just vFinal. Ambient runs from full on faces turned up to 0.6 on faces turned
// down. uDirDir is the way the light travels, hence the minus, and step() removes highlights from
// faces turned away from it. Fog keeps exp(-(density * distance)²) of the mesh's colour: density
// 0.01 at distance 100 leaves 0.37. Unlit meshes skip the lighting but still get emission and fog.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform float uSpecular;
uniform float uShininess;
uniform int uLit;
uniform vec3 uCamPos;
uniform vec3 uAmbient;
uniform int uDirCount;
uniform vec3 uDirDir[2];
uniform vec3 uDirColor[2];
uniform vec4 uFog;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vBase;
out vec3 vLight;  // ambient and sun, lit per vertex: software rasterisers pay per pixel
out vec3 vSpec;
out float vFog;
out vec4 vFinal;  // the whole colour, for meshes no point light reaches
uniform vec3 uEmission;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Uniform or near-uniform scales only, so the model matrix serves for normals.
    vec3 n = normalize(mat3(uModel) * aNormal);
    vNormal = n;
    vBase = uColor * aColor;
    vLight = vec3(1.0);
    vSpec = vec3(0.0);
    if (uLit == 1) {
        vec3 v = normalize(uCamPos - world.xyz);
        vLight = uAmbient * (0.8 + 0.2 * n.y);
        for (int i = 0; i < uDirCount; ++i) {
            vec3 l = -uDirDir[i];
            float d = max(dot(n, l), 0.0);
            vLight += uDirColor[i] * d;
            vec3 h = normalize(l + v);
            vSpec += uDirColor[i] * pow(max(dot(n, h), 0.0), uShininess) * step(0.0001, d) * uSpecular;
        }
    }
    float dist = length(uCamPos - world.xyz);
    vFog = uFog.a > 0.0 ? exp(-pow(uFog.a * dist, 2.0)) : 1.0;
    vFinal = vec4(mix(uFog.rgb, vBase.rgb * vLight + vSpec + uEmission, vFog), vBase.a);
    gl_Position = uViewProj * world;
}
)";

// Adds up to eight lamps to the interpolated light. Attenuation is (1 - r²)² with r the share of
// the range: 0.56 at half range and 0 at the full range, so lamps that SetPointLights leaves out
// for lack of reach would have added nothing. A spot's edge softens over 0.08 of cosine: a 60
// degree cone starts at 0.866 and is full at 0.946. Back faces flip the normal, so double-sided
// meshes take lamp light on the side that is seen.
const char* const kLitFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec4 vBase;
in vec3 vLight;
in vec3 vSpec;
in float vFog;
uniform vec3 uEmission;
uniform int uLit;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform vec4 uPointSpot[8];
uniform vec4 uFog;
out vec4 oColor;
void main() {
    vec3 light = vLight;
    if (uLit == 1 && uPointCount > 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toL = uPointPos[i].xyz - vWorld;
            float dist = length(toL);
            vec3 l = toL / max(dist, 1e-4);
            float r = dist / uPointPos[i].w;
            float att = clamp(1.0 - r * r, 0.0, 1.0);
            att *= att;
            if (uPointSpot[i].w > -1.5) att *= smoothstep(uPointSpot[i].w, uPointSpot[i].w + 0.08, dot(-l, uPointSpot[i].xyz));
            light += uPointColor[i] * max(dot(n, l), 0.0) * att;
        }
    }
    vec3 c = vBase.rgb * light + vSpec + uEmission;
    c = mix(uFog.rgb, c, vFog);
    oColor = vec4(c, vBase.a);
}
)";

// Lighting and fog are already in vFinal, but no point lights, so it suits only meshes that need
// none.
const char* const kGouraudFragment = R"(in vec4 vFinal;
out vec4 oColor;
void main() { oColor = vFinal; }
)";

// Makes one oversized triangle from the vertex number alone: 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), which covers the whole screen. Depth 0.9999 lies just inside the far plane, so the sky
// passes where the buffer still holds its cleared value of 1 and fails behind nearer meshes.
const char* const kSkyVertex = R"(out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// dir.y is the sine of the height above the horizon: the zenith colour is reached at 0.55, about
// 33 degrees up, and the ground colour at 0.08 below. The sun is a tight disc (power 900) plus a
// wide glow (power 12). Stars come from hashing cells of the world direction, so they stay put
// while the camera turns; only hashes above 0.9965 light up, and a second hash varies their
// brightness.
const char* const kSkyFragment = R"(in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTan;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uStars;
out vec4 oColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTan.x * uRight + vNdc.y * uTan.y * uUp);
    float t = dir.y;
    vec3 c = t > 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, t)) : mix(uHorizon, uGround, smoothstep(0.0, 0.08, -t));
    float s = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 900.0) * 4.0 + pow(s, 12.0) * 0.18);
    if (uStars > 0.0 && t > 0.02) {
        vec3 cell = floor(dir * 220.0);
        float h = hash(cell);
        c += vec3(step(0.9965, h) * uStars * (0.5 + 0.5 * hash(cell + 7.0)));
    }
    oColor = vec4(c, 1.0);
}
)";

// Corners arrive in world space, so no model matrix is applied.
const char* const kSpriteVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform float uSoftness;
out vec4 oColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(1.0 - uSoftness, 1.0, r);
    if (a <= 0.003) discard;
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The same single triangle, with texture coordinates running to 2 so that the visible part spans
// exactly 0 to 1.
const char* const kPostVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The smear steps towards the centre: with uDistance 0.1, a pixel at the middle of the right edge
// averages taps over 0.06 of the width. Below 0.0005 one read replaces the eight. The unfiltered
// path clamps its texel because texelFetch is undefined outside the image. The vignette reaches
// its strongest in the corners, where uVignette 0.5 leaves 0.6 of the brightness.
const char* const kPostFragment = R"(in vec2 vUv;
uniform sampler2D uScene;
uniform float uDistance;
uniform float uVignette;
uniform int uFiltered;  // 1: the scene is smaller than the window and is stretched smoothly
out vec4 oColor;
// Unfiltered reads where the sizes match: a software rasteriser filters slowly.
vec3 scene(vec2 uv) {
    if (uFiltered == 1) return texture(uScene, uv).rgb;
    ivec2 size = textureSize(uScene, 0);
    return texelFetch(uScene, clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1), 0).rgb;
}
void main() {
    vec3 c;
    if (uDistance > 0.0005) {
        // The smear grows towards the edges; the middle, where the bike is, stays sharp.
        vec2 d = (vUv - 0.5) * uDistance * 1.2 * smoothstep(0.05, 0.45, length(vUv - 0.5));
        // Eight taps along the streak, started a different share of a tap along for each pixel:
        // evenly spaced taps showed as copies of anything thin, the dither blends them into one.
        float start = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
        c = vec3(0.0);
        for (int i = 0; i < 8; ++i) c += scene(vUv - d * ((float(i) + start) / 8.0));
        c /= 8.0;
    } else {
        c = scene(vUv);
    }
    vec2 q = vUv - 0.5;
    c *= 1.0 - uVignette * dot(q, q) * 1.6;
    oColor = vec4(c, 1.0);
}
)";

const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vSize;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vSize = aSize;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes: 0 plain (and glyphs, shape.w 1; pictures, shape.w 2), 1 rounded box, 2 ellipse, 3 ring, 4 soft
// glow. Fills: method -1 none, 0 horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360.
const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vSize;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uAtlas;
out vec4 oColor;
const float PI = 3.14159265;
float sweep(vec2 p, vec2 start, float total, bool clockwise) {
    vec2 perp = clockwise ? vec2(start.y, -start.x) : vec2(-start.y, start.x);
    float a = atan(dot(perp, p), dot(start, p));
    if (a < 0.0) a += 2.0 * PI;
    return a / total;
}
// Signed distance to a five-pointed star of outer radius r, points up; rf sets the inner radius.
float star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
void main() {
    int kind = int(vShape.x + 0.5);
    // Glyphs read coverage from the atlas, pictures their colour from their own texture (bound in
    // the atlas's place); shapes are pure coverage maths.
    vec4 picture = vShape.w > 1.5 ? texture(uAtlas, vUv) : vec4(1.0);
    float cov = vShape.w > 0.5 && vShape.w < 1.5 ? texture(uAtlas, vUv).r : 1.0;
    vec2 halfSize = max(vSize * 0.5, vec2(0.5));
    vec2 p = (vLocal - 0.5) * vSize;
    if (kind == 1) {
        float r = min(vShape.y, min(halfSize.x, halfSize.y));
        vec2 q = abs(p) - halfSize + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        cov *= clamp(0.5 - d, 0.0, 1.0);
    } else if (kind >= 2) {
        float m = min(halfSize.x, halfSize.y);
        float e = length(p / halfSize);
        if (kind == 2) cov *= clamp(0.5 - (e - 1.0) * m, 0.0, 1.0);
        if (kind == 3) cov *= clamp(0.5 - (abs(e * m - (m - vShape.z * 0.5)) - vShape.z * 0.5), 0.0, 1.0);
        if (kind == 4) cov *= pow(clamp(1.0 - e, 0.0, 1.0), 1.6);
        if (kind == 6) cov *= clamp(0.5 - star(p, m, 0.45), 0.0, 1.0);
        if (kind == 5) {
            float r = length(p - vec2(0.0, -halfSize.y));
            cov *= clamp(0.5 - (abs(r - (halfSize.x - vShape.z * 0.5)) - vShape.z * 0.5), 0.0, 1.0);
        }
    }
    int method = int(vFill.x + 0.5 * sign(vFill.x));
    if (method >= 0) {
        int origin = int(vFill.y + 0.5);
        float amount = vFill.z;
        bool cw = vFill.w > 0.5;
        float f = 0.0;
        if (method == 0) f = origin == 0 ? vLocal.x : 1.0 - vLocal.x;
        else if (method == 1) f = origin == 0 ? vLocal.y : 1.0 - vLocal.y;
        else if (method == 2) {
            vec2 corner = origin == 0 ? vec2(0.0) : origin == 1 ? vec2(0.0, 1.0) : origin == 2 ? vec2(1.0) : vec2(1.0, 0.0);
            vec2 q = (vLocal - corner) * vSize;
            vec2 start = origin == 0 ? vec2(0.0, 1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, -1.0) : vec2(-1.0, 0.0);
            if (!cw) start = origin == 0 ? vec2(1.0, 0.0) : origin == 1 ? vec2(0.0, -1.0) : origin == 2 ? vec2(-1.0, 0.0) : vec2(0.0, 1.0);
            f = sweep(q, start, PI * 0.5, cw);
        } else if (method == 3) {
            vec2 mid = origin == 0 ? vec2(0.5, 0.0) : origin == 1 ? vec2(0.0, 0.5) : origin == 2 ? vec2(0.5, 1.0) : vec2(1.0, 0.5);
            vec2 q = (vLocal - mid) * vSize;
            vec2 start = origin == 0 ? vec2(-1.0, 0.0) : origin == 1 ? vec2(0.0, 1.0) : origin == 2 ? vec2(1.0, 0.0) : vec2(0.0, -1.0);
            if (!cw) start = -start;
            f = sweep(q, start, PI, cw);
        } else {
            vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(-1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(1.0, 0.0);
            f = sweep(p, start, 2.0 * PI, cw);
        }
        if (f > amount) discard;
    }
    if (cov <= 0.002) discard;
    oColor = vec4(vColor.rgb * picture.rgb, vColor.a * picture.a * cov);
}
)";

}  // namespace redline::ShaderSources
