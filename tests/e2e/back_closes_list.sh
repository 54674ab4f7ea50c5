# The back key in a real window closes a dropdown's open list first (the
# screen stays), and the next press leaves the screen for the one before.
set -euo pipefail
source "$E2E_DIR/checks.bash"

printf 'screen PeriodicTable\nframes 2\ndump\n' >where.script
"$APP" --headless --size 412x915 --script where.script >where.txt
rect="$(object_field "$(dump_line where.txt 1)" TrendDropdown rect)"
centre="$(/usr/bin/python3 -c 'import sys; r = eval(sys.argv[1]); print(r[0] + r[2] / 2, r[1] + r[3] / 2)' "$rect")"

cat > back.script <<SCRIPT
android on
screen PeriodicTable
frames 2
tap $centre
frames 3
screenshot open.png
key escape down
frames 6
key escape up
frames 3
screenshot closed.png
dump
key escape down
frames 30
key escape up
frames 2
dump
SCRIPT
status=0
"$APP" --size 412x915 --script back.script >dumps.txt 2>errors.txt || status=$?
same "$status" 0 "exit status"
same "$(json_field "$(dump_line dumps.txt 1)" 'd["screen"]')" PeriodicTable "the first press closes the list"
same "$(json_field "$(dump_line dumps.txt 2)" 'd["screen"]')" MainMenu "the next press, held 30 frames, goes back once"
if cmp -s open.png closed.png; then fail "the list is still drawn after the back key"; fi
echo "ok: the list is gone from the picture"
same "$(cat errors.txt)" "" "nothing on standard error"
