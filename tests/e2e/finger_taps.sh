# Fingers use the widgets in a real window as the mouse does: a finger held
# on a button and lifted presses it, so does a tap that lands and lifts
# between two frames, and a finger drags a slider's knob.
set -euo pipefail
source "$E2E_DIR/checks.bash"

# Engine pixels (origin bottom-left) of the widgets the fingers aim at.
printf 'dump\n' >layout.script
menu="$("$APP" --headless --script layout.script)"
read -r mx my < <(object_position "$menu" ModelsMenuButton)
printf 'dump\n' >viewer.script
alkanes="$("$APP" --headless --screen ALKANES --script viewer.script)"
read -r back_x back_y < <(json_field "$alkanes" \
  '" ".join(str(round(v)) for o in d["objects"] if o["name"] == "BackButton" for v in (o["rect"][0] + o["rect"][2] / 2, o["rect"][1] + o["rect"][3] / 2))')
# The catalogue slider's track runs across its rectangle inset by the knob's radius of 14 px.
read -r sx sy sw sh < <(json_field "$alkanes" '" ".join(str(round(v)) for o in d["objects"] if o["name"] == "Slider" for v in o["rect"])')
knob_y=$((sy + sh / 2))
left=$((sx + 14)) right=$((sx + sw - 14))
three=$((left + (right - left) * 2 / 3))  # value 3 of 1..4

cat > fingers.script <<SCRIPT
frames 3
touch 0 $mx $my
frames 2
untouch 0
frames 4
dump
touch 0 $back_x $back_y
untouch 0
frames 4
dump
tap $mx $my
frames 4
dump
screen ALKANES
frames 3
touch 0 $left $knob_y
frames 1
touch 0 $(((left + three) / 2)) $knob_y
frames 1
touch 0 $three $knob_y
frames 1
untouch 0
frames 3
dump
SCRIPT
"$APP" --script fingers.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"

same "$(json_field "$(dump_line dumps.txt 1)" 'd["screen"]')" 3DmodelsMenu "a finger held on the models button and lifted"
same "$(json_field "$(dump_line dumps.txt 2)" 'd["screen"]')" MainMenu "a finger tapping the back button within a frame"
same "$(json_field "$(dump_line dumps.txt 3)" 'd["screen"]')" 3DmodelsMenu "a mouse click on the models button"
dragged="$(dump_line dumps.txt 4)"
same "$(object_field "$dragged" Slider value)" 3 "slider value after a finger drag"
same "$(object_field "$dragged" Heading text)" Propane "heading after the finger drag"
