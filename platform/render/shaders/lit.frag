// See lit.vert: the shadow test is the only per-pixel lighting work.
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
void main() {
  vec4 base = uColor;
  if (uTextured != 0) base *= texture(uTexture, vUv);
  float lit = vFacing;
  if (uShadows != 0 && lit > 0.0) {
    vec3 p = vShadowPos;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
      lit *= texture(uShadowMap, vec3(p.xy, p.z - mix(0.003, 0.0006, lit)));
  }
  vec3 color = base.rgb * (uAmbient + uLightColor * lit);
  float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
