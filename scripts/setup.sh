#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# Safe to run again: it does nothing when everything is present. "setup.sh fuzz" also installs
# clang with libFuzzer and the sanitizer runtimes, for scripts/fuzz.sh.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config lintian
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools libqt6sql6-sqlite
  qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts
  qt6-multimedia-dev libqt6multimedia6 qml6-module-qtmultimedia
  libfreeimage-dev libtiff-dev libseccomp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 xvfb xauth x11-utils imagemagick xdotool openbox wmctrl desktop-file-utils
  pulseaudio pulseaudio-utils
  dbus-daemon at-spi2-core python3-pyatspi
  fonts-dejavu-core clang-format-14 clang-tidy-14
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
