# Helpers for the end-to-end cases (sourced; not a case itself).
# shellcheck shell=bash

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# at_least VALUE MINIMUM WHAT
at_least() {
  awk -v v="$1" -v m="$2" 'BEGIN { exit !(v + 0 >= m + 0) }' || fail "$3: $1 < $2"
  echo "ok: $3 ($1 >= $2)"
}

# at_most VALUE MAXIMUM WHAT
at_most() {
  awk -v v="$1" -v m="$2" 'BEGIN { exit !(v + 0 <= m + 0) }' || fail "$3: $1 > $2"
  echo "ok: $3 ($1 <= $2)"
}

# same ACTUAL EXPECTED WHAT
same() {
  [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
  echo "ok: $3 ($1)"
}

# json_field LINE EXPRESSION: evaluates a Python expression over the dump `d`.
json_field() {
  /usr/bin/python3 -c 'import json, sys; d = json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"
}

# The n-th line (1-based) of a file of dumps.
dump_line() {
  sed -n "${2}p" "$1"
}

# object_field LINE NAME KEY: the KEY of the first object named NAME in a dump.
object_field() {
  /usr/bin/python3 -c 'import json, sys
d = json.loads(sys.argv[1])
print(next(o[sys.argv[3]] for o in d["objects"] if o["name"] == sys.argv[2]))' "$1" "$2" "$3"
}

# object_pixel LINE NAME: "X Y", the rounded pixel (origin bottom-left) of the
# first object named NAME in a dump.
object_pixel() {
  /usr/bin/python3 -c 'import json, sys
d = json.loads(sys.argv[1])
print(*(round(v) for v in next(o["pixel"] for o in d["objects"] if o["name"] == sys.argv[2])))' "$1" "$2"
}

# object_position LINE NAME: "X Y", the rounded position (x and y) of the
# first object named NAME in a dump; a widget's position is its pivot.
object_position() {
  /usr/bin/python3 -c 'import json, sys
d = json.loads(sys.argv[1])
print(*(round(v) for v in next(o["position"][:2] for o in d["objects"] if o["name"] == sys.argv[2])))' "$1" "$2"
}

# object_box LINE NAME [INSET]: "X0 Y0 X1 Y1", the rectangle of the first widget
# named NAME in image rows (origin top-left), shrunk by INSET pixels a side.
object_box() {
  /usr/bin/python3 -c 'import json, sys
d = json.loads(sys.argv[1]); k = int(sys.argv[3])
x, y, w, h = next(o["rect"] for o in d["objects"] if o["name"] == sys.argv[2])
print(round(x) + k, round(d["size"][1] - y - h) + k, round(x + w) - k, round(d["size"][1] - y) - k)' "$1" "$2" "${3:-0}"
}
