// The browser's network report: navigator.onLine.
#include <emscripten/emscripten.h>

#include "network_interfaces.h"

namespace eng::detail {

bool NetworkUp() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace eng::detail
