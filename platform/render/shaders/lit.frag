// See lit.vert: the shadow test is the only per-pixel lighting work, unless built with
// KL_LAMPS: then the frame's few point and spot lights are added per pixel too (a lamp's
// pool is smaller than a triangle of the ground). Lamps cast no shadows.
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
out vec4 fragColor;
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
// Falls smoothly to nothing at the range, without the hard edge a plain 1/d^2 needs.
float Falloff(float d2, float invRange2) {
  float f = clamp(1.0 - d2 * invRange2, 0.0, 1.0);
  return f * f;
}
// The loops run to the arrays' fixed sizes with no early exit, so the compiler unrolls
// them and reads each lamp's uniforms directly (software GL gathers for an index it
// cannot see); the renderer pads the arrays with black lamps.
vec3 Lamps() {
  vec3 n = normalize(vNormal);
  vec3 sum = vec3(0.0);
  for (int i = 0; i < kMaxPoints; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float d2 = max(dot(d, d), 1e-4);
    float facing = max(dot(n, d), 0.0) * inversesqrt(d2);
    sum += uPointColor[i].rgb * (facing * Falloff(d2, uPointPos[i].w));
  }
  for (int i = 0; i < kMaxSpots; ++i) {
    vec3 d = uSpotPos[i].xyz - vWorld;
    float d2 = max(dot(d, d), 1e-4);
    vec3 l = d * inversesqrt(d2);
    float cone = clamp((dot(-l, uSpotDir[i].xyz) - uSpotDir[i].w) * uSpotColor[i].w, 0.0, 1.0);
    // A low lamp meets the road at a grazing angle: the square root keeps the road
    // ahead bright as a headlight's beam is, rather than nearly black.
    float facing = sqrt(max(dot(n, l), 0.0));
    sum += uSpotColor[i].rgb * (facing * cone * cone * Falloff(d2, uSpotPos[i].w));
  }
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
}
