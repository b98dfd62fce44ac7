/*
 * Holds the GLSL ES 3.00 sources for meshes, the shadow map, world-space effects, the overlay,
 * atlas copies and full-screen passes. World-space programs share the Frame uniform block, while
 * the others take their own few uniforms. None of the strings has a version line, so that line and
 * a build's defines must be put in front when a program is assembled. The shadow pass writes depth
 * that the lit mesh program later compares against, so both need the same light matrix. Inputs,
 * outputs and locations are matched by hand between paired sources: change them together.
 */
#include "engine/render/shader_sources.h"

namespace eng::shaders {

// Under std140 a block made only of mat4 and vec4 has no padding, so the buffer filled on the C++
// side must follow this order exactly: uCameraPos starts at byte 128, uPointPos at 240, uCounts at
// 368, and the whole is 400 bytes. Counts and modes travel as floats and are compared against
// halves such as 0.5. Fragment shaders have no default float precision, so one must be declared
// ahead of this block when it is put before a fragment source.
const char* const frameBlock = R"(
layout(std140) uniform Frame {
    mat4 uViewProj;
    mat4 uLightViewProj;
    vec4 uCameraPos;      // xyz
    vec4 uSunDir;         // xyz towards the sun; w 1 when there is a sun
    vec4 uSunColor;       // rgb times intensity
    vec4 uAmbient;
    vec4 uFogColor;
    vec4 uFogParams;      // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
    vec4 uShadowParams;   // mode (0 off, 1 hard, 2 soft), strength, texel size, normal bias
    vec4 uPointPos[4];    // xyz, range
    vec4 uPointColor[4];  // rgb times intensity
    vec4 uCounts;         // point lights in use, 1 when there is a reflection picture
    vec4 uReflectRect;    // viewport's first pixel (xy), one over its size (zw)
};
)";

// Vertex sources are concatenated after frameBlock by the renderer.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormalMatrix0;
layout(location = 8) in vec3 aNormalMatrix1;
layout(location = 9) in vec3 aNormalMatrix2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aTexST;    // texture scale (xy) and offset (zw)
layout(location = 12) in vec4 aParams;   // smoothness, receives shadows, reflectivity
layout(location = 13) in vec4 aTint;     // per vertex: a merged mesh's material colours; else white
layout(location = 14) in vec4 aSurface;  // per vertex: a merged mesh's smoothness, receives shadows,
                                         // reflectivity, unlit; w < 0: none (the material's)
// World place and normal, with the texture coordinates in their fourth parts: fewer outputs, so
// less to interpolate per vertex and triangle.
out vec4 vPlace;   // world xyz, texture u
out vec4 vTurn;    // normal xyz, texture v
flat out vec4 vColor;
flat out vec4 vParams;   // smoothness, receives shadows, reflectivity, unlit (one output: less per vertex)
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal);
    vec2 uv = aUv * aTexST.xy + aTexST.zw;
    vPlace = vec4(world.xyz, uv.x);
    vTurn = vec4(n, uv.y);
    vColor = aColor * aTint;
    if (aSurface.w < 0.0) {
        vParams = vec4(aParams.xyz, 0.0);
    } else {
        vParams = aSurface;
    }
    gl_Position = uViewProj * world;
}
)";

// One source for several programs. FOG_MODE must be defined in each build, since GLSL ES rejects
// an undefined name in #if; the other switches count as on once defined, even as 0, and without
// LIT the shadow, point light and reflection code drops out. Linear fog from 50 to 150 gives one
// half at distance 100. Smoothness 0.5 gives a highlight exponent of 68. A point light of range 10
// seen from distance 5 is scaled by 0.75 squared, about 0.56, and reaches zero at its range. Fog
// comes last, so it covers reflections and unlit surfaces too.
const char* const meshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uReflection;
uniform float uTextured;   // 0: the texture is plain white, skip the lookup
in vec4 vPlace;
in vec4 vTurn;
#define vWorld (vPlace.xyz)
#define vNormal (vTurn.xyz)
#define vUv (vec2(vPlace.w, vTurn.w))
flat in vec4 vColor;
flat in vec4 vParams;     // smoothness, receives shadows, reflectivity; w 1: an unlit surface in a
                          // merged mesh, drawn by the lit program
out vec4 fragColor;

