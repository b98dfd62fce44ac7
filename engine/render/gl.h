#pragma once
// OpenGL ES 3.0 declarations (the context is ES 3.0 or newer; only 3.0 is used).
#include <GLES3/gl3.h>
