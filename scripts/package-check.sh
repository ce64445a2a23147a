#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder (default
# build/), checks it with lintian, installs it, starts the installed workbench the way its menu entry
# does (as an ordinary user, in the entry's folder, offscreen) until its window
# is painted, checks that it works in the per-user data folder and that a table
# file and the market lists land there, then removes the package again.
# Runs as root (it installs a package); CI calls it after scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

if [ "$(id -u)" -ne 0 ]; then
  echo "package-check.sh installs a package: run it as root." >&2
  exit 1
fi

rm -f "$build"/xuanshuce_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/xuanshuce_*.deb)
[ -f "$deb" ] || { echo "cpack made no package" >&2; exit 1; }
echo "Package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

work=$(mktemp -d)
chmod 755 "$work"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  if dpkg-query -W -f='${Status}' xuanshuce 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 remove -y -qq xuanshuce >/dev/null
  fi
  rm -rf "$work" /opt/xuanshuce-package-check
}
trap cleanup EXIT

# lintian: no error may remain. The bogus-mail-host tags are let through while
# the project has no real address to put in the maintainer field and changelog.
lintian_log=$work/lintian.log
lintian --tag-display-limit 0 --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog \
  "$deb" >"$lintian_log" 2>&1 || true
if grep -q '^E:' "$lintian_log"; then
  echo "lintian reports errors:" >&2
  cat "$lintian_log" >&2
  exit 1
fi
echo "lintian: no errors ($(grep -c '^W:' "$lintian_log" || true) warnings)"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb" >/dev/null
desktop=/usr/share/applications/xuanshuce.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net /usr/share/metainfo/io.github.xuanshuce.metainfo.xml >/dev/null
for f in /usr/bin/xuanshuce /usr/share/icons/hicolor/256x256/apps/xuanshuce.png \
  /usr/share/icons/hicolor/scalable/apps/xuanshuce.svg /usr/share/man/man1/xuanshuce.1.gz \
  /usr/share/doc/xuanshuce/copyright /usr/share/doc/xuanshuce/changelog.Debian.gz \
  /usr/share/doc/xuanshuce/使用说明.md; do
  [ -f "$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

# An ordinary user (nobody) with a fresh home: root could write anywhere, so
# only an ordinary user shows where the files go.
home=$work/home
mkdir -p "$home/run"
chmod 700 "$home/run"
chown -R 65534:65534 "$home"
data=$home/.local/share/xuanshuce/xuanshuce
as_user() {
  exec setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$home/run" \
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "$@"
}

# Started as the menu starts it: the entry's command, in the entry's folder or,
# without one, in the home folder (where menus start programs), by `runner`;
# the window must be painted and the program must work in `expected`.
command=$(sed -n 's/^Exec=//p' "$desktop")
entry_folder=$(sed -n 's/^Path=//p' "$desktop")
start_from_menu() {
  local runner=$1 folder=$2 expected=$3 log=$work/start.log
  # shellcheck disable=SC2086 # the entry's command is words, as the menu splits it
  (cd "$folder" && $runner QT_LOGGING_RULES=qt.widgets.painting=true $command) >"$log" 2>&1 &
  pid=$!
  # Qt's painting log names the window when its first paint is drawn.
  for _ in $(seq 300); do
    grep -q 'Drawing QRegion.* of TForm5(' "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q 'Drawing QRegion.* of TForm5(' "$log" || ! kill -0 "$pid" 2>/dev/null; then
    echo "the installed xuanshuce did not paint its window:" >&2
    grep -v '^qt.widgets.painting' "$log" | tail -20 >&2
    exit 1
  fi
  local cwd
  cwd=$(readlink "/proc/$pid/cwd")
  if [ "$cwd" != "$expected" ]; then
    echo "started from $folder, the workbench works in $cwd, not in $expected" >&2
    exit 1
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "Started from the menu in $folder: window painted, working folder $cwd"
}
start_from_menu as_user "${entry_folder:-$home}" "$data"

# Root could write anywhere, "/" and /usr/bin included; the menu entry and the
# installed location must keep it in its own data folder all the same.
root_home=$work/root-home
mkdir -p "$root_home/run"
chmod 700 "$root_home/run"
as_root() {
  exec env -i HOME="$root_home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$root_home/run" \
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "$@"
}
root_before=$(ls -A /)
start_from_menu as_root / "$root_home/.local/share/xuanshuce/xuanshuce"

# The window has no way to be driven from outside, so the same library in the
# screenshot tool computes the hexagon's nodes and closes the window: its table
# file and the market lists must land in the per-user data folder too. The copy
# lies in a folder the user cannot write, as /usr/bin.
mkdir "$work/bin"
cp "$build/tools/screenshot" "$work/bin/"
(cd / && as_user "$work/bin/screenshot" "$home/hexagon.png" 江恩六角形 btn12 >/dev/null)
for f in 时间六角形重要节点.txt shichang shichang99d shichang99t; do
  [ -f "$data/$f" ] || { echo "$f did not go to $data" >&2; ls -la "$data" >&2; exit 1; }
done
echo "Table file and market lists written to $data"

# The same as root, with the tool where an installed program lies: its table
# file goes to root's data folder, nothing to / or beside the executable.
installed_tool=/opt/xuanshuce-package-check
mkdir -p "$installed_tool"
cp "$build/tools/screenshot" "$installed_tool/"
(cd / && as_root "$installed_tool/screenshot" "$work/hexagon-root.png" 江恩六角形 btn12 >/dev/null)
root_data=$root_home/.local/share/xuanshuce/xuanshuce
[ -f "$root_data/时间六角形重要节点.txt" ] || { echo "root's table file is not in $root_data" >&2; exit 1; }
if [ "$(ls -A "$installed_tool")" != screenshot ] || [ "$(ls -A /)" != "$root_before" ]; then
  echo "run as root, the workbench wrote beside the executable or into /:" >&2
  ls -A "$installed_tool" / >&2
  exit 1
fi
rm -rf "$installed_tool"
echo "Run as root from /: files in $root_data, none in / or beside the executable"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 remove -y -qq xuanshuce >/dev/null
for f in /usr/bin/xuanshuce "$desktop"; do
  [ ! -e "$f" ] || { echo "still there after removal: $f" >&2; exit 1; }
done
echo "Package installed, started and removed."
