#!/usr/bin/env bash
# Our side of a side-by-side comparison with other desktop viewers: the same
# generated files (benzene, 1,000, 10,000 and 100,000 atoms, and a protein-
# sized PDB of 13,000 atoms), each opened in the app's window at 800x600 with
# --bench, under Xvfb when there is no display. Prints each file's bench
# lines (first frame, peak memory above the bare window, rest, drag and
# wheel frame times with their CPU, the scene pass of generated structures).
#
#   tests/bench/side_by_side.sh [APP] [OUT_DIR]
#
# APP defaults to build/atomscope; the files go to OUT_DIR (default: a new
# temporary folder) so another program can be run on the very same files.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
app="${1:-$here/build/atomscope}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
cp "$here/assets/molecules/benzene.mol" "$out/benzene.mol"

# Atoms 1.5 Å apart on a cubic grid, chained in a snake (C, with N and O),
# so bond perception gives each atom its grid neighbours.
grid() {
  awk -v n="$1" 'BEGIN {
    side = int(exp(log(n) / 3) + 0.999999); print n; print "grid of " n " atoms"
    for (i = 0; i < n; i++) {
      x = i % side; y = int(i / side) % side; z = int(i / (side * side))
      if (int(i / side) % 2) x = side - 1 - x
      if (z % 2) y = side - 1 - y
      el = (i % 7 == 3) ? "O" : (i % 11 == 5) ? "N" : "C"
      printf "%s %.3f %.3f %.3f\n", el, 1.5 * x, 1.5 * y, 1.5 * z
    }
  }'
}
# A protein-sized PDB: chains of 100 atoms 1.25 Å apart, 5 Å between chains.
protein() {
  awk -v n="$1" 'BEGIN {
    side = 1 + int(sqrt(n / 100))
    for (k = 0; k < n; k++) {
      chain = int(k / 100); i = k % 100; el = (i % 5) ? "C" : "N"
      printf "ATOM  %5d  %-3s ALA A%4d    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n", (k + 1) % 100000, el,
             int(k / 10) % 10000, (chain % side) * 5.0 + 0.5 * (i % 2), int(chain / side) * 5.0, i * 1.25, el
    }
    print "END"
  }'
}
grid 1000 > "$out/grid-1000.xyz"
grid 10000 > "$out/grid-10000.xyz"
grid 100000 > "$out/grid-100000.xyz"
protein 13000 > "$out/protein-13000.pdb"

run() {
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
for f in benzene.mol grid-1000.xyz grid-10000.xyz grid-100000.xyz protein-13000.pdb; do
  echo "== $f"
  run "$app" --bench --size 800x600 --open "$out/$f" 2>&1 | grep '^bench:' | grep -v '^bench: load "'
done
echo "files: $out"
