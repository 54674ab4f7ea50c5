# The hcp packing in a real window: a tap on a sphere of layer 1 makes that
# layer the opaque one and the layer that was current (layer 0) see-through,
# each in its own stacking colour (B blue, A red), names the layer, and
# brings the click menu up clear of the crystal.
set -euo pipefail
source "$E2E_DIR/checks.bash"

# A layer's sphere in plain view: of those nearest the camera, the one
# farthest on the screen from every sphere of the other layers in front of
# it; the layer's name after the tap confirms that the tap hit it.
printf 'dump\n' >layout.script
layout="$("$APP" --headless --screen HCPStructure --script layout.script)"
front() {
  json_field "$layout" "(lambda spheres: ' '.join(str(round(v)) for v in max(
      (o for o in spheres if o['name'] == '$1'),
      key=lambda o: min([((o['pixel'][0] - p['pixel'][0]) ** 2 + (o['pixel'][1] - p['pixel'][1]) ** 2) ** 0.5
                         for p in spheres if p['name'] != '$1' and p['position'][2] < o['position'][2]] + [1e9])
                    - 0.01 * o['position'][2])['pixel']))([o for o in d['objects'] if o['name'].startswith('layer ')])"
}
read -r x1 y1 < <(front "layer 1")
read -r x0 y0 < <(front "layer 0")

cat > layers.script <<SCRIPT
frames 3
screenshot before.png
tap $x1 $y1
frames 3
screenshot after.png
dump
SCRIPT
"$APP" --screen HCPStructure --script layers.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
tapped="$(dump_line dumps.txt 1)"
same "$(object_field "$tapped" Layername text)" "layer 1" "the tapped layer is named"

# Small boxes around the spheres' centres, in image rows (origin top-left).
box1="$((x1 - 5)) $((720 - y1 - 5)) $((x1 + 6)) $((720 - y1 + 6))"
box0="$((x0 - 5)) $((720 - y0 - 5)) $((x0 + 6)) $((720 - y0 + 6))"
blue="76 136 224"  # layer 1's own B colour (0.30, 0.55, 0.92), opaque and lit
red="228 94 84"    # layer 0's own A colour (0.90, 0.36, 0.32), opaque and lit
at_most "$($PROBE near before.png $box1 $blue)" 0.0 "layer 1 not opaque before the tap"
at_least "$($PROBE near before.png $box0 $red)" 0.6 "layer 0 opaque in its own colour before the tap"
at_least "$($PROBE near after.png $box1 $blue)" 0.6 "layer 1 drawn opaque in its own colour"
at_most "$($PROBE near after.png $box0 $red)" 0.0 "layer 0 no longer opaque"
bg="26 31 41"
at_least "$($PROBE differs after.png $box0 $bg)" 1.0 "layer 0's see-through material drawn"
# A faint red over the dark scene: lighter than the background, in layer 0's own hue.
read -r r _ b < <($PROBE pixel after.png "$x0" $((720 - y0)))
at_least "$r" 50 "layer 0 lighter than the background behind it"
at_least "$r" $((b + 20)) "layer 0 keeps its red"

# The click menu comes up clear of the crystal (not over the tapped sphere)
# and is drawn where the dump says it is.
rect="$(object_field "$tapped" ClickMenu rect)"
same "$(json_field "$rect" "int(d[0] <= $x1 <= d[0] + d[2] and d[1] <= $y1 <= d[1] + d[3])")" 0 \
  "click menu clear of the tapped layer"
# In image rows (origin top-left).
menu="$(json_field "$rect" "' '.join(str(round(v)) for v in (d[0], 720 - d[1] - d[3], d[0] + d[2], 720 - d[1]))")"
at_least "$($PROBE changed before.png after.png $menu)" 0.5 "click menu drawn there"
