#!/usr/bin/env bash
# Installs the Debian packages the workbench needs: `setup.sh run` only what
# building and starting it takes, `setup.sh test` (the default) also the test,
# benchmark, format-check and packaging tools and the decimal-comma locale the tests use.
# Does nothing when all of them are present; never asks a question.
set -euo pipefail

mode=${1:-test}
case "$mode" in
  run | test) ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

# qt6-translations-l10n holds Qt's own Chinese texts (qtbase_zh_CN.qm) for the
# standard dialogs, buttons and context menus.
packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n
  fonts-wqy-microhei fonts-dejavu-core
)
if [ "$mode" = test ]; then
  # desktop-file-utils and appstream validate the desktop entry and the metainfo,
  # lintian the Debian package; clang with its runtime (libFuzzer) builds the
  # fuzz targets.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format locales
    desktop-file-utils appstream lintian clang libclang-rt-dev)
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "This setup script needs a Debian-like system (dpkg and apt-get)." >&2
  echo "Elsewhere install by hand: ${packages[*]}." >&2
  [ "$mode" = test ] && echo "The tests also need the locale de_DE.UTF-8." >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The tests run a second time under a decimal-comma locale, so numbers are proven
# never to depend on the environment's locale.
test_locale=de_DE.UTF-8
commands=()
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  commands+=("apt-get -o DPkg::Lock::Timeout=300 update -qq && DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends ${missing[*]}")
fi
if [ "$mode" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale $test_locale"
  commands+=("(grep -qx '$test_locale UTF-8' /etc/locale.gen || echo '$test_locale UTF-8' >> /etc/locale.gen) && locale-gen")
fi
[ ${#commands[@]} -eq 0 ] && exit 0

run_cmd=$(printf '%s && ' "${commands[@]}")
run_cmd=${run_cmd% && }
if [ "$(id -u)" -eq 0 ]; then
  bash -c "$run_cmd"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo bash -c "$run_cmd"
else
  echo "Cannot install packages or generate locales: not root and no password-less sudo." >&2
  echo "Run this as root, then try again:" >&2
  echo "  $run_cmd" >&2
  exit 1
fi
