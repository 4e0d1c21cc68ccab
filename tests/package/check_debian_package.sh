#!/usr/bin/env bash
# Makes the Debian package from this build folder's programs (cpack installs
# what is built, nothing is compiled a second time) and checks it with
# Debian's own tools: lintian, desktop-file-validate, appstreamcli, dpkg-deb.
# Then runs the packaged programs from an extraction.
#   check_debian_package.sh CPACK BUILD_DIR VERSION SOURCE_DIR METAINFO_NAME
# Exits 77 (skipped) only when the validators are not installed.
set -uo pipefail
if [[ $# -ne 5 ]]; then
  echo "usage: $0 CPACK BUILD_DIR VERSION SOURCE_DIR METAINFO_NAME" >&2
  exit 2
fi
cpack=$1 build=$2 version=$3 source=$4 metainfo=$5

missing=()
for tool in lintian desktop-file-validate update-desktop-database update-mime-database appstreamcli dpkg-deb \
            dpkg-shlibdeps dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ ${#missing[@]} -ne 0 ]]; then
  echo "SKIPPED: Debian's package tools are missing (${missing[*]}); scripts/install-deps.sh installs them."
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
step() { echo "== $*"; }

step "cpack -G DEB"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
deb=$work/out/movrant_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  echo "FAIL: cpack made no $(basename "$deb"), only: $(ls "$work/out")" >&2
  exit 1
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

step "lintian (errors fail, warnings and notes shown)"
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges'
[[ ${PIPESTATUS[0]} -eq 0 ]] || fail "lintian reports errors"

step "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == movrant ]] || fail "Package is '$(field Package)', not movrant"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Section) =~ ^(science|education)$ ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
# GSL's and libqrencode's packages carry their soname versions (libgsl27,
# libqrencode4 on Debian 12).
for dep in fonts-liberation2 libqt6widgets6 libqt6serialport6 'libgsl[0-9]+' 'libqrencode[0-9]+'; do
  pattern="(^|[ ,])$dep([ ,(]|\$)"
  [[ $(field Depends) =~ $pattern ]] || fail "Depends lacks $dep: $(field Depends)"
done
changelog_version=$(dpkg-parsechangelog -l "$source/packaging/debian/changelog" -S Version)
[[ $changelog_version == "$version" ]] ||
  fail "packaging/debian/changelog starts with $changelog_version, the project is $version: add an entry"

step "dpkg-deb --contents"
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(
  ./usr/bin/movrant ./usr/bin/movrant-cli ./usr/libexec/movrant/movrant-usb8ioadd-check
  ./usr/share/applications/movrant.desktop
  ./usr/share/icons/hicolor/scalable/apps/movrant.svg
  ./usr/share/mime/packages/movrant.xml
  "./usr/share/metainfo/$metainfo"
  ./usr/share/man/man1/movrant.1.gz ./usr/share/man/man1/movrant-cli.1.gz
  ./usr/share/doc/movrant/copyright ./usr/share/doc/movrant/changelog.gz
)
for example in "$source"/examples/*; do expected+=("./usr/share/movrant/examples/$(basename "$example")"); done
for path in "${expected[@]}"; do
  grep -qxF -- "$path" <<<"$contents" || fail "the package lacks $path"
done
echo "${#expected[@]} expected files present"

root=$work/root
dpkg-deb -x "$deb" "$root"

step "licence"
# The copyright file and the AppStream data name the licence of MOVRANT_LICENSE.
license=$(sed -nE 's/^License: (.+)$/\1/p' "$root/usr/share/doc/movrant/copyright")
project_license=$(sed -nE 's|.*<project_license>(.*)</project_license>.*|\1|p' "$root/usr/share/metainfo/$metainfo")
echo "copyright: License: $license; AppStream: $project_license"
[[ -n $license && $license != LicenseRef-* ]] || fail "the copyright file names no licence"
[[ -n $project_license ]] || fail "$metainfo has no project_license"

step "desktop-file-validate"
desktop_output=$(desktop-file-validate "$root/usr/share/applications/movrant.desktop" 2>&1)
desktop_status=$?
[[ -n $desktop_output ]] && echo "$desktop_output"
if [[ $desktop_status -ne 0 ]] || grep -qE ': (error|warning):' <<<"$desktop_output"; then
  fail "desktop-file-validate rejects movrant.desktop"
fi

step "the .mvr file type opens the window"
# What the desktop's triggers do after installing, here in the extraction.
update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database rejects movrant.xml"
for glob in '*.mvr' '*.tvo'; do
  grep -qF ":application/x-movrant-program:$glob" "$root/usr/share/mime/globs2" ||
    fail "the MIME database does not map $glob to application/x-movrant-program"
done
update-desktop-database "$root/usr/share/applications" || fail "update-desktop-database rejects movrant.desktop"
grep -qxF 'application/x-movrant-program=movrant.desktop;' "$root/usr/share/applications/mimeinfo.cache" ||
  fail "no desktop entry opens application/x-movrant-program"

step "appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$metainfo" || fail "appstreamcli rejects $metainfo"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$metainfo" ||
  fail "$metainfo has no release $version"
# The screenshot is a file of the repository; its address ends in its path.
screenshot_url=$(sed -nE 's|.*<image>(.*)</image>.*|\1|p' "$root/usr/share/metainfo/$metainfo")
(cd "$source" && for candidate in packaging/screenshots/*; do [[ $screenshot_url == */$candidate ]] && exit 0; done; exit 1) ||
  fail "the screenshot $screenshot_url names no file under packaging/screenshots/"

step "the packaged programs"
line_cli=$("$root/usr/bin/movrant-cli" --version 2>&1)
line_window=$("$root/usr/bin/movrant" --version 2>&1)
echo "movrant-cli --version: $line_cli"
echo "movrant --version:     $line_window"
[[ $line_cli == "Movrant Definition $version" ]] || fail "movrant-cli --version prints '$line_cli'"
[[ $line_window == "$line_cli" ]] || fail "movrant --version prints '$line_window', movrant-cli '$line_cli'"
reading=$("$root/usr/bin/movrant-cli" read --json 2>&1)
read_status=$?
echo "movrant-cli read --json: $reading"
json_reading='^\{"DeviceKind": 0, "Inputs": [0-9]+, "Analog": \[[0-9]+(, [0-9]+){3}\]\}$'
[[ $read_status -eq 0 && $reading =~ $json_reading ]] ||
  fail "movrant-cli read --json gave status $read_status and '$reading'"
zcat "$root/usr/share/man/man1/movrant-cli.1.gz" | grep -q '^\.SH UMGEBUNG' || fail "movrant-cli.1.gz is not the German page"

if [[ $failures -ne 0 ]]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "the package passes Debian's checks"
