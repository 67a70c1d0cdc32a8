#version 300 es
// The web build's first lines (WebGL2): GLSL ES has no default float precision in
// fragment shaders, and none for shadow samplers in any stage.
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DShadow;
#line 1
