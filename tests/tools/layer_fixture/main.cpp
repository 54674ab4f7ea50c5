#include "window/window.h"
#include <curl/curl.h>
