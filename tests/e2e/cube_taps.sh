# Taps on 3D objects in a real window land where the finger or the mouse
# pressed, also as the first action on a screen and when the pointer was
# last somewhere else: every cube of both cube menus opens its own screen,
# by mouse and by finger, and an element cell of the periodic table opens
# its details.
set -euo pipefail
source "$E2E_DIR/checks.bash"

printf 'dump\n' >layout.script
molecules="$("$APP" --headless --screen MoleculeCubes --script layout.script)"
reactions="$("$APP" --headless --screen ReactionCubes --script layout.script)"
table="$("$APP" --headless --screen PeriodicTable --script layout.script)"

# tap_script MENU "CUBE SCREEN"...: for each cube, back to MENU and a tap on
# the cube, by mouse and by a finger that lands and lifts within a frame.
tap_script() {
  local menu="$1" layout="$2"
  shift 2
  for cube in "$@"; do
    read -r x y < <(object_pixel "$layout" "$cube")
    for how in mouse finger; do
      printf 'screen %s\nframes 3\n' "$menu"
      if [ "$how" = mouse ]; then printf 'tap %s %s\n' "$x" "$y"
      else printf 'touch 0 %s %s\nuntouch 0\n' "$x" "$y"; fi
      printf 'frames 3\ndump\n'
    done
  done
}

check_taps() {
  local dumps="$1"
  shift
  local n=0
  for expected in "$@"; do
    for how in mouse finger; do
      n=$((n + 1))
      same "$(json_field "$(dump_line "$dumps" $n)" 'd["screen"]')" "$expected" "$how tap $n"
    done
  done
}

# The first tap of each run comes right after the start, with the pointer
# never moved; the later ones after a tap elsewhere.
tap_script MoleculeCubes "$molecules" "biomolecules cube" "sulphur cube" "xenon cube" "ethers cube" >molecules.script
"$APP" --screen MoleculeCubes --script molecules.script >molecules.txt 2>errors.txt || fail "script: $(cat errors.txt)"
check_taps molecules.txt Biomolecules S_Molecules "Xe- molecules" Ethers

tap_script ReactionCubes "$reactions" "sn2 cube" "markownikoff cube" "grignard cube" >reactions.script
"$APP" --screen ReactionCubes --script reactions.script >reactions.txt 2>errors.txt || fail "script: $(cat errors.txt)"
check_taps reactions.txt SN2_reaction MarkownikoffRule GrignardReagentFormation

read -r ox oy < <(object_position "$table" O)
read -r fx fy < <(object_position "$table" Fe)
cat > table.script <<SCRIPT
frames 3
touch 0 $ox $oy
untouch 0
frames 40
dump
screen PeriodicTable
frames 3
tap $fx $fy
frames 40
dump
SCRIPT
"$APP" --screen PeriodicTable --script table.script >table.txt 2>errors.txt || fail "script: $(cat errors.txt)"
same "$(object_field "$(dump_line table.txt 1)" ElementName text)" Oxygen "a finger on oxygen's cell opens its details"
same "$(object_field "$(dump_line table.txt 2)" ElementName text)" Iron "a mouse tap on iron's cell opens its details"
