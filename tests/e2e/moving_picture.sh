# While the model moves on a software renderer (here Xvfb's llvmpipe), the
# window draws its 3D scene at half the resolution on each axis, rounded up,
# without multisampling; at rest, after a single change, and once the finger
# or the wheel stops, it draws it whole. On a GPU it always draws it whole.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > moving.script <<'SCRIPT'
frames 2
dump
touch 0 300 250
frames
touch 0 330 250
frames
touch 0 360 260
frames
dump
untouch 0
frames
dump
click HybridOrbitalsButton
dump
frames 2
wheel 10
frames
wheel -10
frames
dump
frames
dump
SCRIPT
"$APP" --screen AROMATICS --size 801x601 --script moving.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
same "$(wc -l <dumps.txt)" 6 "dumps"

picture() { json_field "$(dump_line dumps.txt "$1")" "$2"; }
software="$(picture 1 'd["picture"]["software"]')"
echo "software renderer: $software"
whole="[801, 601]"
if [ "$software" = True ]; then moving="[401, 301]"; else moving="$whole"; fi

same "$(picture 1 'd["picture"]["scene"]')" "$whole" "at rest"
same "$(picture 2 'd["picture"]["scene"]')" "$moving" "while a finger turns the model"
[ "$software" = True ] && same "$(picture 2 'd["picture"]["multisampled"]')" False "no multisampling while it turns"
same "$(picture 3 'd["picture"]["scene"]')" "$whole" "the frame after the finger lifts"
same "$(picture 3 'd["picture"]["multisampled"]')" "$(picture 1 'd["picture"]["multisampled"]')" \
  "multisampled again as at rest"
same "$(picture 4 'd["picture"]["scene"]')" "$whole" "a single change (the hybrids shown) drawn whole at once"
same "$(picture 5 'd["picture"]["scene"]')" "$moving" "while the wheel zooms"
same "$(picture 6 'd["picture"]["scene"]')" "$whole" "the frame after the wheel stops"
