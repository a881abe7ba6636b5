#!/usr/bin/env bash
# Installs the Debian packages Tarvelle needs, only when some are missing; with --check, installs
# nothing and fails, naming them, when some are missing.
#   install-deps.sh build   what building and running the program need (make run, make install)
#   install-deps.sh package that, plus Debian's packaging tools (make deb)
#   install-deps.sh lint    building the tests for their compile commands, and the lint tools (make lint)
#   install-deps.sh test    all of that, plus the test and benchmark tools (make test, make bench)
#   install-deps.sh gnome   that, plus GNOME Shell for its journeys (make test-gnome)
#   install-deps.sh plasma  that, plus KDE Plasma on Wayland for its journeys (make test-plasma)
#   install-deps.sh fresh   what making a fresh Debian to test in needs (make test-fresh)
set -euo pipefail

check_only=false
if [ "${1:-}" = --check ]; then
  check_only=true
  shift
fi
purpose=${1:-build}

build_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev libx11-dev libxcb1-dev
  fonts-dejavu-core fonts-liberation2
)
package_packages=(
  debhelper dpkg-dev
)
lint_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy
  locales  # the locale sources the build makes the tests' locales from, with localedef
)
test_packages=(
  clang libclang-rt-dev  # the runtime of the default clang, on every Debian
  xvfb openbox trayer xdotool xclip x11-utils imagemagick valgrind strace
  weston qt6-wayland xfwm4 xfce4-panel xfconf xfce4-settings kwin-x11 lxqt-panel
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca
  desktop-file-utils appstream man-db
  lintian
)
# GNOME Shell 43 with the notification area's extension (Debian 12): about 110 packages, 350 MB.
gnome_packages=(
  gnome-shell gnome-shell-extension-appindicator xwayland libglib2.0-bin python3-gi
)
# Plasma 5.27 (Debian 12): about 260 packages, 600 MB installed.
plasma_packages=(
  kwin-wayland xwayland plasma-workspace plasma-workspace-wayland plasma-desktop
  kactivitymanagerd kded5
)
fresh_packages=(
  debootstrap iproute2 git
)

case $purpose in
  build) packages=("${build_packages[@]}") ;;
  package) packages=("${build_packages[@]}" "${package_packages[@]}") ;;
  lint) packages=("${build_packages[@]}" "${lint_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${package_packages[@]}" "${lint_packages[@]}"
                  "${test_packages[@]}") ;;
  gnome) packages=("${build_packages[@]}" "${package_packages[@]}" "${lint_packages[@]}"
                   "${test_packages[@]}" "${gnome_packages[@]}") ;;
  plasma) packages=("${build_packages[@]}" "${package_packages[@]}" "${lint_packages[@]}"
                    "${test_packages[@]}" "${plasma_packages[@]}") ;;
  fresh) packages=("${fresh_packages[@]}") ;;
  *) echo "usage: $0 [--check] [build|package|lint|test|gnome|plasma|fresh]" >&2; exit 2 ;;
esac

# One query for all of them (it fails on an unknown name, which is simply missing); a package is
# present when its status, over every architecture listed, is exactly "install ok installed".
declare -A status=()
while read -r want error state name; do
  status[$name]+="$want $error $state"
done < <(dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ "${status[$p]:-}" = "install ok installed" ] || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ] && $check_only; then
  echo "missing Debian packages: ${missing[*]}" >&2
  case $purpose in
    build|lint) echo "install them with: make deps" >&2 ;;
    *) echo "install them with: scripts/install-deps.sh $purpose" >&2 ;;
  esac
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
