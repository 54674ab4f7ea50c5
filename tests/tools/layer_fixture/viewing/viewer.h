#pragma once
#include "appdata/settings.h"
#include "../screens/ui.h"
