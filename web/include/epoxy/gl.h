// The browser build's stand-in for the desktop GL loader: WebGL2 is GL ES 3.0, whose entry points
// emscripten links directly.
#pragma once

#include <GLES3/gl3.h>

/// The context's version times ten, as the loader reports it (WebGL2: ES 3.0).
inline int epoxy_gl_version() {
  return 30;
}
