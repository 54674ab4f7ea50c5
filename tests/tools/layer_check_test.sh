#!/usr/bin/env bash
# The layer check on a fixture tree: it must report each forbidden include
# (the project's own headers by either delimiter, GL and curl outside their
# layers, a window library below the front ends) and nothing else, and pass
# the real tree.
set -euo pipefail
top="$1"
here="$(cd "$(dirname "$0")" && pwd)"
expected='platform/engine.cpp: platform may not include "GL/gl.h"
platform/engine.cpp: platform may not include "appdata/settings.h"
platform/engine.cpp: platform may not include "curl/curl.h"
platform/engine.cpp: platform may not include <screens/ui.h>
platform/gl/scene.cpp: gl may not include <curl/curl.h>
runner/dump.cpp: runner may not include "screens/ui.h"
runner/dump.cpp: runner may not include <SDL.h>
screens/ui.h: screens may not include <GLES3/gl3.h>
viewing/viewer.h: components may not include "../screens/ui.h"
window/window.cpp: window may not include "curl/curl.h"'
set +e
out="$(cmake -DSRC="$here/layer_fixture" -P "$top/cmake/check_layers.cmake" 2>&1)"
status=$?
set -e
[ "$status" -ne 0 ] || { echo "the check passed a tree with forbidden includes"; exit 1; }
actual="$(printf '%s\n' "$out" | sed -n 's/^ *\([a-z].*may not include .*\)$/\1/p' | sort)"
if [ "$actual" != "$(printf '%s\n' "$expected" | sort)" ]; then
  echo "faults reported:"; printf '%s\n' "$actual"
  echo "faults expected:"; printf '%s\n' "$expected"
  exit 1
fi
cmake -DSRC="$top/src" -P "$top/cmake/check_layers.cmake"
echo "the check reports each forbidden include of the fixture, and passes the tree"
