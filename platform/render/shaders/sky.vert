// A triangle that covers the screen, made from the vertex index: no buffer needed. It
// sits on the far plane and is drawn after the opaque items, so the depth test skips
// every pixel they already cover. The view direction is linear across the screen, so
// it is unprojected per vertex and only normalised per pixel.
uniform mat4 uInvViewProj;  // of the view without its translation
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 d = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = d.xyz / d.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
