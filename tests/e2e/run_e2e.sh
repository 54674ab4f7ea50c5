#!/usr/bin/env bash
# run_e2e.sh CASE BINARY: runs one end-to-end case (a bash script) against
# the app binary. Without a DISPLAY it starts its own Xvfb with software
# OpenGL on a free display number, and stops it afterwards. The case runs
# in a fresh working directory with E2E_DIR (this folder), APP (the binary)
# and PROBE (the PNG checker) set.
set -euo pipefail
case_file="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
app="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/atomscope-e2e.XXXXXX")"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and writes its number to the pipe.
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=""
  read -r -t 20 -u "$fd" display || true
  exec {fd}>&-
  if [ -z "$display" ]; then
    echo "run_e2e: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$display"
  export LIBGL_ALWAYS_SOFTWARE=1
fi

# The case runs the app through a wrapper that keeps a copy of its stderr:
# a failure that a guarded operation caught fails the case.
cat >"$work/app" <<WRAPPER
#!/usr/bin/env bash
err="\$(mktemp)"
status=0
"$app" "\$@" 2>"\$err" || status=\$?
cat "\$err" >&2
cat "\$err" >>"$work/app-stderr.log"
rm -f "\$err"
exit "\$status"
WRAPPER
chmod +x "$work/app"
export E2E_DIR="$here" APP="$work/app" PROBE="/usr/bin/python3 $here/png_probe.py"
# Settings the case keeps stay in its own folder, and none of the user's are read.
export XDG_CONFIG_HOME="$work/config" LC_ALL=C.UTF-8  # English, whatever the developer's locale
mkdir "$work/case"
cd "$work/case"
bash "$case_file"
if grep -q "caught failure" "$work/app-stderr.log" 2>/dev/null; then
  echo "FAIL: the app caught failures:" >&2
  grep "caught failure" "$work/app-stderr.log" >&2
  exit 1
fi
