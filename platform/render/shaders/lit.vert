// The world's surfaces: a colour (and texture) lit by the sun and the ambient light,
// shadowed through the shadow map and fogged with distance. One model matrix per
// instance. The version line is added when the program is built.
//
// Software GL shades every pixel on the CPU, so all that is linear across a triangle
// (diffuse on flat faces, view depth for fog, the orthographic shadow coordinate) is
// worked out per vertex and only the shadow test stays per pixel. Built a second time
// with KL_LAMPS defined for frames with lamps (see lit.frag), which also need the
// vertex's place on the lamp map, and the lamps' light at the vertex for walls.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
out vec2 vUv;
out vec3 vShadowPos;
out float vFacing;
out float vDepth;
#ifdef KL_LAMPS
uniform vec4 uLampMapArea;  // xz of its corner; 1 / its size in x and z
uniform float uGroundY;
out vec2 vLampUv;  // where the vertex lies on the lamp map
out vec4 vLamps;   // rgb: the lamps' light at the vertex; a: how much it reads the map
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Models are rotated and scaled along their own axes, so the model matrix itself
  // keeps normals pointing the right way once renormalised.
  vec3 n = normalize(mat3(aModel) * aNormal);
  vFacing = max(dot(n, -uLightDir), 0.0);
  vUv = aUv;
  vShadowPos = (uLightViewProj * world).xyz * 0.5 + 0.5;
  vDepth = dot(world.xyz - uCameraPos, uCameraForward);
#ifdef KL_LAMPS
  // Floors near the ground read the map; walls, and what stands as high as the lamps,
  // take the light at their corners.
  vLampUv = (world.xz - uLampMapArea.xy) * uLampMapArea.zw;
  vLamps = vec4(Lamps(world.xyz, n), clamp((n.y - 0.6) * 4.0, 0.0, 1.0) * clamp(2.0 - (world.y - uGroundY) * 0.4, 0.0, 1.0));
#endif
  gl_Position = uViewProj * world;
}
