// The sky's vertical gradient: horizon to zenith above, horizon to ground below.
precision highp float;
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float h = normalize(vDir).y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, sqrt(-h));
  fragColor = vec4(color, 1.0);
}
