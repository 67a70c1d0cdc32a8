// How much of one lamp's light falls on a surface at `world` facing `n`: the same sums
// for the lamps lit per pixel in lit.frag and for those added afterwards in lamp.frag.
// A point's `pos` is xyz and, in w, 1 / range^2; a spot also has `color.w`, 1 / (cos
// inner - cos outer), and `dir`: its axis in xyz, cos outer in w.

precision highp float;

// Falls smoothly to nothing at the range, without the hard edge a plain 1/d^2 needs.
float LampFalloff(float d2, float invRange2) {
  float f = clamp(1.0 - d2 * invRange2, 0.0, 1.0);
  return f * f;
}

vec3 PointLamp(vec4 pos, vec4 color, vec3 world, vec3 n) {
  vec3 d = pos.xyz - world;
  float d2 = max(dot(d, d), 1e-4);
  float facing = max(dot(n, d), 0.0) * inversesqrt(d2);
  return color.rgb * (facing * LampFalloff(d2, pos.w));
}

vec3 SpotLamp(vec4 pos, vec4 color, vec4 dir, vec3 world, vec3 n) {
  vec3 d = pos.xyz - world;
  float d2 = max(dot(d, d), 1e-4);
  vec3 l = d * inversesqrt(d2);
  float cone = clamp((dot(-l, dir.xyz) - dir.w) * color.w, 0.0, 1.0);
  // A low lamp meets the road at a grazing angle: the square root keeps the road
  // ahead bright as a headlight's beam is, rather than nearly black.
  float facing = sqrt(max(dot(n, l), 0.0));
  return color.rgb * (facing * cone * cone * LampFalloff(d2, pos.w));
}
