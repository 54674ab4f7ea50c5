#!/usr/bin/env bash
# Runs one web test (a Node script) against the web build's site. Exits 77,
# which ctest reports as skipped, only where the web toolchain is missing.
set -euo pipefail
test_file=$1 site=$2
top="$(cd "$(dirname "$0")/../.." && pwd)"
skip() { echo "SKIP: $*"; exit 77; }
command -v node >/dev/null || skip "no Node"
[ -d "$top/node_modules/playwright-core" ] || skip "no playwright-core (scripts/deps installs it)"
command -v chromium >/dev/null || skip "no chromium (scripts/deps installs it)"
if [ ! -f "$site/atomscope.wasm" ]; then
  command -v emcc >/dev/null || skip "no emscripten (scripts/deps installs it)"
  echo "no web build at $site: scripts/test builds it (scripts/build --web)"
  exit 1
fi
exec node "$test_file" "$site"
