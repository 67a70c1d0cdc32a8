// One lamp's reach as a closed mesh round it (a sphere round a point light, a cone down
// a spot's axis), scaled and placed by uModel. Only its back faces are drawn, so every
// pixel it covers on screen is lit once, the camera inside it or not.
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
