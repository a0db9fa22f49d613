#!/usr/bin/env bash
# Prints the package archive that this machine's apt sources name for its
# release, and on a second line its security archive (empty where it has
# none): the URI of the first source of each. One-line sources
# (sources.list, *.list) and deb822 ones (*.sources) are read; deb-src and
# disabled sources are not.
#   scripts/apt-archive.sh [APT_FOLDER [RELEASE]]   (/etc/apt, this machine's release)
set -euo pipefail
apt=${1:-/etc/apt}
release=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}

# One "URI SUITE" line for each source.
sources() {
  local file
  for file in "$apt/sources.list" "$apt"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    # deb [options] URI SUITE COMPONENTS...
    sed -E -n 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/\2 \3/p' \
      "$file"
  done
  for file in "$apt"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # Each stanza gives one line for each of its URIs and suites.
    awk '
      function flush(  u, s, nu, ns, us, ss) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          nu = split(uris, us, " "); ns = split(suites, ss, " ")
          for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print us[u], ss[s]
        }
        types = uris = suites = ""; enabled = "yes"
      }
      BEGIN { enabled = "yes" }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      { key = tolower($1); $1 = ""; sub(/^ /, "") }
      key == "types:" { types = $0 }
      key == "uris:" { uris = $0 }
      key == "suites:" { suites = $0 }
      key == "enabled:" { enabled = tolower($0) }
      END { flush() }' "$file"
  done
}

listed=$(sources)
archive=$(awk -v suite="$release" '$2 == suite { print $1; exit }' <<<"$listed")
# Sources that name the release by its class (stable): the first main suite.
[ -n "$archive" ] || archive=$(awk '$2 !~ /[-\/]/ { print $1; exit }' <<<"$listed")
security=$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$listed")
printf '%s\n%s\n' "${archive%/}" "${security%/}"
