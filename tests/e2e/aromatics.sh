# The benzene screen in a real window: the atoms are drawn where the engine
# projects them, a finger drag and a mouse drag turn the model, the heading
# and back button are there, and the back button and back key lead back.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > benzene.script <<'SCRIPT'
frames 3
screenshot still.png
dump
# one finger drags across the empty lower part of the window
touch 0 900 150
frames 1
touch 0 960 160
frames 1
touch 0 1020 170
frames 1
untouch 0
frames 2
screenshot touched.png
# the mouse stands in for a finger
pointer 300 150
press
frames 1
pointer 360 200
frames 1
pointer 420 250
frames 1
release
frames 2
screenshot dragged.png
click BackButton
dump
screen AROMATICS
frames 2
android on
key escape down
frames 1
key escape up
frames 2
dump
SCRIPT
"$APP" --screen AROMATICS --script benzene.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
still="$(dump_line dumps.txt 1)"
same "$(json_field "$still" 'd["screen"]')" AROMATICS "first screen"

# Every atom's projected centre is covered by the model, not the background.
bg="26 31 41"  # the viewer camera's background (0.10, 0.12, 0.16)
atoms=0
while read -r x y; do
  atoms=$((atoms + 1))
  at_least "$($PROBE differs still.png $((x - 2)) $((720 - y - 2)) $((x + 3)) $((720 - y + 3)) $bg)" 1.0 "atom at ($x, $y) drawn"
done < <(json_field "$still" \
  '"\n".join("%d %d" % (round(o["pixel"][0]), round(o["pixel"][1])) for o in d["objects"] if "pixel" in o and not o["name"].startswith("bond") and o["name"] != "stick")')
at_least "$atoms" 12 "atoms checked"
at_least "$($PROBE differs still.png 440 200 840 520 $bg)" 0.15 "model fills the middle"
at_most "$($PROBE differs still.png 0 680 400 720 $bg)" 0.0 "background in the corner below the model"

# Heading (light text, top middle) and back button (accent blue, top left).
at_least "$($PROBE differs still.png 540 20 740 70 $bg)" 0.05 "heading text"
at_least "$($PROBE near still.png 20 20 40 64 41 115 191)" 0.9 "back button"

# Drags turn the model.
at_least "$($PROBE changed still.png touched.png 340 160 940 560)" 0.02 "a finger drag turns the model"
at_least "$($PROBE changed touched.png dragged.png 340 160 940 560)" 0.02 "a mouse drag turns the model"
at_most "$($PROBE changed still.png dragged.png 0 0 300 80)" 0.0 "the back button stays as it was"
at_most "$($PROBE changed still.png dragged.png 990 0 1280 60)" 0.0 "the hint stays as it was"

same "$(json_field "$(dump_line dumps.txt 2)" 'd["screen"]')" 3DmodelsMenu "after the back button"
same "$(json_field "$(dump_line dumps.txt 3)" 'd["screen"]')" 3DmodelsMenu "after the back key"
