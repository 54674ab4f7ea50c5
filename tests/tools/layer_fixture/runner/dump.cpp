#include "appdata/settings.h"
#include "screens/ui.h"
#include <SDL.h>
