#pragma once
#ifdef ATOMSCOPE_GLES
// OpenGL ES 3.0 (WebGL 2 in the browser): every call the drawing code makes
// is in it.
#include <GLES3/gl3.h>
#else
// OpenGL 3.3 core entry points, linked straight from libGL (Mesa and the
// vendor libraries behind libglvnd export them), so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
