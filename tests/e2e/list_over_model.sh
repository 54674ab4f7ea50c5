# A dropdown's list open over the model takes the press that picks its entry:
# on a phone at the largest text the builder's elements are a list, which
# opens over the 3D view; picking oxygen there places nothing, and the next
# tap on the view places an oxygen, which fills to water.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > pick.script <<'SCRIPT'
screen Settings
frames 2
set TextSize 2
frames 2
screen MoleculeBuilder
frames 3
set ElementDropdown 3
frames 3
dump
tap 540 700
frames 3
click "Fill with H"
frames 3
dump
SCRIPT
"$APP" --size 1082x2402 --ui-scale 2.625 --script pick.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
same "$(object_field "$(dump_line dumps.txt 1)" Formula text)" "Formula: –" "picking from the list places nothing"
same "$(object_field "$(dump_line dumps.txt 2)" Formula text)" "Formula: H₂O" "the tap after it places the chosen oxygen"
