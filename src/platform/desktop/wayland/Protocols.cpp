// The generated tables of the protocols that libwayland-client does not bring, with the linkage of C.

extern "C" {
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-shell-client.h"

#include "wlr-layer-shell-unstable-v1.c"
#include "xdg-shell.c"
}
