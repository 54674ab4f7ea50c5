# The molecule builder in a real window: oxygen placed by a tap, filled with
# hydrogens, then a refused bond on a hydrogen: water is drawn, red oxygen
# between white hydrogens, and the refused hydrogen wears the red mark.
set -euo pipefail
source "$E2E_DIR/checks.bash"

printf 'click "element O"\nframes 2\ntap 640 360\nframes 2\nclick "Fill with H"\nframes 2\ndump\n' >build.script
built="$("$APP" --headless --script build.script --screen MoleculeBuilder)"
read -r hx hy < <(object_pixel "$built" H2)

{
  cat build.script
  printf 'click "element H"\nframes 2\ntap %s %s\nframes 3\nscreenshot water.png\ndump\n' "$hx" "$hy"
} >window.script
"$APP" --screen MoleculeBuilder --script window.script >dumps.txt 2>errors.txt || fail "script: $(cat errors.txt)"
water="$(dump_line dumps.txt 2)"
same "$(object_field "$water" Formula text)" "Formula: H₂O" "the formula"
same "$(object_field "$water" Feedback text)" "Refused a new bond: hydrogen forms 1 bond; this one would have 2." \
  "the refusal names the rule"

read -r ox oy < <(object_pixel "$water" O1)
read -r hx hy < <(object_pixel "$water" H3)
red="$($PROBE pixel water.png "$ox" $((720 - oy)))"
read -r r g b <<<"$red"
at_least $((r - g)) 80 "the oxygen is red ($red)"
white="$($PROBE pixel water.png "$hx" $((720 - hy)))"
read -r r g b <<<"$white"
at_least "$g" 170 "the free hydrogen is white ($white)"
read -r mx my < <(object_pixel "$water" H2)
marked="$($PROBE pixel water.png "$mx" $((720 - my)))"
read -r r g b <<<"$marked"
at_least $((r - g)) 40 "the refused hydrogen is marked red ($marked)"