// FOG_MODE: 0 none, 1 linear, 2 exponential, 3 squared exponential (the program's build).
vec3 applyFog(vec3 c) {
#if FOG_MODE == 0
    return c;
#else
    float d = length(vWorld - uCameraPos.xyz);
#if FOG_MODE == 1
    float f = clamp((d - uFogParams.z) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = 1.0 - exp(-uFogParams.y * d);
#else
    float k = uFogParams.y * d;
    float f = 1.0 - exp(-k * k);
#endif
    return mix(c, uFogColor.rgb, f);
#endif
}

#ifdef LIT
float sunVisibility(vec3 n) {
#ifndef SHADOWS
    return 1.0;   // a frame without the shadow map
#else
    // Pushed out along the normal before the lookup: keeps lit faces from shadowing themselves.
    // Worked out here rather than per vertex: the rasteriser's threads share the work.
    vec4 light = uLightViewProj * vec4(vWorld + n * uShadowParams.w, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    // Pixels that take no shadow (their surface receives none, or they lie outside the map) get
    // the lookup all the same and drop it with a pick at the end: the rasteriser works on many
    // pixels at once and would run the lookup for them anyway, and the pick is cheaper than the
    // bookkeeping of an early return.
    bool takes = uShadowParams.x >= 0.5 && vParams.y >= 0.5 && p.x > 0.0 && p.x < 1.0 && p.y > 0.0 &&
                 p.y < 1.0 && p.z < 1.0;
    float v = 0.0;
#ifndef SOFT_SHADOWS
    v = texture(uShadowMap, p);
#else
    // Four bilinear comparisons a texel apart: each blends 2x2 texels, so the edge is smoothed
    // over about three texels.
    float t = uShadowParams.z;
    v = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z));
    v += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z));
    v += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z));
    v += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z));
    v *= 0.25;
#endif
    return takes ? mix(1.0, v, uShadowParams.y) : 1.0;
#endif
}
#endif

void main() {
    vec4 base = vColor;
    if (uTextured > 0.5) base *= texture(uTexture, vUv);
#ifdef LIT
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient.rgb;
    vec3 specular = vec3(0.0);
    if (uSunDir.w > 0.5) {
        float ndl = dot(n, uSunDir.xyz);
        if (ndl > 0.0) {
            float vis = sunVisibility(n);
            light += uSunColor.rgb * ndl * vis;
            float smoothness = vParams.x;
            if (smoothness > 0.0) {
                vec3 h = normalize(uSunDir.xyz + normalize(uCameraPos.xyz - vWorld));
                specular = uSunColor.rgb * pow(max(dot(n, h), 0.0), mix(8.0, 128.0, smoothness)) * smoothness * vis;
            }
        }
    }
#ifdef POINT_LIGHTS
    if (uCounts.x > 0.5) {
        int count = int(uCounts.x);
        for (int i = 0; i < 4; ++i) {
            if (i >= count) break;
            vec3 l = uPointPos[i].xyz - vWorld;
            float d = length(l);
            float r = uPointPos[i].w;
            float a = clamp(1.0 - (d * d) / (r * r), 0.0, 1.0);
            light += uPointColor[i].rgb * max(dot(n, l / max(d, 1e-4)), 0.0) * a * a;
        }
    }
#endif
    vec3 color = base.rgb * light + specular;
#ifdef REFLECTION
    if (vParams.z > 0.0 && uCounts.y > 0.5) {
        // The mirrored camera's picture at this very pixel: what the surface would reflect here.
        // Its clear colour is see-through, so only the reflected things show.
        vec4 r = texture(uReflection, (gl_FragCoord.xy - uReflectRect.xy) * uReflectRect.zw);
        color = mix(color, r.rgb, vParams.z * r.a);
    }
#endif
    // An unlit surface of a merged mesh shows its colour as it is. (A pick rather than a branch:
    // the software rasteriser would run both sides for every pixel.)
    color = vParams.w > 0.5 ? base.rgb : color;
#else
    vec3 color = base.rgb;
#endif
    fragColor = vec4(applyFog(color), base.a);
}
)";

// Uses the same attribute locations as meshVertex (0 for position, 3 to 6 for the model matrix),
// so one vertex layout can feed both. The light matrix must hold the same value here as when
// sunVisibility looks the map up, or shadows would shift away from their casters. The push along
// the normal happens only in that lookup, not here.
const char* const shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
void main() {
    gl_Position = uLightViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Empty because the pass only needs depth, which the GPU writes without a colour output; ES still
// requires a fragment shader to link a program. No texture is read, so a see-through texel casts
// the same shadow as a solid one.
const char* const shadowFragment = R"(
precision mediump float;
void main() {}
)";

