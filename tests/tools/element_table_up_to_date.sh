#!/usr/bin/env bash
# The committed element table is what its generator makes of the reference
# data. Skipped (77) when the reference data is not beside the checkout.
set -euo pipefail
top="$1"
csv="$top/../shared/reference/elements_reference.csv"
[ -f "$csv" ] || { echo "no reference data at $csv"; exit 77; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
/usr/bin/python3 "$top/tools/gen_element_table.py" "$csv" "$out"
diff -u "$top/src/periodic/element_table_data.cpp" "$out"
