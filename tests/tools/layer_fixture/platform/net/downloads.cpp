#include <curl/curl.h>
#include <png.h>
#include "../engine.h"
