# What the fuzz scripts read from libFuzzer's output; sourced by fuzz.sh and fuzz-long.sh.

# The executions of the run logged in LOG: its final statistics, or, when it stopped at a
# finding without them, its last status line.
fuzz_executions() {
  local n
  n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$1" | grep -o '[0-9]*$' || true)
  [ -n "$n" ] || n=$(grep -o '^#[0-9]*' "$1" | tail -1 | tr -d '#' || true)
  echo "${n:-0}"
}

# The inputs in DIR that crashed, leaked, timed out or ran out of memory.
fuzz_findings() {
  find "$1" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) |
    wc -l
}
