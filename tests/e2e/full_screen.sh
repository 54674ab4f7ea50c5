# Full screen for a projector: the viewers' toolbar button fills the display
# with the window and names the way back; a second press leaves it.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > full.script <<'SCRIPT'
frames 2
dump
click FullScreenButton
frames 10
dump
click FullScreenButton
frames 10
dump
SCRIPT
"$APP" --size 800x600 --screen AROMATICS --script full.script >dumps.txt
same "$(json_field "$(dump_line dumps.txt 1)" 'd["size"]')" "[800, 600]" "the window before"
same "$(object_field "$(dump_line dumps.txt 1)" FullScreenButton text)" "Full screen" "the button before"
same "$(json_field "$(dump_line dumps.txt 2)" 'd["size"]')" "[1280, 720]" "the window fills the display"
same "$(object_field "$(dump_line dumps.txt 2)" FullScreenButton text)" "Leave full screen" "the button names the way back"
same "$(object_field "$(dump_line dumps.txt 3)" FullScreenButton text)" "Full screen" "the second press leaves full screen"
