#pragma once
// Building blocks for screen builders, in three modules: the widget makers
// (widget_makers.h), the layout toolkit in dp with which each screen places
// its widgets for any size and density (layout.h), and the screen furniture
// of back button, heading, hint, toolbar and help (furniture.h).
#include "screens/furniture.h"
#include "screens/layout.h"
#include "screens/theme.h"
#include "screens/widget_makers.h"
