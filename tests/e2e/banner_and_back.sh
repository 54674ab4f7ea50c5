# The main menu's banner and the Android back key in a real window: the
# banner's close button slides the banner off the bottom edge, leaving the
# background; with Android behaviour on, the back key on the periodic table
# leads to the main menu.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > banner.script <<'SCRIPT'
frames 3
screenshot banner.png
click BannerClose
frames 40
screenshot closed.png
dump
android on
screen PeriodicTable
frames 2
key escape down
frames 1
key escape up
frames 2
dump
SCRIPT
"$APP" --script banner.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"

printf 'dump\n' >layout.script
layout="$("$APP" --headless --script layout.script)"
strip="$(object_box "$layout" Banner)"  # the banner's rectangle in image rows
read -r lx0 ly0 _ ly1 < <(object_box "$layout" BannerLink 6)
bg="23 33 54"             # the main menu's background (0.09, 0.13, 0.21)
# The strip's own grey is close to the background; its text and buttons are not.
at_least "$($PROBE near banner.png "$lx0" "$ly0" $((lx0 + 10)) "$ly1" 41 115 191)" 0.9 "banner link button (left of its label) drawn at first"
at_least "$($PROBE differs banner.png $strip $bg)" 0.1 "banner text and buttons drawn at first"
at_most "$($PROBE differs closed.png $strip $bg)" 0.0 "only background where the banner was"
read -r _ top _ _ <<<"$strip"
at_most "$($PROBE changed banner.png closed.png 0 0 1280 $((top - 8)))" 0.0 "the menu above stays as it was"
same "$(json_field "$(dump_line dumps.txt 1)" 'd["screen"]')" MainMenu "still on the main menu"

same "$(json_field "$(dump_line dumps.txt 2)" 'd["screen"]')" MainMenu "the back key leads from the periodic table to the main menu"
