# The periodic table in a real window: a click on iron slides the details
# panel up over the lower part of the table with iron's name on it, and its
# close button slides the panel away, leaving the table as it was.
set -euo pipefail
source "$E2E_DIR/checks.bash"

cat > table.script <<'SCRIPT'
frames 3
screenshot table.png
click Fe
frames 40
screenshot panel.png
dump
click ClosePanelButton
frames 40
screenshot closed.png
dump
SCRIPT
"$APP" --screen PeriodicTable --script table.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"

open="$(dump_line dumps.txt 1)"
same "$(object_field "$open" ElementName text)" Iron "element name on the panel"
same "$(object_field "$open" symbol text)" Fe "symbol on the panel"
same "$(object_field "$open" AtomicNum text)" "26" "atomic number on the panel"

# The panel (near white) covers the lower rows of the table and the f-block;
# the top rows stay in view.
lower="160 400 1120 690"
at_least "$($PROBE changed table.png panel.png $lower)" 0.5 "the panel covers the lower table"
at_least "$($PROBE near panel.png $lower 247 250 255)" 0.8 "the covered part is the panel's colour"
at_most "$($PROBE changed table.png panel.png 120 75 1160 130)" 0.0 "the first period stays in view"

# Closed again: nothing of the panel is left.
same "$(object_field "$(dump_line dumps.txt 2)" DetailsPanel animation)" "Panel Down Animation" "panel animation"
at_most "$($PROBE changed table.png closed.png 0 0 1280 720)" 0.01 "the table as before the click"
