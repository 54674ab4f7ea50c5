# Catalogue sliders in a real window: dragging the alkane slider to 3 shows
# propane (another picture, heading and value label follow, the knob moves);
# on the alkenes, 3 carbon atoms bring up the propene variants dropdown, and
# its second entry shows the diene.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > slider.script <<'SCRIPT'
frames 3
screenshot one.png
set Slider 3
frames 3
screenshot three.png
dump
screen ALKENES
frames 3
screenshot ethene.png
set Slider 3
frames 3
screenshot propene.png
dump
set PropeneDropdown 1
frames 3
screenshot diene.png
dump
SCRIPT
"$APP" --screen ALKANES --script slider.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"

propane="$(dump_line dumps.txt 1)"
same "$(json_field "$propane" 'd["screen"]')" ALKANES "screen"
same "$(object_field "$propane" Heading text)" Propane "heading after the drag"
same "$(object_field "$propane" Slider value)" 3 "slider value"
same "$(object_field "$propane" SliderValue text)" 3 "value label"
at_least "$($PROBE changed one.png three.png 440 160 840 560)" 0.05 "another model in the middle"
# The knob (14 px round) leaves the left end of the track (value 1) for two
# thirds along it (value 3 of 1 to 4).
read -r sx0 sy0 sx1 sy1 < <(object_box "$propane" Slider)
ky=$(((sy0 + sy1) / 2))
k3=$((sx0 + 14 + (sx1 - sx0 - 28) * 2 / 3))
at_least "$($PROBE changed one.png three.png $((sx0 + 4)) $((ky - 10)) $((sx0 + 24)) $((ky + 10)))" 0.3 "knob gone from the left end"
at_least "$($PROBE changed one.png three.png $((k3 - 10)) $((ky - 10)) $((k3 + 10)) $((ky + 10)))" 0.3 "knob drawn at two thirds"
at_most "$($PROBE changed one.png three.png $(object_box "$propane" BackButton))" 0.0 "the back button stays as it was"
at_most "$($PROBE changed one.png three.png $(object_box "$propane" Hint))" 0.0 "the hint stays as it was"

propene="$(dump_line dumps.txt 2)"
same "$(object_field "$propene" Heading text)" Propene "alkene heading at 3 carbon atoms"
same "$(object_field "$propene" PropeneDropdown shown)" True "propene variants dropdown shown"
same "$(object_field "$propene" ButeneDropdown shown)" False "butene variants dropdown hidden"
# The dropdown's box appears above the slider caption.
bg="26 31 41"
box="$(object_box "$propene" PropeneDropdown 6)"
at_most "$($PROBE differs ethene.png $box $bg)" 0.0 "no dropdown for ethene"
at_least "$($PROBE differs propene.png $box $bg)" 0.9 "dropdown box drawn for propene"

diene="$(dump_line dumps.txt 3)"
same "$(object_field "$diene" PropeneDropdown index)" 1 "dropdown entry picked"
same "$(object_field "$diene" Heading text)" "Propa-1,2-diene" "heading of the diene"
at_least "$($PROBE changed propene.png diene.png 440 160 840 520)" 0.02 "the diene replaces propene"
