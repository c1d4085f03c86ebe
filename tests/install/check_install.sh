#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop
# system will read of it: the desktop entry, the AppStream metadata, the
# notes-file type (by name and by content), the icons and the manual pages;
# then builds the Debian package and checks its contents and dependencies.
#
#   check_install.sh BUILD_DIR VERSION MIME_PROBE SAMPLE_NOTES_FILE
set -euo pipefail

build=$1 version=$2 probe=$3 sample=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
app_id=example.kelu.Corvanta

fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs a command that must succeed and say nothing on stderr.
silent() {
    local err
    err=$("$@" 2>&1 >/dev/null) || fail "$* failed: $err"
    [ -z "$err" ] || fail "$* warned: $err"
}
for tool in desktop-file-validate appstreamcli update-mime-database man dpkg-deb dpkg-shlibdeps file cpack; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps installs it)"
done

echo "== cmake --install"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/corvanta bin/corvanta-cli \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/mime/packages/$app_id.xml share/icons/hicolor/scalable/apps/corvanta.svg \
         share/man/man1/corvanta.1 share/man/man1/corvanta-cli.1; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/corvanta" ] || fail "corvanta is not executable"
[ "$("$prefix/bin/corvanta-cli" --version)" = "corvanta-cli (Corvanta) $version" ] \
    || fail "installed corvanta-cli --version: $("$prefix/bin/corvanta-cli" --version)"
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/corvanta.png
    file "$png" | grep -q "PNG image data, $size x $size" || fail "icon ${size}x${size}: $(file "$png")"
done
file "$prefix/share/icons/hicolor/scalable/apps/corvanta.svg" | grep -q "SVG" || fail "the scalable icon is no SVG"

echo "== desktop entry"
silent desktop-file-validate "$prefix/share/applications/$app_id.desktop"
grep -q '^Exec=corvanta %f$' "$prefix/share/applications/$app_id.desktop" || fail "Exec line"
grep -q '^MimeType=application/x-corvanta-notes;$' "$prefix/share/applications/$app_id.desktop" || fail "MimeType line"

echo "== AppStream metadata"
report=$(appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1) \
    || fail "appstreamcli: $report"
if grep -E '^[EW]:' <<<"$report"; then fail "appstreamcli reports errors or warnings"; fi
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "release version"

echo "== MIME type"
mkdir -p "$work/data/mime/packages"
cp "$prefix/share/mime/packages/$app_id.xml" "$work/data/mime/packages/"
XDG_DATA_DIRS=$work/data silent update-mime-database "$work/data/mime"
grep -qx '50:application/x-corvanta-notes:\*\.qvn' "$work/data/mime/globs2" || fail "no *.qvn glob"
# A file the program wrote is known by its name and, without the name, by
# its first bytes.
"$prefix/bin/corvanta-cli" resave "$sample" "$work/written.qvn" >/dev/null
cp "$work/written.qvn" "$work/written.dat"
: >"$work/empty.qvn"
printf 'not a notes file at all\n' >"$work/other.dat"
types=$(XDG_DATA_DIRS=$work/data QT_QPA_PLATFORM=offscreen "$probe" \
        "$work/written.qvn" "$work/written.dat" "$work/empty.qvn" "$work/other.dat" | tr '\n' ' ')
notes=application/x-corvanta-notes
[ "$types" = "$notes $notes $notes $(cut -d' ' -f4 <<<"$types") " ] || fail "media types: $types"
[ "$(cut -d' ' -f4 <<<"$types")" != "$notes" ] || fail "any file is taken for a notes file: $types"

echo "== manual pages"
for page in corvanta corvanta-cli; do
    MANWIDTH=80 silent man -l --warnings -E UTF-8 "$prefix/share/man/man1/$page.1"
    MANWIDTH=80 man -l -E UTF-8 "$prefix/share/man/man1/$page.1" 2>/dev/null | grep -q "Corvanta $version" \
        || fail "$page.1 does not name version $version"
done

echo "== Debian package"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/corvanta_"$version"_*.deb)
info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    grep -E "^ Depends:.*\b$dep\b" <<<"$info" >/dev/null || fail "the package does not depend on $dep"
done
grep -q "^ Version: $version$" <<<"$info" || fail "package version"
for f in usr/bin/corvanta usr/bin/corvanta-cli usr/share/applications/$app_id.desktop \
         usr/share/metainfo/$app_id.metainfo.xml usr/share/mime/packages/$app_id.xml \
         usr/share/icons/hicolor/256x256/apps/corvanta.png usr/share/icons/hicolor/scalable/apps/corvanta.svg \
         usr/share/man/man1/corvanta.1 usr/share/man/man1/corvanta-cli.1; do
    grep -q " \./$f$" <<<"$contents" || fail "$f missing from the package"
done
echo "all good"
