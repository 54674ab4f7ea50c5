#include <GL/gl.h>
#include "platform/engine.h"
#include <curl/curl.h>
