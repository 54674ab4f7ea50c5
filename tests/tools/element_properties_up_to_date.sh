#!/usr/bin/env bash
# The committed element properties are what their generator makes of the
# reference data. Skipped (77) when the reference data is not beside the checkout.
set -euo pipefail
top="$1"
csv="$top/../shared/reference/elements_reference.csv"
[ -f "$csv" ] || { echo "no reference data at $csv"; exit 77; }
/usr/bin/python3 "$top/tools/gen_element_properties.py" "$csv" "$top/src/content/element_properties.cpp" --check
