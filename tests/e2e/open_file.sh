# A molecule file dropped on the real window opens on "MyMolecule" from
# another screen; its atoms are drawn where the engine projects them; a file
# that cannot be read leaves the molecule on screen and says why.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > water.xyz <<'XYZ'
3
water
O 0.0000 0.0000 0.1173
H 0.0000 0.7572 -0.4692
H 0.0000 -0.7572 -0.4692
XYZ
printf '2\nbroken\nO 0 0 0\n' > broken.xyz

cat > drop.script <<SCRIPT
frames 2
open $PWD/water.xyz
frames 3
screenshot water.png
dump
open $PWD/broken.xyz
frames 3
dump
SCRIPT
"$APP" --screen PeriodicTable --script drop.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
opened="$(dump_line dumps.txt 1)"
same "$(json_field "$opened" 'd["screen"]')" MyMolecule "a dropped file opens its screen"
same "$(object_field "$opened" Heading text)" water "its title as the heading"

bg="26 31 41"
read -r x y <<<"$(object_pixel "$opened" O1)"
at_least "$($PROBE near water.png $((x - 2)) $((720 - y - 2)) $((x + 3)) $((720 - y + 3)) 255 13 13)" 0.5 "oxygen drawn red at ($x, $y)"
read -r x y <<<"$(object_pixel "$opened" H2)"
at_least "$($PROBE differs water.png $((x - 2)) $((720 - y - 2)) $((x + 3)) $((720 - y + 3)) $bg)" 1.0 "hydrogen drawn at ($x, $y)"

after="$(dump_line dumps.txt 2)"
same "$(object_field "$after" Heading text)" water "a bad file leaves the molecule"
case "$(object_field "$after" FileMessage text)" in
  *"broken.xyz:3: the first line promises 2 atoms"*) echo "ok: the message names file, line and fault" ;;
  *) fail "message: $(object_field "$after" FileMessage text)" ;;
esac
