// Depth is all the shadow map keeps, so nothing is written here.
precision mediump float;
void main() {}
