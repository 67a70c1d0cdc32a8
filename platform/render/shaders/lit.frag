// See lit.vert: the shadow test is the only per-pixel lighting work, unless built with
// KL_LAMPS: then the frame's few point and spot lights are added too. A lamp's pool is
// smaller than a triangle of the ground, so on floors they are read per pixel from the
// lamp map the renderer draws each frame (one texel where every lamp would be summed on
// software GL for every lit pixel); elsewhere they are summed per vertex. Lamps cast no
// shadows.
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
in vec2 vLampUv;
in vec4 vLamps;
uniform sampler2D uLampMap;  // a quarter of the light, so four times white fits in a byte
vec3 Lamps() { return mix(vLamps.rgb, texture(uLampMap, vLampUv).rgb * 4.0, vLamps.a); }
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
