#!/usr/bin/env bash
# run_harness.sh HARNESS SEEDS SECONDS: runs one libFuzzer harness for
# SECONDS on a scratch copy of its seed corpus (the committed seeds stay as
# they are) and prints how many inputs it tried. Non-zero when the harness
# crashed or broke its invariant; the input that did it is kept beside the
# harness as crash-* (or timeout-*, oom-*) and named in the output.
set -euo pipefail
harness="$1" seeds="$2" seconds="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/atomscope-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
[ -d "$seeds" ] && cp -r "$seeds/." "$work/"
status=0
"$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$(dirname "$harness")/" "$work" >"$work.log" 2>&1 || status=$?
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work.log")"
echo "$(basename "$harness"): ${runs:-?} executions in ${seconds} s"
if [ "$status" -ne 0 ]; then
  grep -E "ERROR|invariant broken|SUMMARY|Test unit written" "$work.log" >&2 || tail -n 30 "$work.log" >&2
fi
rm -f "$work.log"
exit "$status"
