#!/usr/bin/env bash
# The long fuzz run: every harness until it has run EXECUTIONS inputs in all, or until HOURS have
# passed. The machine's cores take turns of MINUTES (default 10) each: every turn goes to the
# harness with the most time still to run at the rate its last turn showed, so that the slow
# harnesses get more processes and all of them end together. The processes of one harness share
# its corpus. Prints each turn's last line as it ends, then the executions and findings of each
# harness; exit status 1 when there is any finding or a harness fell short.
#   bash scripts/fuzz-long.sh EXECUTIONS HOURS [PRESET] [MINUTES]
#   PRESET: fuzz-fast (the default: UndefinedBehaviorSanitizer only) or fuzz (AddressSanitizer too)
# Corpora: build/<preset>/long/corpus/<harness> (started from fuzz/corpus); logs of every turn in
# build/<preset>/long/logs/<harness>/, findings in build/<preset>/long/findings/<harness>/.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: bash scripts/fuzz-long.sh EXECUTIONS HOURS [PRESET] [MINUTES]}"
hours="${2:?usage: bash scripts/fuzz-long.sh EXECUTIONS HOURS [PRESET] [MINUTES]}"
preset="${3:-fuzz-fast}"
turn=$(( ${4:-10} * 60 ))
harnesses=(ini scan reader two_poles unlink prune calc map plan journal)
source scripts/fuzz-logs.sh

bash scripts/setup.sh "$preset"
bin="build/$preset/bin"
long="build/$preset/long"
state="$long/state"
rm -rf "$long/logs" "$long/findings" "$state"
for h in "${harnesses[@]}"; do
  mkdir -p "$long/corpus/$h" "$long/findings/$h" "$long/logs/$h" "$state/$h"
  cp -n fuzz/corpus/"$h"/* "$long/corpus/$h/"
  echo 0 >"$state/$h/done"
  echo 0 >"$state/$h/rate"   # executions per second of the last turn; 0 until one has ended
  echo 0 >"$state/$h/running"
done
deadline=$(( $(date +%s) + $(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }') ))

# To be called under the state lock: the harness to run next, how many executions it still lacks and the
# length of its turn, or nothing when every harness has all its executions or is covered by the
# turns running. A harness's first turn is a minute, to learn its rate.
pick() {
  local best="" best_left=0 h done rate running left seconds best_seconds=-1
  for h in "${harnesses[@]}"; do
    done=$(<"$state/$h/done") rate=$(<"$state/$h/rate") running=$(<"$state/$h/running")
    if [ "$rate" -eq 0 ]; then
      # No turn of it has ended yet: one turn at a time until its rate is known.
      [ "$running" -eq 0 ] || continue
      left=$(( target - done )) seconds=$(( 1 << 40 ))
    else
      left=$(( target - done - running * rate * turn ))
      seconds=$(( left / rate ))
    fi
    [ "$left" -gt 0 ] || continue
    if [ "$seconds" -gt "$best_seconds" ]; then best=$h best_left=$(( target - done )) best_seconds=$seconds; fi
  done
  [ -n "$best" ] || return 1
  echo $(( $(<"$state/$best/running") + 1 )) >"$state/$best/running"
  echo "$best $best_left $(( $(<"$state/$best/rate") > 0 ? turn : 60 ))"
}

worker() {
  local n=0 h left length log now stop executions lock turn_text
  exec {lock}>"$state/lock"
  while :; do
    now=$(date +%s)
    [ "$now" -lt $(( deadline - 30 )) ] || return 0
    flock "$lock"
    turn_text=$(pick) || turn_text=""
    flock -u "$lock"
    h="" left="" length=""
    read -r h left length <<<"$turn_text" || true
    if [ -z "$h" ]; then
      # Nothing to start: done when no harness lacks executions, else wait for the turns running.
      local lacking=0 g
      for g in "${harnesses[@]}"; do [ "$(<"$state/$g/done")" -ge "$target" ] || lacking=1; done
      [ "$lacking" -eq 1 ] || return 0
      sleep 20
      continue
    fi
    n=$((n + 1))
    stop=$(( deadline - now < length ? deadline - now : length ))
    log="$long/logs/$h/w$1-$n.log"
    "$bin/fuzz_$h" -runs="$left" -max_total_time="$stop" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$long/findings/$h/" "$long/corpus/$h" >"$log" 2>&1 {lock}>&- || true
    executions=$(fuzz_executions "$log")
    local took=$(( $(date +%s) - now ))
    flock "$lock"
    echo $(( $(<"$state/$h/done") + executions )) >"$state/$h/done"
    echo $(( $(<"$state/$h/running") - 1 )) >"$state/$h/running"
    echo $(( executions / (took > 0 ? took : 1) )) >"$state/$h/rate"
    flock -u "$lock"
    echo "fuzz_$h: $(grep -E '^#[0-9]+' "$log" | tail -1)"
  done
}

for ((w = 1; w <= $(nproc); w++)); do worker "$w" & done
wait

status=0
for h in "${harnesses[@]}"; do
  executions=$(<"$state/$h/done")
  findings=$(fuzz_findings "$long/findings/$h")
  printf '%-10s executions: %10d  findings: %d\n' "$h" "$executions" "$findings"
  [ "$findings" -eq 0 ] && [ "$executions" -ge "$target" ] || status=1
done
[ "$status" -eq 0 ] || echo "findings or too few executions: see $long/findings and $long/logs"
exit "$status"
