#!/usr/bin/env bash
# Times the loop a contributor waits on, each in a fresh clone of the commit
# (HEAD by default): ./test.sh, then a one-line change to the product's
# code rebuilt and retested with ./test.sh in the same clone, then CI's run
# (.ci/run with CI=true). Prints each stage's time as the scripts report it,
# the wall times, the machine's cores, its load before and after, and the
# most memory in use and the processor time each took (user and system, its
# children's included: divided by a number of cores, the least wall time it
# could take on them), and the machine's busy time over the run, which
# counts what a run's own accounting misses. Other work on the machine makes
# the figures upper bounds. On fewer cores:  taskset -c 0,1 scripts/bench-loop.sh
#   scripts/bench-loop.sh [test|ci|all] [COMMIT]   (default: all HEAD)
# BENCH_LOOP_KEEP=1 keeps the clones, and prints where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
commit=$(git rev-parse "${2:-HEAD}")
case $what in test | ci | all) ;; *) echo "bench-loop: usage: scripts/bench-loop.sh [test|ci|all] [COMMIT]" >&2; exit 2 ;; esac
work=$(mktemp -d)
if [ "${BENCH_LOOP_KEEP:-}" = 1 ]; then
  trap 'kill "${sampler:-}" 2>/dev/null || true; echo "bench-loop: kept $work"' EXIT
else
  trap 'kill "${sampler:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fi

fresh_clone() {
  git clone -q --no-checkout "$PWD" "$1"
  git -C "$1" checkout -q --detach "$commit"
}

# The most memory in use (MemTotal - MemAvailable) while a command runs, in
# MiB, sampled each second into $work/memory.
sample_memory() {
  local most=0 used
  while :; do
    used=$(awk '/^MemTotal:/ {t = $2} /^MemAvailable:/ {a = $2} END {print int((t - a) / 1024)}' /proc/meminfo)
    [ "$used" -gt "$most" ] && most=$used && echo "$most" >"$work/memory"
    sleep 1
  done
}

# The machine's busy time so far, in hundredths of a second of one core:
# every process's, those the timed command's own accounting misses (Wine's
# server, which no process of the run waits for) included.
busy_ticks() {
  awk '/^cpu / {print $2 + $3 + $4 + $7 + $8 + $9}' /proc/stat
}

# Runs a command in a clone, its output into a log; prints its wall time
# and the stage times it reported.
timed() {
  local label=$1 clone=$2 log=$work/${1//\//-}.log status=0
  shift 2
  echo "bench-loop: $label: load before: $(uptime | sed 's/.*load average/load average/')"
  echo 0 >"$work/memory"
  sample_memory &
  sampler=$!
  local start=$SECONDS busy_before
  busy_before=$(busy_ticks)
  local TIMEFORMAT='%U %S'
  { time { (cd "$clone" && "$@") >"$log" 2>&1; }; } 2>"$work/cpu" || status=$?
  local seconds=$((SECONDS - start)) busy
  busy=$((($(busy_ticks) - busy_before) / $(getconf CLK_TCK)))
  local cpu
  cpu=$(awk '{printf "%d", $1 + $2}' "$work/cpu")
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  grep -E '^(test|ci):   ' "$log" | sed "s|^|bench-loop: $label: |" || true
  echo "bench-loop: $label: wall time $seconds s ($((seconds / 60)) min $((seconds % 60)) s)," \
    "processor time $cpu s ($((cpu / 2)) s on 2 cores at the least)," \
    "the machine busy $busy s of one core ($((busy * 100 / (seconds * $(nproc) + 1))) % of its $(nproc))," \
    "most memory in use $(cat "$work/memory") MiB," \
    "load after: $(uptime | sed 's/.*load average/load average/')"
  if [ "$status" -ne 0 ]; then
    echo "bench-loop: $label FAILED (exit status $status); its output:" >&2
    cat "$log" >&2
    exit 1
  fi
}

echo "bench-loop: $commit on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
  "$(awk '/^MemTotal:/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
if [ "$what" != ci ]; then
  fresh_clone "$work/test"
  timed test.sh "$work/test" ./test.sh
  # One line of the product's code, the same rule written another way:
  # everything that depends on it is built and tested again.
  sed -i 's/static_cast<std::int64_t>(percent) \* 51;/std::int64_t{percent} * 51;/' \
    "$work/test/eeprom/PercentToLevel.cpp"
  git -C "$work/test" diff --quiet && { echo "bench-loop: the one-line change found nothing to change" >&2; exit 1; }
  timed one-line-change "$work/test" ./test.sh
  [ "${BENCH_LOOP_KEEP:-}" = 1 ] || rm -rf "$work/test"
fi
if [ "$what" != test ]; then
  fresh_clone "$work/ci"
  timed .ci/run "$work/ci" env CI=true .ci/run
fi
