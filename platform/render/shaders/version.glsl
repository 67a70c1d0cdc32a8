#version 330 core
// Put before every stage's source by ShaderProgram. The stages use only what GLSL ES
// 3.00 also has, so a mobile build swaps this line for "#version 300 es". The line
// numbers of compile errors are those of the stage's own file:
#line 1
