#!/usr/bin/env bash
# Builds the fuzz preset, then runs each libFuzzer harness for SECONDS seconds, all harnesses
# at once, and prints for each one its executions and findings (inputs that crashed, leaked,
# timed out or ran out of memory). Exit status 1 when there is any finding.
#   bash scripts/fuzz.sh SECONDS [PROCESSES]    PROCESSES: processes per harness (default 1)
# Corpora start from the seeds in fuzz/corpus/<harness> and grow in build/fuzz/run/corpus/;
# findings are kept in build/fuzz/run/findings/<harness>/, logs in build/fuzz/run/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: bash scripts/fuzz.sh SECONDS [PROCESSES]}"
processes="${2:-1}"
harnesses=(ini scan reader two_poles unlink prune calc map plan journal)
source scripts/fuzz-logs.sh

bash scripts/setup.sh fuzz
bin=build/fuzz/bin
run=build/fuzz/run
rm -rf "$run/logs" "$run/findings"  # this run's findings only; the corpora are kept
for h in "${harnesses[@]}"; do
  mkdir -p "$run/corpus/$h" "$run/findings/$h" "$run/logs/$h"
  cp -n fuzz/corpus/"$h"/* "$run/corpus/$h/"
  for ((p = 1; p <= processes; p++)); do
    # Each process stops at its first finding; the others go on to the end of the time.
    "$bin/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$run/findings/$h/" "$run/corpus/$h" \
      >"$run/logs/$h/$p.log" 2>&1 &
  done
done
wait

status=0
for h in "${harnesses[@]}"; do
  executions=0
  for log in "$run/logs/$h"/*.log; do
    executions=$((executions + $(fuzz_executions "$log")))
  done
  findings=$(fuzz_findings "$run/findings/$h")
  printf '%-10s executions: %10d  findings: %d\n' "$h" "$executions" "$findings"
  [ "$findings" -eq 0 ] || status=1
done
[ "$status" -eq 0 ] || echo "findings: see $run/findings and $run/logs"
exit "$status"
