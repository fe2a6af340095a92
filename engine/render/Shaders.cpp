/*
 * Holds the GLSL text for lit surfaces, the shadow map, the sky, debug-style coloured lines and
 * the UI. Each vertex string feeds the fragment string of the same prefix, so their in and out
 * variables have to agree, and an #ifdef around one must be in both. Attribute locations are fixed
 * in the text and must match the vertex layout set up by the drawing code. The sky takes no
 * attributes: vertex numbers 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3), at the far
 * plane.
 */
#include "Shaders.h"

namespace engine::shaders {

// Variants: WITH_SHADOWS for frames with a shadow map, and one of FOG_LINEAR, FOG_EXPONENTIAL
// and FOG_EXPONENTIAL_SQUARED for a scene with fog; a frame compiles only what it shows.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
#ifdef WITH_SHADOWS
uniform mat4 uLightViewProjection;
out vec4 vShadowPosition;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#ifdef WITH_SHADOWS
    vShadowPosition = uLightViewProjection * world;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit, and surfaces turned from the light skip the lookup.
// The depth bias keeps a surface from shadowing itself: 0.001 facing the light, 0.002 where the
// dot product is 0.5, nearly 0.004 at grazing angles. Mode 2 averages nine neighbouring lookups
// for a softer edge. Fog comes last, so it covers unlit surfaces too, and leaves alpha alone.
// Linear fog with uFogParams.y 10 and z 50 shows (50 - 30) / 40, half the surface colour, at
// distance 30.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;

#ifndef WITH_SHADOWS
float shadowFactor(vec3 n) { return 1.0; }
#else
in vec4 vShadowPosition;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;
uniform float uShadowStrength;
uniform float uShadowTexel;

float shadowFactor(vec3 n) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, uLightDirection)), 0.001);
    float lit = 0.0;
    if (uShadowMode == 2) {
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
        lit /= 9.0;
    } else {
        lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    }
    return mix(1.0, lit, uShadowStrength);
}
#endif

void main() {
    vec4 albedo = uColor * vColor * texture(uMainTexture, vUv);
    vec3 color = albedo.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, uLightDirection), 0.0);
        float shadow = diffuse > 0.0 ? shadowFactor(n) : 1.0;
        color = albedo.rgb * (uAmbient + uLightColor * diffuse * shadow);
    }
#if defined(FOG_LINEAR) || defined(FOG_EXPONENTIAL) || defined(FOG_EXPONENTIAL_SQUARED)
    float d = length(vWorldPosition - uCameraPosition);
#if defined(FOG_LINEAR)
    float visible = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
#elif defined(FOG_EXPONENTIAL)
    float visible = exp(-uFogParams.x * d);
#else
    float k = uFogParams.x * d;
    float visible = exp(-k * k);
#endif
    color = mix(uFogColor, color, visible);
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// Applies the same model and light matrices as kLitVertex does for vShadowPosition. The two must
// stay in step, or the depths compared there belong to different places.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because only depth is wanted, and GL writes that without help from the shader.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen; each pixel looks up its view direction. Variant PANORAMA
// reads a picture; without it the sky is a gradient with a sun.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The unprojected point is used as a direction with no camera position subtracted, so the matrix
// must come from a view without translation. In the panorama, direction (0,0,1) reads the centre
// (0.5, 0.5) and straight up reads v = 1. In the gradient, y = 0 gives the pure horizon colour and
// y = 1 the top colour. The sun is compared with the unturned direction, so uRotation does not
// move it; its disc fades out between about 1.4 and 2 degrees from the centre, inside a wider
// glow.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform vec4 uTint;
uniform float uExposure;
uniform float uRotation;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform sampler2D uPanoramaTexture;
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
    vec4 w = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w);
    float c = cos(uRotation), s = sin(uRotation);
    vec3 turned = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
#ifdef PANORAMA
    vec2 uv = vec2(atan(turned.x, turned.z) / (2.0 * PI) + 0.5, asin(clamp(turned.y, -1.0, 1.0)) / PI + 0.5);
    vec3 color = texture(uPanoramaTexture, uv).rgb * uTint.rgb;
#else
    float y = turned.y;
    // Above the horizon towards the top colour, below it towards the ground's: one power either way.
    bool isUp = y >= 0.0;
    vec3 color = mix(uHorizon.rgb, isUp ? uTop.rgb : uGround.rgb, pow(abs(y), isUp ? 0.6 : 0.4));
    float sun = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (smoothstep(0.9994, 0.9997, sun) + 0.25 * pow(sun, 64.0));
#endif
    fragColor = vec4(color * uExposure, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. Colour sits at location 1
// here, but at 2 in kLitVertex, so the two need different vertex layouts.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour is interpolated between the two ends of a line.
const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The UI's texture coordinates run from the top-left corner; textures are stored bottom-up.
const char* const kGuiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Vertex colour tints the texture and scales its alpha, so a plain white texture draws the bare
// vertex colour.
const char* const kGuiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

} // namespace engine::shaders
