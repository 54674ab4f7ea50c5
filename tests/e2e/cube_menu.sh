# The cube menus in a real window: a tap on a cube, where the engine projects
# it, opens that cube's screen: the xenon cube the xenon compounds with their
# heading and model, the SN2 cube the SN2 mechanism.
set -euo pipefail
source "$E2E_DIR/checks.bash"

printf 'dump\n' >layout.script
molecules="$("$APP" --headless --screen MoleculeCubes --script layout.script)"
reactions="$("$APP" --headless --screen ReactionCubes --script layout.script)"
read -r xx xy < <(object_pixel "$molecules" "xenon cube")
read -r sx sy < <(object_pixel "$reactions" "sn2 cube")

cat > cubes.script <<SCRIPT
frames 3
screenshot cubes.png
tap $xx $xy
frames 3
screenshot xenon.png
dump
screen ReactionCubes
frames 3
tap $sx $sy
frames 3
dump
SCRIPT
"$APP" --screen MoleculeCubes --script cubes.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"

xenon="$(dump_line dumps.txt 1)"
same "$(json_field "$xenon" 'd["screen"]')" "Xe- molecules" "screen after tapping the xenon cube"
same "$(object_field "$xenon" Heading text)" "XeF₂" "its heading"

# The heading's text and the model replace the cube menu's title and cubes.
at_least "$($PROBE changed cubes.png xenon.png 440 20 840 70)" 0.05 "another heading"
at_least "$($PROBE changed cubes.png xenon.png 180 240 1100 440)" 0.2 "the model replaces the cubes"
bg="26 31 41"  # the viewer camera's background
read -r ax ay < <(object_pixel "$xenon" Xe1)
at_least "$($PROBE differs xenon.png $((ax - 12)) $((720 - ay - 12)) $((ax + 12)) $((720 - ay + 12)) $bg)" 1.0 "the xenon atom where the engine projects it"
at_most "$($PROBE differs xenon.png 0 450 300 620 $bg)" 0.0 "viewer background around the model"

same "$(json_field "$(dump_line dumps.txt 2)" 'd["screen"]')" SN2_reaction "screen after tapping the SN2 cube"
