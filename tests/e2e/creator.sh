# The molecule creator in a real window: two taps on the atom template add
# two carbon atoms at the spawn point, and the move-x button pushes the
# second (selected) one to the right until two separate atoms are drawn.
set -euo pipefail
source "$E2E_DIR/checks.bash"

# A part is drawn by its "shape" child: the pixel of the shape at that path.
shape_pixel() {
  /usr/bin/python3 -c 'import json, sys
d = json.loads(sys.argv[1])
print(*(round(v) for v in next(o["pixel"] for o in d["objects"] if o["path"] == sys.argv[2] + "/shape")))' "$1" "$2"
}

printf 'dump\n' >layout.script
read -r ax ay < <(shape_pixel "$("$APP" --headless --screen CreatorStudio --script layout.script)" "new atom")

{
  printf 'frames 3\ntap %s %s\nframes 2\ntap %s %s\nframes 2\n' "$ax" "$ay" "$ax" "$ay"
  for _ in $(seq 15); do printf 'click increaseLocX\n'; done
  printf 'frames 3\nscreenshot atoms.png\ndump\n'
} >creator.script
"$APP" --screen CreatorStudio --script creator.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
made="$(dump_line dumps.txt 1)"
same "$(object_field "$made" currentName text)" atom1 "the second atom is selected"

# 15 steps of 0.1 along x; y and z untouched.
read -r x0 rest0 < <(object_field "$made" atom0 position | tr -d '[],')
read -r x1 rest1 < <(object_field "$made" atom1 position | tr -d '[],')
same "$rest1" "$rest0" "the second atom keeps y and z"
gap="$(awk -v a="$x0" -v b="$x1" 'BEGIN { printf "%.2f", b - a }')"
same "$gap" 1.50 "the second atom moved 1.5 along x"

# Two grey blobs of lit carbon with the background between them.
read -r px0 py0 < <(shape_pixel "$made" ParentMolecule/atom0)
read -r px1 py1 < <(shape_pixel "$made" ParentMolecule/atom1)
carbon="136 136 136"  # carbon 0x909090 as lit at its centre
for p in "$px0 $py0" "$px1 $py1"; do
  read -r x y <<<"$p"
  at_least "$($PROBE near atoms.png $((x - 8)) $((720 - y - 8)) $((x + 9)) $((720 - y + 9)) $carbon)" 0.6 "carbon atom at ($x, $y)"
done
mid=$(((px0 + px1) / 2))
bg="26 31 41"
at_least "$($PROBE near atoms.png $((mid - 4)) $((720 - py0 - 4)) $((mid + 5)) $((720 - py0 + 5)) $bg)" 1.0 \
  "background between the two atoms"
