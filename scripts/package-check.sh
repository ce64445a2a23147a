#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder (default
# build/), installs it, starts the installed workbench the way its menu entry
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
  rm -rf "$work"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb" >/dev/null
desktop=/usr/share/applications/xuanshuce.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net /usr/share/metainfo/io.github.xuanshuce.metainfo.xml >/dev/null
for f in /usr/bin/xuanshuce /usr/share/icons/hicolor/256x256/apps/xuanshuce.png \
  /usr/share/icons/hicolor/scalable/apps/xuanshuce.svg; do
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

# Started as the menu starts it: the entry's command in the entry's folder.
folder=$(sed -n 's/^Path=//p' "$desktop")
command=$(sed -n 's/^Exec=//p' "$desktop")
log=$work/start.log
# shellcheck disable=SC2086 # the entry's command is words, as the menu splits it
(cd "${folder:-/}" && as_user QT_LOGGING_RULES=qt.widgets.painting=true $command) >"$log" 2>&1 &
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
cwd=$(readlink "/proc/$pid/cwd")
if [ "$cwd" != "$data" ]; then
  echo "started from ${folder:-/}, the workbench works in $cwd, not in $data" >&2
  exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "Started from the menu entry's folder ${folder:-/}: window painted, working folder $cwd"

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

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 remove -y -qq xuanshuce >/dev/null
for f in /usr/bin/xuanshuce "$desktop"; do
  [ ! -e "$f" ] || { echo "still there after removal: $f" >&2; exit 1; }
done
echo "Package installed, started and removed."
