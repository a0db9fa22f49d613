#!/usr/bin/env bash
# scripts/stages.sh on small stages: the order its prerequisites set, the
# first failure ending the others and showing its log, the stages that
# waited on it never started, each stage's processor time, and each stage
# a process group in the caller's session (a session of its own would be
# an autogroup of its own, and its nice value would count for nothing
# against the other stages).
#   check_stages.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run NAME: runs $work/NAME.stages (stage lines) with the stages' logs in
# $work/NAME, its output into $work/NAME.out; prints its exit status.
run() {
  local name=$1 status=0
  TORMIK_LOG_DIR=$work/$name bash -c "source '$source_dir/scripts/stages.sh'
    source '$work/$name.stages'
    run_stages $name" >"$work/$name.out" 2>&1 || status=$?
  echo "$status"
}

expect_output() {
  grep -qE "$2" "$work/$1.out" || fail "$1: no line matching '$2' in its output:
$(cat "$work/$1.out")"
}

# A stage starts once its prerequisites have passed; each is a process
# group of its own in the caller's session.
cat >"$work/order.stages" <<STAGES
stage first - bash -c 'sleep 1; touch $work/first.done'
stage second - bash -c 'touch $work/second.done'
stage after first,second bash -c '[ -e $work/first.done ] && [ -e $work/second.done ]'
stage group - bash -c 'cut -d " " -f 5,6 /proc/\$PPID/stat >$work/group'
STAGES
[ "$(run order)" = 0 ] || fail "order: failed: $(cat "$work/order.out")"
expect_output order '^order: every stage passed$'
expect_output order '^order:   after +passed +[0-9]+ s +processor [0-9]+ s$'
# /proc/PID/stat: the process group and the session are its 5th and 6th
# fields (bash's name, the 2nd, has no space).
read -r stage_group stage_session <"$work/group"
read -r own_group own_session < <(cut -d " " -f 5,6 /proc/$$/stat)
[ "$stage_session" = "$own_session" ] ||
  fail "order: the stage runs in session $stage_session, not in its caller's"
[ "$stage_group" != "$own_group" ] || fail "order: the stage runs in its caller's process group"

# The first failure ends a stage still running, with every process it
# started, shows the failed stage's log, and the stage waiting on the
# failed one never starts.
cat >"$work/failure.stages" <<STAGES
stage long - bash -c 'sleep 120 & echo \$! >$work/long.pid; wait'
stage broken - bash -c 'sleep 1; echo the broken log; exit 3'
stage later broken touch $work/later.ran
STAGES
status=$(run failure)
[ "$status" != 0 ] || fail "failure: passed"
expect_output failure '^failure: broken: FAILED after [0-9]+ s, exit status 3; its log:$'
expect_output failure '^the broken log$'
expect_output failure '^failure:   long +stopped +after [0-9]+ s'
expect_output failure '^failure: FAILED in stage broken$'
[ ! -e "$work/later.ran" ] || fail "failure: a stage after the failed one ran"
# The stop is a signal: the sleep gets a moment to go (a guard of 10 s).
long_pid=$(cat "$work/long.pid" 2>/dev/null) || fail "failure: the long stage never started its sleep"
for _ in $(seq 100); do
  kill -0 "$long_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$long_pid" 2>/dev/null; then
  fail "failure: the stopped stage's sleep is still running"
  kill "$long_pid"
fi

[ "$failures" -eq 0 ] || exit 1
echo "stages: every case passed"
