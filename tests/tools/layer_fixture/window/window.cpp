#include <SDL.h>
#include <GL/gl.h>
#include <imgui.h>
#include "curl/curl.h"
