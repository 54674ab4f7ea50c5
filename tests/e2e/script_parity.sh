# One script gives the same result in the window as in the headless runner:
# the same screens at the same frames, the same widget values, and the same
# refusals with the same messages.
set -euo pipefail
source "$E2E_DIR/checks.bash"

# The screen, frame and widget values of each dump, one line each.
essentials() {
  /usr/bin/python3 -c 'import json, sys
for line in sys.stdin:
    if not line.startswith("{"): continue
    d = json.loads(line)
    widgets = [(o["name"], o.get("value"), o.get("index")) for o in d["objects"]
               if o["shown"] and ("value" in o or "index" in o)]
    print(d["screen"], d["frame"], widgets)'
}

cat > parity.script <<'SCRIPT'
click ModelsMenuButton
dump
set HydrocarbonDropdown 1
frames 2
dump
set Slider 4
dump
key escape down
frames
key escape up
frames 3
dump
screen PeriodicTable
frames
click Fe
frames 30
dump
click ClosePanelButton
frames 30
dump
SCRIPT
"$APP" --android --script parity.script >window.txt 2>window-errors.txt || fail "window: $(cat window-errors.txt)"
"$APP" --android --headless --script parity.script >headless.txt 2>headless-errors.txt || fail "headless: $(cat headless-errors.txt)"
essentials <window.txt >window.essentials
essentials <headless.txt >headless.essentials
cat window.essentials
same "$(wc -l <window.essentials)" 6 "dumps in the window"
diff -u headless.essentials window.essentials || fail "the window and the headless runner disagree"
echo "ok: same screens, frames and values"

# Refusals: the same status and message in both.
refused() {
  printf '%s\n' "$@" >refused.script
  for front in "" "--headless"; do
    status=0
    # shellcheck disable=SC2086
    "$APP" $front --script refused.script >/dev/null 2>"refused$front.txt" || status=$?
    same "$status" 2 "exit status of '$*' ${front:-in the window}"
  done
  diff -u refused--headless.txt refused.txt || fail "different messages for '$*'"
  echo "ok: $(cat refused.txt)"
}
refused "click ModelsMenuButton" "set HydrocarbonDropdown 99"
refused "screen PeriodicTable" "frames" "click Fe" "frames 30" "click Au"
refused "set Nothing 1"
