// Built a second time with KL_PLAIN for untextured runs. vFill: x = 2 for a radial fill, y = amount, z = 1 when counter-clockwise.
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (vFill.x > 1.5) {
    vec2 d = vLocal - vec2(0.5);
    float t = atan(d.x, -d.y) / 6.28318530718;  // 0 at twelve o'clock, clockwise on screen
    if (t < 0.0) t += 1.0;
    if (vFill.z > 0.5) t = 1.0 - t;
    if (t > vFill.y) discard;
  }
#ifdef KL_PLAIN
  fragColor = vColor;  // untextured: software GL would still read the white texel
#else
  fragColor = vColor * texture(uTexture, vUv);
#endif
}
