#!/usr/bin/env bash
# The example firmware project as a user builds it: Tavelin installed into a temporary prefix with
# cmake --install, the example configured and built against it with find_package(Tavelin); then a
# string edited (the build makes the glyph table again, with the new character) and a string made too
# long for its box (the build fails, naming it).
# usage: example_project_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "example project test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install failed"; }
[ -f "$work/prefix/lib/cmake/Tavelin/TavelinConfig.cmake" ] || fail "no lib/cmake/Tavelin/TavelinConfig.cmake"
[ -f "$work/prefix/lib/cmake/Tavelin/TavelinConfigVersion.cmake" ] || fail "no version file"

# A copy, so that the edits below leave the project's example alone.
cp -r "$source_dir/examples/thermostat" "$work/src"
# The same check as a CTest test too (TEST), beside the build step the example uses.
cat >>"$work/src/CMakeLists.txt" <<'CMAKE'
enable_testing()
tavelin_check_strings(NAME ui_strings_test FILES src/ui_strings.c po/zh_CN.po BOX 128x12 LIMITS limits.json SIZE 12 TEST)
CMAKE
example="$work/build"
cmake -S "$work/src" -B "$example" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "configure failed"; }
cmake --build "$example" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the first build failed"; }
table="$example/tavelin/ui_font/ui_font.c"
ctest --test-dir "$example" -R ui_strings_test >"$work/ctest-fits.log" 2>&1 ||
    { cat "$work/ctest-fits.log"; fail "the CTest check failed on strings that fit"; }
grep -q "'温' U+6E29" "$table" || fail "the table lacks 温 of the C strings"
grep -q "'热' U+70ED" "$table" || fail "the table lacks 热 of the translations"
grep -q "'湿'" "$table" && fail "the table has 湿 before it is in a string"
screen=$("$example/thermostat")
[ "$(wc -l <<<"$screen")" -eq 28 ] && grep -q '#' <<<"$screen" || fail "the program drew nothing"

# Nothing changed: nothing is made again.
cmake --build "$example" -- -n -d explain >"$work/noop.log" 2>&1
grep -q "ui_font" "$work/noop.log" && { cat "$work/noop.log"; fail "an unchanged build makes the table again"; }

# A new character in a C string: the table is made again and holds it, and the program is relinked.
sed -i 's/温度控制/温度湿度控制/' "$work/src/src/ui_strings.c"
cmake --build "$example" >"$work/rebuild.log" 2>&1 || { cat "$work/rebuild.log"; fail "the build after the edit failed"; }
grep -q "Glyph table ui_font" "$work/rebuild.log" || { cat "$work/rebuild.log"; fail "the edit did not make the table again"; }
grep -q "'湿' U+6E7F" "$table" || fail "the table made again lacks 湿"
[ "$("$example/thermostat")" != "$screen" ] || fail "the program still draws the old title"

# A menu entry too wide for its 64-pixel column: the build fails at the check, naming the string.
sed -i 's/msgstr "设置"/msgstr "系统设置参数选项"/' "$work/src/po/zh_CN.po"
if cmake --build "$example" >"$work/overlong.log" 2>&1; then
    cat "$work/overlong.log"
    fail "the build passed with an overlong string"
fi
grep -q "zh_CN.po:8: menu|Settings: too wide by 32 px (96 px in a 64-px box)" "$work/overlong.log" ||
    { cat "$work/overlong.log"; fail "the check did not name the overlong string"; }
if ctest --test-dir "$example" -R ui_strings_test --output-on-failure >"$work/ctest.log" 2>&1; then
    cat "$work/ctest.log"
    fail "the CTest check passed with an overlong string"
fi
grep -q "too wide by 32 px" "$work/ctest.log" || { cat "$work/ctest.log"; fail "the CTest check did not name the string"; }
# The README's check example and make rule, run in the example's folder with the installed tavelin-cli.
readme="$source_dir/README.md"
sed -i 's/msgstr "正在加热"/msgstr "正在加热镕"/' "$work/src/po/zh_CN.po"
command=$(grep -m1 '^\$ tavelin-cli check' "$readme" | sed 's/^\$ //')
expected=$(sed -n '/^\$ tavelin-cli check/,/^```/p' "$readme" | sed '1d;$d')
status=0
actual=$(cd "$work/src" && PATH="$work/prefix/bin:$PATH" && eval "$command" 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "the README's check example exits with $status, not 2"
[ "$actual" = "$expected" ] || fail "the README's check example prints
$actual
instead of
$expected"
if command -v make >/dev/null; then
    sed -i 's/msgstr "正在加热镕"/msgstr "正在加热"/; s/msgstr "系统设置参数选项"/msgstr "设置"/' "$work/src/po/zh_CN.po"
    sed -n '/^UI_TEXTS :=/,/^```$/p' "$readme" | sed '$d' >"$work/src/Makefile"
    grep -q '^ui_strings.checked' "$work/src/Makefile" || fail "the README's make rule was not found"
    (cd "$work/src" && PATH="$work/prefix/bin:$PATH" make ui_font.c ui_strings.checked) >"$work/make.log" 2>&1 ||
        { cat "$work/make.log"; fail "the README's make rule failed"; }
    grep -q "'湿' U+6E7F" "$work/src/ui_font.c" || fail "the make rule's table lacks 湿"
else
    echo "example project test: make is not installed; the README's make rule is not run" >&2
fi
echo "example project test: built against the installed package, rebuilt after an edit, overlong string caught"