// Positions arrive already in world space, so there is no model matrix. The colour is
// interpolated, unlike the flat one of meshes, which lets a strip fade along its length. The world
// position is passed on for the fog distance.
const char* const effectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Chooses the fog mode at run time instead of per build; its formulas must stay in step with
// applyFog or effects would fade differently from the meshes around them. With additive blending,
// fading to the fog colour would add light to the picture, so uFogScale 0 fades to black instead:
// at fog 0.75 a red of 1 becomes 0.25. Alpha is left unfogged. A glyph texel with red 0.4 is read
// as white with alpha 0.4.
const char* const effectFragment = R"(
precision highp float;
uniform sampler2D uTexture;
uniform float uAlphaFromRed;   // 1 for glyph atlases: coverage in the red channel
uniform float uFogScale;       // 1 fades to the fog colour, 0 fades out (additive blending)
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaFromRed > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 c = t * vColor;
    float mode = uFogParams.x;
    if (mode > 0.5) {
        float d = length(vWorld - uCameraPos.xyz);
        float f;
        if (mode < 1.5) f = clamp((d - uFogParams.z) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
        else if (mode < 2.5) f = 1.0 - exp(-uFogParams.y * d);
        else { float k = uFogParams.y * d; f = 1.0 - exp(-k * k); }
        c.rgb = mix(c.rgb, uFogColor.rgb * uFogScale, f);
    }
    fragColor = c;
}
)";

// Text, plain rects and pictures all read one texture (the UI atlas: glyphs as white with
// coverage in alpha, a full white block for plain colour) with one lookup a pixel.
const char* const overlayVertex = R"(
layout(location = 0) in vec2 aPosition;   // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph's coverage scales only alpha, not the colour: text colour (1, 0.5, 0, 0.8) at coverage
// 0.5 gives (1, 0.5, 0, 0.4). The blend therefore has to weight the colour by alpha itself.
const char* const overlayFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// One mipmap level of a picture into its place in an atlas page (the viewport): the texel under
// each pixel, the nearest edge texel in the margin round it.
const char* const atlasCopyFragment = R"(
precision highp float;
precision highp int;
uniform highp sampler2D uSource;
uniform ivec2 uOrigin;   // page texels of this level: the picture's corner
uniform ivec2 uSize;     // the picture's texels at this level
uniform int uLevel;
out vec4 fragColor;
void main() {
    ivec2 p = clamp(ivec2(gl_FragCoord.xy) - uOrigin, ivec2(0), uSize - 1);
    fragColor = texelFetch(uSource, p, uLevel);
}
)";

// Needs no vertex buffer, just a draw of three vertices. Numbers 0, 1 and 2 give p as (0,0), (2,0)
// and (0,2), hence clip corners (-1,-1), (3,-1) and (-1,3). The parts outside the screen are
// clipped, leaving vUv running from 0 to 1 across it, with the origin at the bottom left.
const char* const fullscreenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle covering the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so the copy is opaque whatever alpha the source picture holds.
const char* const copyFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

// Averages taps from the pixel itself towards the centre, the last one uStrength of the way there.
// With centre 0.5, strength 0.08 and 8 samples, a pixel at u 1.0 reads from 1.0 down to 0.96; at
// the centre all taps coincide and the picture stays sharp. The fixed loop bound and the division
// by uSamples agree only for 1 to 16 samples, and the max keeps a single sample from dividing by
// zero. The source must not be the texture being drawn into.
const char* const radialBlurFragment = R"(
precision highp float;
uniform sampler2D uTexture;
uniform vec2 uCenter;
uniform float uStrength;
uniform int uSamples;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 d = vUv - uCenter;
    vec4 sum = vec4(0.0);
    float last = float(max(uSamples - 1, 1));
    for (int i = 0; i < 16; ++i) {
        if (i >= uSamples) break;
        sum += texture(uTexture, vUv - d * (uStrength * float(i) / last));
    }
    fragColor = vec4(sum.rgb / float(uSamples), 1.0);
}
)";

const char* const vignetteFragment = R"(
precision mediump float;
uniform vec4 uColor;
uniform float uClearRadius;   // normalised distance (1 = a corner) where darkening starts
uniform float uSoftness;
uniform float uAspect;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 p = (vUv - 0.5) * vec2(uAspect, 1.0);
    float r = length(p) / length(vec2(uAspect, 1.0) * 0.5);
    float a = smoothstep(uClearRadius, uClearRadius + max(uSoftness, 1e-3), r);
    fragColor = vec4(uColor.rgb, uColor.a * a);
}
)";

}  // namespace eng::shaders
