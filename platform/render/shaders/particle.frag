// A soft round spot: full in the middle, nothing at the rim. Written premultiplied, so
// one blend (one, one minus source alpha) serves both kinds: a covering sprite gives
// its alpha, an additive one gives alpha 0 and only adds its light.
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vFog;
in float vKind;
uniform vec3 uFogColor;
uniform vec3 uTint;  // the scene's light on a covering sprite
out vec4 fragColor;
void main() {
  float r2 = dot(vCorner, vCorner);
  if (r2 >= 1.0) discard;
  float soft = (1.0 - r2) * (1.0 - r2);
  float a = vColor.a * soft;
  if (vKind > 0.5 && vKind < 1.5) {
    fragColor = vec4(vColor.rgb * (a * (1.0 - vFog)), 0.0);
  } else {
    vec3 lit = vKind > 1.5 ? vColor.rgb : vColor.rgb * uTint;
    fragColor = vec4(mix(lit, uFogColor, vFog) * a, a);
  }
}
