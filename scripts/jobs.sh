# The number of build and test jobs, sourced by the scripts that build: one
# a core this process may run on (nproc follows taskset and the cgroup's
# CPUs), and no more than one for each 2 GiB of memory, the most a compile
# of a Qt test with debug information and its share of a link take with
# room to spare. Exported for cmake --build and ctest, which the presets
# leave to the machine; a value already set by the caller is kept.
# The builds of .ci/run's stages share one pool of that many jobs instead,
# which tormik_job_pool opens: GNU make's jobserver, which every make
# started after it joins through MAKEFLAGS.
tormik_jobs() {
  local cores memory_gib
  cores=$(nproc)
  memory_gib=$(($(awk '/^MemTotal:/ {print $2}' /proc/meminfo) / 1024 / 1024))
  local by_memory=$((memory_gib / 2))
  [ "$by_memory" -ge 1 ] || by_memory=1
  echo $((cores < by_memory ? cores : by_memory))
}

tormik_in_job_pool() {
  [[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]]
}

if ! tormik_in_job_pool && [ -z "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
  export CMAKE_BUILD_PARALLEL_LEVEL=$(tormik_jobs)
  tormik_own_build_jobs=yes
fi
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(tormik_jobs)}

# Two builds of 8 jobs each on 8 cores take a third more processor time
# than the same two builds sharing 8: the pool keeps the compilers of every
# stage, and of every build they start, to the machine's cores. Its tokens
# are one fewer than the jobs, since each make runs one job without a
# token. A number of jobs the caller set is kept, without a pool.
tormik_job_pool() {
  [ "${tormik_own_build_jobs:-}" = yes ] || return 0
  local jobs=$CMAKE_BUILD_PARALLEL_LEVEL fifo
  fifo=$(mktemp -u)
  mkfifo -m 600 "$fifo"
  exec {tormik_job_pool_fd}<>"$fifo"
  rm -f "$fifo"
  [ "$jobs" -le 1 ] || printf '%*s' $((jobs - 1)) '' | tr ' ' + >&"$tormik_job_pool_fd"
  export MAKEFLAGS="-j$jobs --jobserver-auth=$tormik_job_pool_fd,$tormik_job_pool_fd"
  unset CMAKE_BUILD_PARALLEL_LEVEL
  tormik_own_build_jobs=no
}
