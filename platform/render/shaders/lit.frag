// See lit.vert: the shadow test is the only per-pixel lighting work, unless built with
// KL_LAMPS: then the frame's few point and spot lights are added per pixel too (a lamp's
// pool is smaller than a triangle of the ground). Lamps cast no shadows.
// Built with KL_SURFACES instead, it also writes each pixel's surface colour (fogged as
// the lamps' light will be) and normal, and lamp.frag adds the lamps where they reach.
precision highp float;
in vec2 vUv;
in vec3 vShadowPos;
in float vFacing;
in float vDepth;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;  // fog = depth * x + y
layout(location = 0) out vec4 fragColor;
#ifdef KL_SURFACES
layout(location = 1) out vec4 fragSurface;  // rgb: the colour lamp light is multiplied by
layout(location = 2) out vec4 fragNormal;   // xyz * 0.5 + 0.5
in vec3 vNormal;
#endif
#ifdef KL_LAMPS
const int kMaxPoints = 4;  // Renderer::kMaxPointLights
const int kMaxSpots = 2;   // Renderer::kMaxSpotLights
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uPointPos[kMaxPoints];    // xyz; w = 1 / range^2
uniform vec4 uPointColor[kMaxPoints];
uniform vec4 uSpotPos[kMaxSpots];      // xyz; w = 1 / range^2
uniform vec4 uSpotColor[kMaxSpots];    // rgb; w = 1 / (cos inner - cos outer)
uniform vec4 uSpotDir[kMaxSpots];      // xyz; w = cos outer
// The loops run to the arrays' fixed sizes with no early exit, so the compiler unrolls
// them and reads each lamp's uniforms directly (software GL gathers for an index it
// cannot see); the renderer pads the arrays with black lamps. PointLamp and SpotLamp
// come from lamplight.glsl, put before this file.
vec3 Lamps() {
  vec3 n = normalize(vNormal);
  vec3 sum = vec3(0.0);
  for (int i = 0; i < kMaxPoints; ++i) sum += PointLamp(uPointPos[i], uPointColor[i], vWorld, n);
  for (int i = 0; i < kMaxSpots; ++i) sum += SpotLamp(uSpotPos[i], uSpotColor[i], uSpotDir[i], vWorld, n);
  return sum;
}
#endif
void main() {
  vec4 base = uColor;
  if (uTextured != 0) base *= texture(uTexture, vUv);
  float lit = vFacing;
  if (uShadows != 0 && lit > 0.0) {
    vec3 p = vShadowPos;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
      lit *= texture(uShadowMap, vec3(p.xy, p.z - mix(0.003, 0.0006, lit)));
  }
  vec3 light = uAmbient + uLightColor * lit;
#ifdef KL_LAMPS
  light += Lamps();
#endif
  vec3 color = base.rgb * light;
  float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
#ifdef KL_SURFACES
  fragSurface = vec4(base.rgb * (1.0 - fog), 1.0);
  fragNormal = vec4(normalize(vNormal) * 0.5 + 0.5, 1.0);
#endif
}
