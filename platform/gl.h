#pragma once
// The one place that includes the OpenGL ES 3.0 API (Mesa's libGLESv2 on desktop, WebGL2 on the web).
#include <GLES3/gl3.h>
