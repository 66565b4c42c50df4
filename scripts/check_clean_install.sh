#!/usr/bin/env bash
# Usage: scripts/check_clean_install.sh prepare
#        scripts/check_clean_install.sh DEB OUT_DIR
#
# Installs the Debian package on a clean Debian 12 system and uses it as a person would:
#   - a minimal Debian 12 (debootstrap --variant=minbase, from the Debian archive this machine's
#     apt uses) is unpacked afresh into a folder and entered with chroot, in mount and process
#     namespaces of its own, so nothing of it stays mounted or running afterwards;
#   - `apt install ./korvane_*.deb` there resolves the package's dependencies from the archive;
#   - `korvane-cli --version` runs from PATH, and `man korvane-cli` shows the page (man-db is
#     installed after the package: the check's tool, not one of its dependencies);
#   - a user of that system makes a demo archive with korvane-cli and starts `Korvane` with no
#     arguments on an X server (Xvfb of this machine): both work on ~/.local/share/Korvane, and
#     OUT_DIR/clean-install.png is the screenshot of the window.
#
# `prepare` only makes the base system (about 10 minutes on a cold machine, mostly downloads);
# it is kept as a tar file in $KORVANE_CLEAN_CACHE (default /var/cache/korvane-clean-install),
# and the downloaded packages in apt's own cache of this machine, so a later run takes a few
# minutes. test.sh starts `prepare` in the background before it builds. Needs root (through sudo
# otherwise). Exit 0 when every check passed, 1 naming the first that failed, 2 on a usage error.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=KORVANE_CLEAN_CACHE "$0" "$@"
fi

cache=${KORVANE_CLEAN_CACHE:-/var/cache/korvane-clean-install}
base=$cache/bookworm-minbase.tar
debs=/var/cache/apt/archives
suite=bookworm

fail() {
  echo "check_clean_install: $*" >&2
  exit 1
}

# The Debian archive this machine's apt installs from (never a host written here).
debian_mirror() {
  local f uri=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk '/^URIs:/ && !/security/ {print $2; exit}' "$f")
    [ -n "$uri" ] && break
  done
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" && !/security/ {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' \
      /etc/apt/sources.list)
  fi
  [ -n "$uri" ] || fail "no Debian archive found in /etc/apt/sources.list*"
  echo "$uri"
}

prepare() {
  [ -s "$base" ] && return 0
  command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/deps.sh installs it)"
  mkdir -p "$cache" "$debs"
  local mirror work status=0
  mirror=$(debian_mirror)
  work=$(mktemp -d "$cache/.base.XXXXXX")
  # An interrupted run leaves nothing behind (debootstrap runs in the background, so that the
  # signal is taken at once).
  trap 'kill "$bootstrap" 2>/dev/null; wait; rm -rf "$work"; exit 1' INT TERM
  echo "Making a minimal Debian 12 (once; kept as $base)"
  # In memory (dpkg flushes every file it writes, which a disk makes slow), in a mount
  # namespace of its own that takes the memory back when it ends.
  mkdir -p "$work/root"
  unshare --mount --propagation private sh -c '
    mount -t tmpfs tmpfs "$3/root" &&
    debootstrap --variant=minbase --cache-dir="$4" "$1" "$3/root" "$2" >"$3/debootstrap.log" 2>&1 &&
    tar -C "$3/root" -cf "$3/base.tar" .' sh "$suite" "$mirror" "$work" "$debs" &
  bootstrap=$!
  wait "$bootstrap" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 30 "$work/debootstrap.log" >&2
    rm -rf "$work"
    fail "debootstrap failed"
  fi
  mv "$work/base.tar" "$base"
  rm -rf "$work"
  trap - INT TERM
  echo "Made $base"
}

