// Particles: each instance is one round sprite facing the camera, its four corners
// made here from the vertex number, so there is no vertex buffer at all. Fog is worked
// out once per sprite, from its centre.
layout(location = 0) in vec4 aCentreSize;  // world position, diameter
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aKind;  // 0 covers what is behind, lit; 1 adds light; 2 covers, unlit
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec2 uFog;  // fog = depth * x + y
out vec2 vCorner;
out vec4 vColor;
out float vFog;
out float vKind;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 world = aCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (aCentreSize.w * 0.5);
  vCorner = corner;
  vColor = aColor;
  vKind = aKind;
  vFog = clamp(dot(aCentreSize.xyz - uCameraPos, uCameraForward) * uFog.x + uFog.y, 0.0, 1.0);
  gl_Position = uViewProj * vec4(world, 1.0);
}
