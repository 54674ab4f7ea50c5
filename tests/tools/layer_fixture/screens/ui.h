#pragma once
#include "viewing/viewer.h"
#include <GLES3/gl3.h>
