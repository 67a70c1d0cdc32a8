// The ground's lamp map: each texel the frame's lamps' light on the ground (facing up
// at uGroundY) at its place, over the square the lamps reach. Drawn once a frame into a
// small texture, so the lit pass reads one texel per pixel of a floor where it would sum
// every lamp. Drawn with sky.vert's covering triangle; lamplight.glsl comes first.
uniform vec4 uMapArea;  // xz of the texture's corner, then its size in x and z
uniform float uGroundY;
uniform vec2 uInvTexels;  // 1 / the texture's width and height
out vec4 fragColor;
void main() {
  vec2 xz = uMapArea.xy + gl_FragCoord.xy * uInvTexels * uMapArea.zw;
  // A quarter, so the sum of a street light and a headlight fits in a byte.
  fragColor = vec4(Lamps(vec3(xz.x, uGroundY, xz.y), vec3(0.0, 1.0, 0.0)) * 0.25, 1.0);
}
