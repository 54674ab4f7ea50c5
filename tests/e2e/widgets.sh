# Dropdowns and sliders in a real window: a tap opens a dropdown's list and
# a second tap closes it; picking an entry opens that family's screen, whose
# slider is dragged to a new value; the scroll wheel zooms.
set -euo pipefail
source "$E2E_DIR/checks.bash"

printf 'dump\n' >layout.script
layout="$("$APP" --headless --screen 3DmodelsMenu --script layout.script)"
read -r dx dy < <(json_field "$layout" \
  '" ".join(str(round(v)) for o in d["objects"] if o["name"] == "HydrocarbonDropdown" for v in o["position"][:2])')

cat > widgets.script <<SCRIPT
frames 2
screenshot closed.png
tap $dx $dy
frames 2
screenshot open.png
tap $dx $dy
frames 2
screenshot closed-again.png
set HydrocarbonDropdown 1
frames 2
dump
screenshot two.png
set Slider 4
frames 2
dump
screenshot four.png
wheel -2
frames 2
dump
SCRIPT
"$APP" --screen 3DmodelsMenu --script widgets.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"

# The list opens below the dropdown (image rows grow downwards) and closes again.
iy=$((720 - dy))
at_least "$($PROBE changed closed.png open.png $((dx - 200)) $((iy + 40)) $((dx + 200)) $((iy + 200)))" 0.3 "the list opens"
at_most "$($PROBE changed closed.png closed-again.png 0 0 1280 720)" 0.0 "a second tap closes it"

first="$(dump_line dumps.txt 1)"
same "$(json_field "$first" 'd["screen"]')" ALKENES "the picked entry's screen"
same "$(json_field "$first" '[o["value"] for o in d["objects"] if o["name"] == "Slider"][0]')" 2 "slider before the drag"
second="$(dump_line dumps.txt 2)"
same "$(json_field "$second" '[o["value"] for o in d["objects"] if o["name"] == "Slider"][0]')" 4 "slider after the drag"
same "$(json_field "$second" '[o["text"] for o in d["objects"] if o["name"] == "SliderValue"][0]')" 4 "the value label follows"
at_least "$($PROBE changed two.png four.png 340 120 940 500)" 0.02 "another molecule is shown"

before="$(json_field "$second" 'd["fov"]')"
after="$(json_field "$(dump_line dumps.txt 3)" 'd["fov"]')"
at_least "$(awk -v a="$before" -v b="$after" 'BEGIN { print a - b }')" 0.1 "the wheel zooms in"
