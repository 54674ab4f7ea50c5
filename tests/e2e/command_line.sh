# The window's command line: no display, a stale display, a script naming a missing object,
# --size with --screenshot and --frames, the offscreen driver, and --bench
# (with its rest: a still screen draws nothing until touched).
set -euo pipefail
source "$E2E_DIR/checks.bash"

# Without a display the app says so and points to --headless.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$APP" --frames 1 >/dev/null 2>nodisplay.txt || status=$?
same "$status" 2 "exit status without a display"
grep -q -- "--headless" nodisplay.txt || fail "no hint at --headless: $(cat nodisplay.txt)"
echo "ok: points to --headless"

# A display that does not answer: said so, not a run with no window.
stale=4242
while [ -e "/tmp/.X11-unix/X$stale" ]; do stale=$((stale + 1)); done
status=0
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$stale" timeout 20 "$APP" --frames 1 >/dev/null 2>stale.txt || status=$?
same "$status" 2 "exit status with a display that does not answer"
grep -q "DISPLAY=:$stale does not answer" stale.txt || fail "no word of the stale display: $(cat stale.txt)"
echo "ok: a stale display is named"

# A script naming an object that is not there stops with status 2 at its line.
printf 'frames 1\nclick NoSuchButton\nframes 1\n' >missing.script
status=0
"$APP" --script missing.script >/dev/null 2>missing.txt || status=$?
same "$status" 2 "exit status for a missing object"
grep -q '^line 2: ' missing.txt || fail "no line number: $(cat missing.txt)"
echo "ok: names line 2"

# --screenshot after --frames, at the size asked for.
"$APP" --size 800x600 --frames 3 --screenshot small.png 2>errors.txt || fail "--screenshot: $(cat errors.txt)"
same "$($PROBE size small.png)" "800 600" "screenshot of an 800x600 window"
at_least "$($PROBE differs small.png 250 15 550 70 23 33 54)" 0.05 "title drawn at the top of the smaller window"

# The offscreen driver draws the same picture without showing a window.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$APP" --size 800x600 --frames 3 --screenshot offscreen.png \
  2>errors.txt || fail "offscreen: $(cat errors.txt)"
at_most "$($PROBE changed small.png offscreen.png 0 0 800 600)" 0.01 "offscreen picture matches the window's"

# The frame budget report.
"$APP" --bench --screen MainMenu >bench.txt 2>errors.txt || fail "--bench: $(cat errors.txt)"
cat bench.txt
grep -Eq '^bench: drag frame time median [0-9.]+ ms, p99 [0-9.]+ ms, CPU [0-9.]+ ms a frame, [0-9.]+ ms of it on the main thread$' bench.txt ||
  fail "no drag frame times"
grep -Eq '^bench: wheel zoom frame time median [0-9.]+ ms, p99 [0-9.]+ ms, CPU [0-9.]+ ms a frame, [0-9.]+ ms of it on the main thread$' bench.txt ||
  fail "no wheel frame times"
grep -Eq '^bench: startup to first frame [0-9]+ ms$' bench.txt || fail "no startup time"
grep -Eq '^bench: peak memory [0-9.]+ MiB$' bench.txt || fail "no peak memory"
grep -Eq '^bench: bare window floor [0-9.]+ MiB' bench.txt || fail "no bare window floor"
# Left alone, the screen comes to rest: it draws nothing until a touch wakes it.
grep -Eq '^bench: at rest for 10 s: [0-9]+ CPU ticks, 0 frames run, 0 pictures drawn$' bench.txt ||
  fail "the screen at rest still ran or drew frames"
grep -Eq '^bench: a touch at rest woke the loop and finished its frame in [0-9.]+ ms' bench.txt ||
  fail "a touch did not wake the screen at rest"
grep -Eq '^bench: 100000 atoms, [0-9]+ sticks: frame time median [0-9.]+ ms' bench.txt || fail "no generated structures"
