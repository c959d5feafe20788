#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from this build, unpacked into a temporary root
# with dpkg -x, and the unpacked tavelin-cli run from another folder against the unpacked font files.
# usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/tavelin_*.deb)
[ -f "${debs[0]}" ] || fail "no tavelin_*.deb made"
deb=${debs[0]}

# Depends: the libraries the programs link, found by dpkg-shlibdeps, and the SVG plugin named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6svg6 libc6; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/tavelin usr/bin/tavelin-cli \
    usr/share/applications/tavelin.desktop \
    usr/share/icons/hicolor/scalable/apps/tavelin.svg usr/share/icons/hicolor/48x48/apps/tavelin.png \
    usr/share/man/man1/tavelin-cli.1.gz usr/share/man/man1/tavelin.1.gz \
    usr/share/bash-completion/completions/tavelin-cli \
    usr/share/doc/tavelin/copyright usr/share/doc/tavelin/changelog.Debian.gz \
    usr/lib/cmake/Tavelin/TavelinConfig.cmake usr/lib/cmake/Tavelin/TavelinConfigVersion.cmake; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
# Every font file the build made is installed, nothing else beside them.
find "$build/bin" -maxdepth 1 -type f \( -name 'hzk*' -o -name 'asc*' \) -printf '%f\n' | sort >"$work/built"
find "$root/usr/share/tavelin/fonts" -mindepth 1 -printf '%P\n' | sort >"$work/installed"
[ "$(wc -l <"$work/built")" -ge 6 ] || fail "the build made fewer than six font files"
diff "$work/built" "$work/installed" >&2 || fail "the installed font files differ from the ones built"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/tavelin.desktop" || fail "the menu entry is not valid"
fi
[ "$(grep '^Exec=' "$root/usr/share/applications/tavelin.desktop")" = "Exec=tavelin" ] || fail "Exec is not tavelin"

# The installed tavelin-cli, run from another folder, reads the installed fonts as the built one reads its own.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
installed_cli="$root/usr/bin/tavelin-cli"
"$installed_cli" --version | grep -qx "tavelin-cli [0-9.]*" || fail "--version"
for font in 0 1 2 3 4 5; do
    expected=$("$build/bin/tavelin-cli" export --encoding utf-8 --font "$font" 中文)
    actual=$("$installed_cli" export --encoding utf-8 --font "$font" 中文) || fail "installed export --font $font failed"
    [ "$actual" = "$expected" ] || fail "installed export --font $font differs from the built one"
done
# The copyright file names every licence it uses, and a licence text follows each one named.
copyright="$root/usr/share/doc/tavelin/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" || fail "copyright is not machine-readable"
grep '^License: ' "$copyright" | sort -u | while read -r _ licence; do
    [ "$(grep -c "^License: $licence\$" "$copyright")" -ge 2 ] || fail "copyright names $licence without its text"
done
gzip -dc "$root/usr/share/doc/tavelin/changelog.Debian.gz" | head -n1 |
    grep -qF "tavelin ($(dpkg-deb -f "$deb" Version))" || fail "changelog.Debian.gz does not start with the package's version"

# No lintian errors; the warnings left are listed in the test's output.
if command -v lintian >/dev/null; then
    lintian --allow-root "$deb" >"$work/lintian.log" 2>&1 || true
    grep -v '^running with root' "$work/lintian.log" >&2 || true
    if grep -q '^E: ' "$work/lintian.log"; then fail "lintian reports errors"; fi
else
    echo "package test: lintian is not installed (scripts/bootstrap installs it); its run is skipped" >&2
fi
echo "package test: $(basename "$deb") unpacked and run ($(du -h "$deb" | cut -f1))"
