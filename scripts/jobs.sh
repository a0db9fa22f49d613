# The number of build and test jobs, sourced by the scripts that build: one
# a core this process may run on (nproc follows taskset and the cgroup's
# CPUs), and no more than one for each 2 GiB of memory, the most a compile
# of a Qt test with debug information and its share of a link take with
# room to spare. Exported for cmake --build and ctest, which the presets
# leave to the machine; a value already set by the caller is kept.
tormik_jobs() {
  local cores memory_gib
  cores=$(nproc)
  memory_gib=$(($(awk '/^MemTotal:/ {print $2}' /proc/meminfo) / 1024 / 1024))
  local by_memory=$((memory_gib / 2))
  [ "$by_memory" -ge 1 ] || by_memory=1
  echo $((cores < by_memory ? cores : by_memory))
}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(tormik_jobs)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$CMAKE_BUILD_PARALLEL_LEVEL}
