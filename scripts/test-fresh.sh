#!/usr/bin/env bash
# The README's quick start on a machine made fresh: a minimal Debian (debootstrap --variant=minbase)
# in a scratch folder, where root, with no LANG and no display, installs git and make, clones the
# committed tree into its home (mode 0700) and runs `make test`; then `make run` must show the window
# on an X server of this script, and `make test-deb` checks the package of that Debian. The scratch root is made anew each run and removed at the end.
# Usage: test-fresh.sh SUITE [JOBS [WERROR]]   (SUITE: bookworm, trixie...; run as root)
# Environment: FRESH_MIRROR, FRESH_SECURITY_MIRROR (default: the archives this machine's apt uses),
# FRESH_UMASK (default 077), FRESH_DIR (where the scratch root goes, default /var/tmp),
# FRESH_KEEP=1 (keep the scratch root after a failure, to look into it; it is unmounted all the same).
set -euo pipefail

suite=${1:?usage: test-fresh.sh SUITE [JOBS [WERROR]]}
jobs=${2:-$(nproc)}
werror=${3:-OFF}
# The clone and all that follows run under the strictest umask a root may keep: no test may depend on it.
mask=${FRESH_UMASK:-077}
tree=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "test-fresh: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot and mounts)"
for tool in debootstrap chroot unshare ip git mount umount; do
  command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install debootstrap iproute2 git)"
done

# Everything below runs in a mount namespace of its own: what it mounts is never seen by the
# machine, and goes away with the namespace should this script be killed before it unmounts.
if [ -z "${TARVELLE_FRESH_NS:-}" ]; then
  exec env TARVELLE_FRESH_NS=1 unshare --mount --propagation private -- "$0" "$@"
fi

# The archives of this machine's apt: the first deb822 stanza or one-line entry whose suites name
# a Debian release (the main archive) and the one for its -security suite.
host_uris() {
  local want=$1
  {
    for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && cat "$f" && echo; done
    grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
      | awk '{ print "URIs: " ($2 ~ /^\[/ ? $3 : $2); print "Suites: " ($2 ~ /^\[/ ? $4 : $3); print "" }' || true
  } | awk -v want="$want" '
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) suites = suites " " $i }
    /^[[:space:]]*$/ {
      if (uri != "" && ((want == "security" && suites ~ /-security/) ||
                        (want == "main" && suites !~ /-security/ && suites ~ /(bookworm|trixie|forky|sid|bullseye)/))) {
        print uri; exit
      }
      uri = ""; suites = ""
    }'
}
mirror=${FRESH_MIRROR:-$(host_uris main)}
security=${FRESH_SECURITY_MIRROR:-$(host_uris security)}
mirror=${mirror:-http://deb.debian.org/debian}
security=${security:-http://deb.debian.org/debian-security}

commit=$(git -C "$tree" rev-parse HEAD)
repository=$(cd "$tree" && cd "$(git rev-parse --git-common-dir)" && pwd)
[ -z "$(git -C "$tree" status --porcelain --untracked-files=no)" ] \
  || echo "test-fresh: the tree has uncommitted changes; the committed $commit is what is tested"

root=
debootstrap_log=
# The processes whose root is the scratch root: ours, started below, should one outlive its step.
stop_chroot_processes() {
  local proc signal
  for signal in TERM KILL; do
    for proc in /proc/[0-9]*; do
      if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
        kill -"$signal" "${proc#/proc/}" 2>/dev/null || true
      fi
    done
    sleep 1
  done
}
mounts_below_root() {
  awk -v root="$root" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
finish() {
  local status=$? m
  trap - EXIT INT TERM
  [ -z "$debootstrap_log" ] || rm -f "$debootstrap_log"
  if [ -n "$root" ]; then
    stop_chroot_processes
    for m in $(mounts_below_root); do umount "$m" || umount -l "$m" || true; done
    if [ -n "$(mounts_below_root)" ]; then
      echo "test-fresh: still mounted below $root, left in place:" >&2
      mounts_below_root >&2
    elif [ "$status" -ne 0 ] && [ -n "${FRESH_KEEP:-}" ]; then
      echo "test-fresh: failed; the scratch root is kept in $root" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "${FRESH_DIR:-/var/tmp}"
root=$(mktemp -d "${FRESH_DIR:-/var/tmp}/tarvelle-fresh-$suite-XXXXXX")
chmod 755 "$root"
debootstrap_log=$(mktemp /tmp/tarvelle-fresh-debootstrap-XXXXXX.log)
source_mount=$root/mnt/tarvelle.git

step() { echo "== test-fresh $suite: $* ($(date -u +%T))"; }

# Every step as root in the fresh machine, with nothing of this shell's environment.
in_root() {
  chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "$@"
}
# The same in a network namespace of its own, the loopback up: the X servers and sockets of the
# tests inside (abstract sockets are per network namespace) never meet the machine's.
in_root_offline() {
  unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh \
    chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "$@"
}

step "debootstrap --variant=minbase from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$debootstrap_log" 2>&1 \
  || { tail -n 30 "$debootstrap_log" >&2; fail "debootstrap failed"; }

# The sources a real install has: the release, its updates and its security fixes.
rm -f "$root/etc/apt/sources.list"
cat > "$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mkdir -p "$source_mount"
mount --bind "$repository" "$source_mount"
mount -o remount,bind,ro "$source_mount"
chmod 700 "$root/root"

step "apt-get update && apt-get install -y git make"
in_root sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q git make'

step "git clone into /root/tarvelle (umask $mask)"
# The bound repository may belong to another user of this machine, which git refuses unless told.
in_root sh -c "umask $mask && git -c safe.directory='*' clone -q --no-checkout /mnt/tarvelle.git /root/tarvelle \
  && git -C /root/tarvelle checkout -q -B fresh $commit"

# What `make test` installs first, while the network is there; `make test` then finds it all.
step "make test-deps"
in_root sh -c "umask $mask && cd /root/tarvelle && make test-deps"

step "make test JOBS=$jobs WERROR=$werror"
start=$SECONDS
in_root_offline sh -c "umask $mask && cd /root/tarvelle && make test JOBS=$jobs WERROR=$werror"
echo "test-fresh $suite: make test passed in $((SECONDS - start)) s"

step "make run shows the window"
in_root_offline sh -c "umask $mask && cd /root/tarvelle && scripts/run-shows-window.sh"

# The package of this Debian: built, lintian-clean, installed, run by two other users and root,
# purged.
step "make test-deb"
in_root_offline sh -c "umask $mask && cd /root/tarvelle && make test-deb JOBS=$jobs"
step "passed"
