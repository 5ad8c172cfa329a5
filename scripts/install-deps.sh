#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing;
# with package names, those instead.
set -euo pipefail
packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev
  libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  libsane-dev libjpeg-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fonts-dejavu fonts-liberation fontconfig desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
