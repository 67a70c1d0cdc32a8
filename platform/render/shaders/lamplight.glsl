// How much of one lamp's light falls on a surface at `world` facing `n`, and the sum of
// the frame's lamps: the same in the ground's lamp map (lampmap.frag) and per vertex
// (lit.vert). A point's `pos` is xyz and, in w, 1 / range^2; a spot also has `color.w`,
// 1 / (cos inner - cos outer), and `dir`: its axis in xyz, cos outer in w. The renderer
// pads the arrays with black lamps; the loops run to their fixed sizes with no early
// exit, so the compiler unrolls them and reads each lamp's uniforms directly.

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

const int kMaxPoints = 4;  // Renderer::kMaxPointLights
const int kMaxSpots = 2;   // Renderer::kMaxSpotLights
uniform vec4 uPointPos[kMaxPoints];
uniform vec4 uPointColor[kMaxPoints];
uniform vec4 uSpotPos[kMaxSpots];
uniform vec4 uSpotColor[kMaxSpots];
uniform vec4 uSpotDir[kMaxSpots];

vec3 Lamps(vec3 world, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < kMaxPoints; ++i) sum += PointLamp(uPointPos[i], uPointColor[i], world, n);
  for (int i = 0; i < kMaxSpots; ++i) sum += SpotLamp(uSpotPos[i], uSpotColor[i], uSpotDir[i], world, n);
  return sum;
}
