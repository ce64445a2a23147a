#!/usr/bin/env bash
# Installs the Debian packages the workbench needs to build, run and test.
# Does nothing when all of them are present; never asks a question.
set -euo pipefail

packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
install_cmd="apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  bash -c "$install_cmd"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo bash -c "$install_cmd"
else
  echo "Cannot install packages: not root and no password-less sudo." >&2
  echo "Run this as root, then try again:" >&2
  echo "  $install_cmd" >&2
  exit 1
fi
