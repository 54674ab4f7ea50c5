# The main menu in a real window: title, entry cards and banner are drawn, the
# pointer's hover shows on a card, and a click on an entry opens its screen.
set -euo pipefail
source "$E2E_DIR/checks.bash"

# Where the engine places the entry button (pixels, origin bottom-left).
printf 'dump\n' >layout.script
layout="$("$APP" --headless --script layout.script)"
read -r bx by < <(json_field "$layout" \
  '" ".join(str(round(v)) for o in d["objects"] if o["name"] == "ModelsMenuButton" for v in o["position"][:2])')
iy=$((720 - by))  # the same point in image rows, origin top-left

cat > menu.script <<SCRIPT
frames 3
pointer 1 1
frames 2
screenshot menu.png
dump
pointer $bx $by
frames 2
screenshot hover.png
click ModelsMenuButton
dump
SCRIPT
"$APP" --script menu.script >dumps.txt 2>errors.txt || fail "menu script: $(cat errors.txt)"
same "$(json_field "$(dump_line dumps.txt 1)" 'd["screen"]')" MainMenu "first screen"
same "$($PROBE size menu.png)" "1280 720" "screenshot size"

# The title: light text on the dark background, top middle.
bg="$(json_field "$layout" '" ".join(str(round(c * 255)) for c in (0.09, 0.13, 0.21))')"
at_least "$($PROBE differs menu.png 440 30 840 100 $bg)" 0.05 "title pixels"
at_most "$($PROBE differs menu.png 0 600 260 720 $bg)" 0.0 "bottom corner shows the camera's background"
# The promotion banner along the bottom (its picture cannot arrive in a test).
at_least "$($PROBE near menu.png 290 606 700 630 41 51 71)" 0.9 "banner strip drawn"
at_least "$($PROBE near menu.png $(object_box "$layout" BannerLink) 41 115 191)" 0.5 "banner link button drawn"

# The card's top strip, above its picture, is the card's own colour.
read -r x0 y0 x1 y1 < <(object_box "$layout" ModelsMenuButton)
at_least "$($PROBE near menu.png $((x0 + 16)) $((y0 + 3)) $((x1 - 16)) $((y0 + 9)) 38 51 74)" 0.9 \
  "ModelsMenuButton drawn at its rectangle as a card"
# Its picture, painted by the app, shows in the card's middle.
at_least "$($PROBE differs menu.png $(object_box "$layout" "ModelsMenuButton picture") 38 51 74)" 0.1 "card picture drawn"

# Hovering lightens that card and nothing outside it.
at_least "$($PROBE changed menu.png hover.png $((x0 + 16)) $((y0 + 3)) $((x1 - 16)) $((y0 + 9)))" 0.9 "hover highlight"
at_most "$($PROBE changed menu.png hover.png $((x1 + 4)) 0 1280 720)" 0.0 "nothing right of the card changes"

# The click leads to the entry's screen.
same "$(json_field "$(dump_line dumps.txt 2)" 'd["screen"]')" 3DmodelsMenu "screen after the click"
