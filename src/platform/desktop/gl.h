#pragma once
// OpenGL 3.3 core entry points, linked straight from libGL (Mesa and the
// vendor libraries behind libglvnd export them), so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
