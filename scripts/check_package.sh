#!/usr/bin/env bash
# Usage: scripts/check_package.sh BUILD_DIR
#
# Checks the installation and the Debian package of a configured and built BUILD_DIR:
#   - `cmake --install` into a staging folder: the two programs, the desktop entry (checked with
#     desktop-file-validate), the AppStream metainfo (appstreamcli validate --no-net), the MIME
#     type (update-mime-database maps *.lsc to it, and the desktop entry opens it with
#     `Korvane %f`), the icons, the manual pages (rendered by man without a warning; the page of
#     korvane-cli has a subsection for every command) and the bash completion (completes commands
#     and a command's options);
#   - `cpack -G DEB`: korvane_<version>_<arch>.deb named and versioned from the project, with the
#     dependencies of its shared libraries, checked by lintian (no error; its warnings are
#     printed).
# The package is left in BUILD_DIR for scripts/check_clean_install.sh. Exit 0 when all passed,
# 1 naming what failed, 2 on a usage error.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(realpath "$1")
[ -f "$build/CMakeCache.txt" ] || {
  echo "check_package: $build is not a configured build folder" >&2
  exit 2
}

fail() {
  echo "check_package: $*" >&2
  exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app_id=$(sed -n 's/^KORVANE_APP_ID:STRING=//p' "$build/CMakeCache.txt")
[ -n "$version" ] && [ -n "$app_id" ] || fail "no version or application id in $build"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

echo "== cmake --install"
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage/install.log"
usr=$stage/usr
for f in bin/Korvane bin/korvane-cli share/applications/Korvane.desktop \
  share/icons/hicolor/scalable/apps/korvane.svg share/icons/hicolor/48x48/apps/korvane.png \
  share/icons/hicolor/256x256/apps/korvane.png "share/metainfo/$app_id.metainfo.xml" \
  share/mime/packages/korvane.xml share/man/man1/korvane-cli.1.gz share/man/man1/Korvane.1.gz \
  share/bash-completion/completions/korvane-cli share/doc/korvane/copyright \
  share/doc/korvane/changelog.gz; do
  [ -s "$usr/$f" ] || fail "cmake --install did not install $f"
done
echo "   $(find "$usr" -type f | wc -l) files under /usr"

echo "== desktop entry, metainfo, MIME type"
desktop-file-validate "$usr/share/applications/Korvane.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=Korvane %f' "$usr/share/applications/Korvane.desktop" ||
  fail "the desktop entry does not pass the opened file to Korvane"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >"$stage/appstream.log" ||
  fail "appstreamcli validate: $(cat "$stage/appstream.log")"
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$usr/share/mime/packages/korvane.xml")
grep -qx "MimeType=$mime_type;" "$usr/share/applications/Korvane.desktop" ||
  fail "the desktop entry does not open $mime_type"
mkdir -p "$stage/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$usr/share/mime/packages/korvane.xml" \
  "$stage/mime/packages/"
update-mime-database "$stage/mime" >"$stage/mime.log" 2>&1 ||
  fail "update-mime-database refused the MIME type: $(cat "$stage/mime.log")"
grep -q "^50:$mime_type:\*\.lsc$" "$stage/mime/globs2" || fail "*.lsc is not $mime_type"
echo "   *.lsc is $mime_type, opened with Korvane %f"

echo "== manual pages"
for page in korvane-cli Korvane; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" \
    2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
commands=$("$build/bin/korvane-cli" --help | awk '/^Subcommands:/ {on = 1; next} on && NF {print $1}')
page=$(zcat "$usr/share/man/man1/korvane-cli.1.gz")
for c in $commands; do
  grep -qF ".SS \"${c//-/\\-}\"" <<<"$page" || fail "man korvane-cli has no section for $c"
done
echo "   $(wc -w <<<"$commands") commands, each with its section"

echo "== bash completion"
completion=$usr/share/bash-completion/completions/korvane-cli
complete_words() {
  # The words bash would offer for the command line "$@" (the last word being completed).
  bash -c 'source /usr/share/bash-completion/bash_completion; source "$0"
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _korvane_cli; printf "%s\n" "${COMPREPLY[@]}"' "$completion" "$@"
}
[ "$(complete_words korvane-cli dra)" = draws ] || fail "completion of a command"
grep -qx -- --offset <<<"$(complete_words korvane-cli draws --o)" || fail "completion of an option"
grep -qx stakes <<<"$(complete_words korvane-cli --data-dir /tmp stak)" ||
  fail "completion after --data-dir"
echo "   commands and options complete"

echo "== cpack -G DEB"
rm -f "$build"/korvane_*.deb
(cd "$build" && cpack -G DEB >"$stage/cpack.log" 2>&1) || {
  tail -n 20 "$stage/cpack.log" >&2
  fail "cpack failed"
}
arch=$(dpkg --print-architecture)
deb=$build/korvane_${version}_$arch.deb
[ -f "$deb" ] || fail "cpack did not make $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = korvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6charts6 libcurl4 libc6 qt6-qpa-plugins; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "   $(basename "$deb"): Depends: $depends"

echo "== lintian"
lintian_out=$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1) || true
if grep -q '^E: ' <<<"$lintian_out"; then
  echo "$lintian_out" >&2
  fail "lintian found errors"
fi
if [ -n "$lintian_out" ]; then
  echo "$lintian_out" | sed 's/^/   /'
else
  echo "   no tags"
fi
echo "check_package: $(basename "$deb") and its installation pass every check"
