// The PNG writer behind the window's screenshots; the desktop links Debian's
// libstb for it, the web build compiles it here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
