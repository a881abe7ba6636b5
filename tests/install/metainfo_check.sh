# shellcheck shell=bash
# Sourced by the install tests: AppStream's own validation of the metainfo, the same on every
# appstreamcli (its --override option is spelt and repeated differently from one version to the
# next, and names only the tags a version knows). The caller defines fail().

# The two findings AppStream lets a component lower, and this one has: no web site to give as its
# homepage (AppStream 1.0 warns, 0.16 does not check), and the id "tarvelle" rather than a
# reverse-domain one, the project owning no domain.
accepted_metainfo_findings='cid-desktopapp-is-not-rdns url-homepage-missing'

# Runs `appstreamcli validate` or `validate-tree` (as lintian does) without the network, with a
# home and caches of its own, and fails on any error or warning but the accepted ones.
# Usage: check_metainfo validate|validate-tree PATH
check_metainfo() {
  local command=$1 path=$2 home report status=0 findings
  # appstreamcli 0.16 reports a missing file and still succeeds.
  [ -e "$path" ] || fail "no $path to validate"
  home=$(mktemp -d)
  report=$(HOME=$home XDG_CACHE_HOME=$home/cache appstreamcli "$command" --no-net --format=yaml "$path" 2>&1) \
    || status=$?
  rm -rf "$home"
  # A yaml report lists each issue as its tag, then its severity.
  findings=$(awk '/^- tag: / { tag = $3 } /^  severity: (error|warning)$/ { print tag }' <<< "$report" | sort -u)
  for tag in $findings; do
    grep -qw -- "$tag" <<< "$accepted_metainfo_findings" || fail "appstreamcli $command $path: $report"
  done
  # Anything else that made it fail: a file it could not find or read.
  [ "$status" -eq 0 ] || [ -n "$findings" ] || fail "appstreamcli $command $path ended with $status: $report"
}
