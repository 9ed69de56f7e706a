// Leak checker set-up for sanitizer builds: Mesa, its LLVM, X, SDL and D-Bus keep allocations until the
// process exits, which the checker would report as ours.
#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libdbus-1.so\n"
         "leak:libGL.so\n"
         "leak:libGLX.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libSDL2\n";
}

namespace {

// The window layer loads the GL and X libraries at run time and unloads them with the last window;
// kept loaded, their leftovers can still be named (and suppressed) when the checker runs at exit.
const bool kPinned = [] {
  const char* libraries[] = {"libGL.so.1",
                             "libGLX.so.0",
                             "libGLX_mesa.so.0",
                             "libGLdispatch.so.0",
                             "libEGL.so.1",
                             "libEGL_mesa.so.0",
                             "libX11.so.6",
                             "libX11-xcb.so.1",
                             "libxcb.so.1",
                             "libXext.so.6",
                             "libXcursor.so.1",
                             "libXi.so.6",
                             "libXrandr.so.2",
                             "libXrender.so.1",
                             "libXss.so.1",
                             "libXxf86vm.so.1",
                             "libXfixes.so.3",
                             "libdbus-1.so.3",
                             "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
  for (const char* lib : libraries) dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
  return true;
}();

}  // namespace
