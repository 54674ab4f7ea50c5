# The back key on the app's root screen in a real window (Android
# behaviour on): a long press from the periodic table ends on the main menu
# and stays there; a fresh press on the main menu leaves the app, closing
# the window cleanly.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > back.script <<'SCRIPT'
android on
screen PeriodicTable
frames 2
key escape down
frames 10
dump
key escape up
frames 2
key escape down
frames 3
dump
SCRIPT
status=0
"$APP" --script back.script >dumps.txt 2>errors.txt || status=$?
same "$status" 0 "exit status after leaving the app"
same "$(wc -l <dumps.txt | tr -d ' ')" 1 "dumps before the app was left"
same "$(json_field "$(dump_line dumps.txt 1)" 'd["screen"]')" MainMenu "a long press from the periodic table"
same "$(cat errors.txt)" "" "nothing on standard error"
