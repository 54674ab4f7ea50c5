# While the model moves on a software renderer (here Xvfb's llvmpipe), the
# window draws its 3D scene at half the resolution on each axis, rounded up,
# without multisampling, also through a frame without a move; at rest, after
# a single change, and once the finger or the wheel has stood still for three
# frames, it draws it whole. On a GPU it always draws it whole.
# A large model's sticks narrower than a pixel are left out while it moves.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > moving.script <<'SCRIPT'
frames 2
dump
touch 0 300 250
frames
touch 0 330 250
frames
dump
touch 0 360 260
frames
dump
frames
dump
untouch 0
frames 3
dump
click HybridOrbitalsButton
dump
frames 2
wheel 10
frames
wheel -10
frames
dump
frames 3
dump
SCRIPT
"$APP" --screen AROMATICS --size 801x601 --script moving.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
same "$(wc -l <dumps.txt)" 8 "dumps"

picture() { json_field "$(dump_line dumps.txt "$1")" "$2"; }
software="$(picture 1 'd["picture"]["software"]')"
echo "software renderer: $software"
whole="[801, 601]"
if [ "$software" = True ]; then moving="[401, 301]"; else moving="$whole"; fi

same "$(picture 1 'd["picture"]["scene"]')" "$whole" "at rest"
same "$(picture 2 'd["picture"]["scene"]')" "$moving" "the finger's first turn of the model"
same "$(picture 3 'd["picture"]["scene"]')" "$moving" "while a finger turns the model"
[ "$software" = True ] && same "$(picture 3 'd["picture"]["multisampled"]')" False "no multisampling while it turns"
same "$(picture 4 'd["picture"]["scene"]')" "$moving" "a frame without a move in mid-drag keeps the moving picture"
same "$(picture 5 'd["picture"]["scene"]')" "$whole" "three frames after the finger lifts"
same "$(picture 5 'd["picture"]["multisampled"]')" "$(picture 1 'd["picture"]["multisampled"]')" \
  "multisampled again as at rest"
same "$(picture 6 'd["picture"]["scene"]')" "$whole" "a single change (the hybrids shown) drawn whole at once"
same "$(picture 7 'd["picture"]["scene"]')" "$moving" "while the wheel zooms"
same "$(picture 8 'd["picture"]["scene"]')" "$whole" "three frames after the wheel stops"

# A large model (one batch of impostors) whose sticks are narrower than a
# pixel at half resolution: they are left out while it turns and all drawn
# again when it stops; its atoms are drawn throughout.
/usr/bin/python3 - >grid.xyz <<'PY'
side = 13
print(side ** 3)
print("a grid of carbon atoms")
for i in range(side ** 3):
    print("C %.2f %.2f %.2f" % (1.5 * (i % side), 1.5 * (i // side % side), 1.5 * (i // side ** 2)))
PY
cat > grid.script <<'SCRIPT'
frames 2
dump
touch 0 200 150
frames
touch 0 220 150
frames
touch 0 240 150
frames
dump
untouch 0
frames 3
dump
SCRIPT
"$APP" --size 400x300 --open grid.xyz --script grid.script >grid.txt 2>errors.txt || fail "grid: $(cat errors.txt)"
grid() { json_field "$(dump_line grid.txt "$1")" "$2"; }
at_least "$(grid 1 'd["picture"]["batchSticks"]')" 1000 "the grid's sticks drawn at rest"
same "$(grid 1 'd["picture"]["thinSticksLeftOut"]')" 0 "none left out at rest"
if [ "$software" = True ]; then
  same "$(grid 2 'd["picture"]["batchSticks"]')" 0 "no stick drawn while it turns"
  same "$(grid 2 'd["picture"]["thinSticksLeftOut"]')" "$(grid 1 'd["picture"]["batchSticks"]')" \
    "every stick left out while it turns"
fi
same "$(grid 3 'd["picture"]["batchSticks"]')" "$(grid 1 'd["picture"]["batchSticks"]')" "all back when it stops"
