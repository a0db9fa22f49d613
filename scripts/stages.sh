# Runs independent stages side by side, each into a log of its own; sourced
# by ./test.sh and .ci/run. A stage starts once the stages it names as its
# prerequisites (a comma between two, "-" for none) have passed. The first
# stage to fail ends the others, and its log is shown whole; every stage's
# time is printed as it ends and again at the end, in the order the stages
# were declared.
#   stage NAME AFTER COMMAND [ARGUMENTS...]
#   run_stages TITLE        returns non-zero when any stage failed
# The logs go to $TORMIK_LOG_DIR, build-logs/ in the checkout by default.
# Sourced after scripts/jobs.sh; the stages share its pool of jobs where
# the caller opened one (tormik_job_pool) before run_stages.

stage_names=()
declare -A stage_after stage_command stage_pid stage_seconds stage_result stage_time

stage() {
  local name=$1 after=$2
  shift 2
  stage_names+=("$name")
  stage_after[$name]=$after
  stage_command[$name]=$(printf '%q ' "$@")
}

# Each stage is a process group of its own, so that ending it ends its
# builds, ctest and Wine too; perl (Essential in Debian) makes it one
# before it runs the stage. Not a session of its own (setsid): Linux's
# scheduler makes each session an autogroup and shares the processors
# equally between autogroups, whatever the nice values inside them, so a
# stage started at a lower priority would take as much as any other. Its
# shell writes, as it ends, the processor time of the processes it waited
# for (bash's times, children's line) to $name.times beside the log;
# daemons that no one waits for, such as Wine's server, are not in it.
start_stage() {
  local name=$1
  echo "$stages_title: $name: started ($stages_log_dir/$name.log)"
  stage_seconds[$name]=$SECONDS
  : >"$stages_log_dir/$name.times"
  perl -e 'setpgrp(0, 0) or die "setpgrp: $!\n"; exec @ARGV or die "exec: $!\n"' \
    bash -c "${stage_command[$name]}"'
    status=$?; times >"$0"; exit $status' "$stages_log_dir/$name.times" \
    >"$stages_log_dir/$name.log" 2>&1 </dev/null &
  stage_pid[$name]=$!
}

# The stage's processor time in seconds, user and system, from the second
# line of bash's times ("1m2.500s 0m3.250s"); nothing for a stage stopped.
stage_processor_time() {
  local file=$stages_log_dir/$1.times
  [ -s "$file" ] || return 0
  awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
    printf "%d", total + 0.5
  }' "$file"
}

# The stages that may start now, into stages_ready: those not yet started
# whose prerequisites have all passed. Like everything run_stages does
# while stages run, it forks nothing (see run_stages).
ready_stages() {
  local name after waiting
  stages_ready=()
  for name in "${stage_names[@]}"; do
    [ -z "${stage_result[$name]:-}" ] && [ -z "${stage_pid[$name]:-}" ] || continue
    waiting=no
    if [ "${stage_after[$name]}" != - ]; then
      for after in ${stage_after[$name]//,/ }; do
        [ "${stage_result[$after]:-}" = passed ] || waiting=yes
      done
    fi
    [ $waiting = yes ] || stages_ready+=("$name")
  done
}

stop_running_stages() {
  local name
  for name in "${stage_names[@]}"; do
    [ -n "${stage_pid[$name]:-}" ] || continue
    # Just started, a stage may not have made its group yet.
    kill -TERM -- "-${stage_pid[$name]}" 2>/dev/null || kill -TERM "${stage_pid[$name]}" 2>/dev/null || true
    stage_result[$name]=stopped
    stage_time[$name]="after $((SECONDS - stage_seconds[$name])) s"
  done
  wait 2>/dev/null || true
}

print_stage_times() {
  local name cpu
  echo "$stages_title: stage times:"
  for name in "${stage_names[@]}"; do
    cpu=$(stage_processor_time "$name")
    printf '%s:   %-14s %-8s %-9s %s%s\n' "$stages_title" "$name" "${stage_result[$name]:-not run}" \
      "${stage_time[$name]:-}" "${cpu:+processor $cpu s}" "$(stage_summary "$name")"
  done
  echo "$stages_title: wall time $((SECONDS - stages_start)) s"
}

# A stage has ended with STATUS: passed, or the others are stopped and its
# log is shown (returns 1).
end_stage() {
  local name=$1 status=$2
  unset "stage_pid[$name]"
  stage_time[$name]="$((SECONDS - stage_seconds[$name])) s"
  if [ "$status" -eq 0 ]; then
    stage_result[$name]=passed
    echo "$stages_title: $name: passed in ${stage_time[$name]}"
    return 0
  fi
  stage_result[$name]=FAILED
  stop_running_stages
  echo "$stages_title: $name: FAILED after ${stage_time[$name]}, exit status $status; its log:"
  echo "----- $stages_log_dir/$name.log -----"
  cat "$stages_log_dir/$name.log"
  echo "----- end of $stages_log_dir/$name.log -----"
  print_stage_times
  echo "$stages_title: FAILED in stage $name"
  return 1
}

# Bash drops from its table of jobs one that ends while the shell waits
# for a command in the foreground (a command substitution, say), and wait
# -n never returns it: so the loop forks nothing of its own while stages
# run, and after each wait it also takes every stage whose process has
# gone, by its own number (bash keeps the statuses of such jobs for
# wait PID). Once none is left in the table, wait -n fails at once, and
# every stage still counted has gone that way.
run_stages() {
  stages_title=$1
  stages_log_dir=${TORMIK_LOG_DIR:-$PWD/build-logs}
  stages_start=$SECONDS
  mkdir -p "$stages_log_dir"
  trap 'stop_running_stages; exit 130' INT TERM
  local name pid pid_status status
  while :; do
    ready_stages
    for name in "${stages_ready[@]}"; do
      start_stage "$name"
    done
    [ "${#stage_pid[@]}" -gt 0 ] || break
    pid='' pid_status=0
    wait -n -p pid || pid_status=$?
    for name in "${stage_names[@]}"; do
      [ -n "${stage_pid[$name]:-}" ] || continue
      status=$pid_status
      if [ "${stage_pid[$name]}" != "$pid" ]; then
        [ -z "$pid" ] || ! kill -0 "${stage_pid[$name]}" 2>/dev/null || continue
        status=0
        wait "${stage_pid[$name]}" || status=$?
      fi
      end_stage "$name" "$status" || { trap - INT TERM; return 1; }
    done
  done
  trap - INT TERM
  print_stage_times
  # A stage that never started waited on one that did not pass.
  for name in "${stage_names[@]}"; do
    [ "${stage_result[$name]:-}" = passed ] || { echo "$stages_title: $name did not run" >&2; return 1; }
  done
  echo "$stages_title: every stage passed"
}

# ctest's count of the stage's tests, where it ran any.
stage_summary() {
  local line
  line=$(grep -E '^[0-9]+% tests passed' "$stages_log_dir/$1.log" | tail -n 1) || true
  [ -z "$line" ] || echo " ($line)"
}
