// Adds one lamp's light to the pixels its mesh covers, from what the lit pass left
// beside the colour (KL_SURFACES in lit.frag): the depth gives the surface's place, and
// its colour and normal how the lamp lights it. Built twice: with KL_SPOT for spots.
// A pixel seen past the lamp's reach (the sky, a far wall) gets nothing: the falloff is
// zero there.
precision highp float;
uniform sampler2D uDepth;
uniform sampler2D uSurface;
uniform sampler2D uNormal;
uniform mat4 uInvViewProj;
uniform vec2 uInvSize;    // 1 / the target's width and height
uniform vec4 uLampPos;    // see lamplight.glsl
uniform vec4 uLampColor;
uniform vec4 uLampDir;    // spots only
out vec4 fragColor;
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy);
  float depth = texelFetch(uDepth, texel, 0).r;
  vec4 clip = uInvViewProj * vec4(gl_FragCoord.xy * uInvSize * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  vec3 world = clip.xyz / clip.w;
  vec3 n = texelFetch(uNormal, texel, 0).xyz * 2.0 - 1.0;
  n *= inversesqrt(max(dot(n, n), 1e-6));  // a pixel no surface wrote may hold none
  vec3 surface = texelFetch(uSurface, texel, 0).rgb;
#ifdef KL_SPOT
  vec3 light = SpotLamp(uLampPos, uLampColor, uLampDir, world, n);
#else
  vec3 light = PointLamp(uLampPos, uLampColor, world, n);
#endif
  fragColor = vec4(surface * light, 0.0);
}
