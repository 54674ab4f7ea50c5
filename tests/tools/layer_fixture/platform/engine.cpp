#include "platform/engine.h"
#include "engine.h"
#include <vector>
#include <screens/ui.h>
#include "GL/gl.h"
#include "curl/curl.h"
#include "appdata/settings.h"