if [ $# -eq 1 ] && [ "$1" = prepare ]; then
  prepare
  exit 0
fi
if [ $# -ne 2 ]; then
  echo "usage: $0 prepare | $0 DEB OUT_DIR" >&2
  exit 2
fi
deb=$(realpath "$1")
out=$(realpath -m "$2")
[ -f "$deb" ] || {
  echo "check_clean_install: $deb not found" >&2
  exit 2
}
mkdir -p "$out"
version=$(dpkg-deb -f "$deb" Version)

prepare
work=$(mktemp -d /tmp/korvane-clean.XXXXXX)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

root=$work/root
mkdir -p "$root"

# An X server of this machine; the system inside reaches it through its abstract socket.
display_file=$work/display
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$display_file" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || fail "Xvfb did not start"
display=:$(head -n 1 "$display_file")

# Everything inside runs in namespaces of its own: the mounts and every process started there
# end with it.
export root display out version base deb debs
unshare --mount --pid --fork --kill-child --propagation private bash -euo pipefail -c '
  # The system lives in memory (see prepare) and is gone with the namespace.
  mount -t tmpfs tmpfs "$root"
  tar -C "$root" -xf "$base"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp "$deb" "$root/tmp/"
  deb_name=${deb##*/}
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount --bind "$debs" "$root/var/cache/apt/archives"
  inside() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }
  as_player() { chroot "$root" /usr/sbin/runuser -u player -- /usr/bin/env -i \
    PATH=/usr/local/bin:/usr/bin:/bin HOME=/home/player LANG=C.UTF-8 "$@"; }
  fail() { echo "check_clean_install: $*" >&2; exit 1; }

  echo "== apt install ./$deb_name on a clean Debian 12"
  inside apt-get update -qq
  if ! inside sh -c "cd /tmp && apt install -y ./$deb_name" >"$out/apt-install.log" 2>&1; then
    tail -n 30 "$out/apt-install.log" >&2
    fail "apt install ./$deb_name failed"
  fi
  echo "   $(grep -c "^Setting up " "$out/apt-install.log") packages set up"

  inside useradd --create-home --shell /bin/bash player

  echo "== korvane-cli --version from PATH"
  where=$(as_player sh -c "command -v korvane-cli") || fail "korvane-cli is not on PATH"
  [ "$where" = /usr/bin/korvane-cli ] || fail "korvane-cli found at $where"
  got=$(as_player korvane-cli --version)
  [ "$got" = "$version" ] || fail "korvane-cli --version printed \"$got\", not $version"
  echo "   $where: $got"

  echo "== man korvane-cli"
  inside apt-get install -y -qq --no-install-recommends man-db >"$out/man-db.log" 2>&1 ||
    fail "man-db did not install"
  as_player env MANPAGER=cat MANWIDTH=80 man korvane-cli >"$out/man-korvane-cli.txt" 2>&1 ||
    fail "man korvane-cli failed: $(head -n 3 "$out/man-korvane-cli.txt")"
  for want in "korvane-cli - command line" "COMMANDS" "import-csv" "EXIT STATUS"; do
    grep -q -- "$want" "$out/man-korvane-cli.txt" || fail "man korvane-cli lacks \"$want\""
  done
  as_player env MANPAGER=cat MANWIDTH=80 man Korvane >"$out/man-Korvane.txt" 2>&1 ||
    fail "man Korvane failed"
  echo "   $(wc -l <"$out/man-korvane-cli.txt") lines, the page of Korvane $(wc -l <"$out/man-Korvane.txt")"

  echo "== Korvane with no arguments on ~/.local/share/Korvane"
  as_player korvane-cli demo-archive --draws 600 --seed 1 >"$out/demo-archive.txt" 2>&1 ||
    fail "korvane-cli demo-archive failed: $(cat "$out/demo-archive.txt")"
  data=$root/home/player/.local/share/Korvane
  [ -s "$data/Korvane.ldr" ] || fail "korvane-cli did not write ~/.local/share/Korvane/Korvane.ldr"
  [ "$(stat -c %a "$data")" = 700 ] || fail "~/.local/share/Korvane has mode $(stat -c %a "$data")"
  as_player env DISPLAY="$display" QT_QPA_PLATFORM=xcb Korvane >"$out/Korvane.log" 2>&1 &
  program=$!
  for _ in $(seq 300); do
    [ -e "$data/Korvane.lsk" ] && break
    kill -0 "$program" 2>/dev/null || fail "Korvane ended: $(tail -n 5 "$out/Korvane.log")"
    sleep 0.2
  done
  [ -e "$data/Korvane.lsk" ] || fail "Korvane did not open ~/.local/share/Korvane"
  sleep 4
  import -display "$display" -window root "$out/clean-install.png" ||
    fail "no screenshot of the window"
  kill "$program"
  wait "$program" 2>/dev/null || true
  for f in "$root"/usr/bin/Korvane.*; do
    [ -e "$f" ] && fail "the program wrote $f beside itself"
  done
  echo "   the window opened on /home/player/.local/share/Korvane: $(ls "$data" | tr "\n" " ")"
'
echo "check_clean_install: the package installs and runs on a clean Debian 12;" \
  "screenshot $out/clean-install.png"
