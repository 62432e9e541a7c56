#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Installs a built tree into a scratch prefix and checks the desktop integration:
# the files are in place, the desktop entry and the file type description are valid, and the
# freedesktop MIME database built from it knows .ocf files by name and by their first bytes.
#
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -eu

CMAKE=$1
BUILD=$2
SOURCE=$3
TYPE=application/x-orvel-dunex-config
unset DESTDIR # the scratch prefix is the whole destination

. "$(dirname "$0")/checks.sh"
require_tools desktop-file-validate xmllint update-mime-database od appstreamcli man bash

PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT INT TERM


echo "== cmake --install $BUILD --prefix $PREFIX"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" || { echo "FAIL: cmake --install"; exit 1; }

DESKTOP=$PREFIX/share/applications/dunex.desktop
MIMEXML=$PREFIX/share/mime/packages/dunex-mime.xml
ICON=$PREFIX/share/icons/hicolor/scalable/apps/dunex.svg
METAINFO=$PREFIX/share/metainfo/de.orvel.dunex.metainfo.xml
COMPLETIONS=$PREFIX/share/bash-completion/completions

echo "== installed files"
for f in "$PREFIX/bin/dunex" "$PREFIX/bin/dunex-ocf"; do
    if [ -x "$f" ]; then pass "$f"; else fail "$f missing or not executable"; fi
done
for f in "$DESKTOP" "$MIMEXML" "$ICON" "$METAINFO" "$COMPLETIONS/dunex" "$COMPLETIONS/dunex-ocf" \
    "$PREFIX/share/man/man1/dunex.1.gz" "$PREFIX/share/man/man1/dunex-ocf.1.gz" \
    "$PREFIX/share/doc/dunex/copyright" "$PREFIX/share/doc/dunex/changelog.gz"; do
    if [ -f "$f" ]; then pass "$f"; else fail "$f missing"; fi
done
if cmp -s "$ICON" "$SOURCE/resources/images/app_icon.svg"; then
    pass "icon is the program icon"
else
    fail "icon differs from resources/images/app_icon.svg"
fi

# The modules the editor loads when it first prints or draws an SVG, in its private folder.
for module in libdunex-print.so libdunex-svg.so; do
    found=$(find "$PREFIX" -path "*/lib*/dunex/$module" -type f)
    [ -n "$found" ] && pass "${found#"$PREFIX"/}" || fail "$module not installed in <libdir>/dunex"
done

echo "== desktop entry"
if desktop-file-validate "$DESKTOP"; then pass "desktop-file-validate"; else fail "desktop-file-validate"; fi
grep -qx 'Exec=dunex %f' "$DESKTOP" && pass "Exec takes one file" || fail "Exec line"
grep -qx 'Icon=dunex' "$DESKTOP" && pass "Icon names the installed icon" || fail "Icon line"
grep -q "^MimeType=.*$TYPE;" "$DESKTOP" && pass "MimeType lists $TYPE" || fail "MimeType line"
for lang in de fr es; do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$lang\]=." "$DESKTOP" || fail "$key[$lang] missing"
    done
done
pass "Name, GenericName, Comment and Keywords in de, fr, es"

echo "== AppStream metainfo"
if appstreamcli validate --no-net "$METAINFO"; then pass "appstreamcli validate"; else fail "appstreamcli validate"; fi
grep -q '<launchable type="desktop-id">dunex.desktop</launchable>' "$METAINFO" &&
    pass "launches dunex.desktop" || fail "launchable"
grep -q '<screenshot type="default">' "$METAINFO" && pass "has a screenshot" || fail "no screenshot"

echo "== manual pages"
for page in dunex dunex-ocf; do
    # As lintian checks them: any groff warning is a fault.
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$PREFIX/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || out="man failed $out"
    [ -z "$out" ] && pass "man -l $page.1.gz: no warnings" || fail "man -l $page.1.gz: $out"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$PREFIX/share/man/man1/$page.1.gz" 2>/dev/null |
        grep -q "^NAME" && pass "$page.1 renders" || fail "$page.1 does not render"
done

echo "== bash completion"
for f in dunex dunex-ocf; do
    bash -n "$COMPLETIONS/$f" && pass "bash -n $f" || fail "bash -n $f"
done
# What the completion offers for a command line, as bash would ask for it.
complete_line() {
    bash -c 'source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _dunex_ocf "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$COMPLETIONS/dunex-ocf" "$PREFIX/bin/dunex-ocf" "$@"
}
if [ -f /usr/share/bash-completion/bash_completion ]; then
    for case in "se:set" "set a.ocf Bright:Brightness=" "set a.ocf Brightness=dun:dunkel" \
        "set a.ocf StandbyTime=ni:nie" "report a.ocf --language f:fr" "diff --j:--json"; do
        line=${case%%:*}
        want=${case#*:}
        # shellcheck disable=SC2086 # the line is split into words on purpose
        got=$(complete_line $line 2>/dev/null | tr '\n' ' ')
        case " $got" in
            *" $want "*) pass "completion of '$line' offers $want" ;;
            *) fail "completion of '$line' offers '$got', not $want" ;;
        esac
    done
fi

echo "== file type"
if xmllint --noout "$MIMEXML"; then pass "xmllint MIME XML"; else fail "xmllint MIME XML"; fi
if xmllint --noout "$ICON"; then pass "xmllint icon"; else fail "xmllint icon"; fi

if update-mime-database "$PREFIX/share/mime" 2>/dev/null; then
    pass "update-mime-database"
else
    fail "update-mime-database"
fi
if grep -q "^[0-9]*:$TYPE:\*\.ocf\$" "$PREFIX/share/mime/globs2" 2>/dev/null; then
    pass "globs2 maps *.ocf to $TYPE"
else
    fail "globs2 has no *.ocf entry for $TYPE"
fi
for lang in de fr es; do
    grep -q "<comment xml:lang=\"$lang\">" "$PREFIX/share/mime/application/x-orvel-dunex-config.xml" 2>/dev/null ||
        fail "file type comment in $lang missing"
done
pass "file type comment in de, fr, es"
# The magic rule, as compiled: "[prio:type]\n>0=" then the length (0 3) and the bytes AF 03 01.
hex() { od -An -v -tx1 | tr -d ' \n'; }
rule=$(printf '%s]\n>0=' "$TYPE" | hex)0003af0301
if [ -f "$PREFIX/share/mime/magic" ] && hex <"$PREFIX/share/mime/magic" | grep -q "$rule"; then
    pass "magic matches AF 03 01 at offset 0"
else
    fail "magic rule for AF 03 01 at offset 0 not found"
fi

echo "== the installed programs"
# Help and version need no display.
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PREFIX/bin/dunex" --help | grep -q '^Usage: dunex '; then
    pass "dunex --help"
else
    fail "dunex --help"
fi
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PREFIX/bin/dunex" --version | grep -q '^dunex ' &&
    pass "dunex --version" || fail "dunex --version"
# At twice the scale the pictures are drawn from their SVGs, by the SVG module: the installed
# editor loads the installed one, as the dynamic loader reports it.
if QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 QT_LOGGING_RULES='qt.qpa.*=false' \
    DUNEX_QUIT_AFTER_FIRST_PAINT=1 LD_DEBUG=files "$PREFIX/bin/dunex" 2>&1 >/dev/null |
    grep -q "file=$PREFIX/lib[^ ]*/dunex/libdunex-svg.so "; then
    pass "dunex at twice the scale loads its installed SVG module"
else
    fail "dunex at twice the scale did not load $PREFIX/lib.../dunex/libdunex-svg.so"
fi
SAMPLE=$PREFIX/sample.ocf
if "$PREFIX/bin/dunex-ocf" defaults -o "$SAMPLE" && "$PREFIX/bin/dunex-ocf" check "$SAMPLE"; then
    pass "dunex-ocf writes and checks a device file"
else
    fail "installed dunex-ocf"
fi
# The commands that drive the editor's windows, without a display.
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PREFIX/bin/dunex-ocf" set "$SAMPLE" Brightness=dark -o "$PREFIX/dark.ocf" &&
    "$PREFIX/bin/dunex-ocf" diff "$SAMPLE" "$PREFIX/dark.ocf" | grep -q '^Brightness: 160 bright -> 40 dark$' &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PREFIX/bin/dunex-ocf" report "$SAMPLE" -o "$PREFIX/report.pdf" &&
    head -c 5 "$PREFIX/report.pdf" | grep -q '%PDF-'; then
    pass "dunex-ocf set, diff and report"
else
    fail "installed dunex-ocf set, diff or report"
fi

# Recognition as a desktop would do it, where GIO is at hand: by name, and by content alone.
if command -v gio >/dev/null 2>&1 && [ -f "$SAMPLE" ]; then
    echo "== recognition through GIO"
    cp "$SAMPLE" "$PREFIX/amp-settings"
    printf 'not a device file' >"$PREFIX/notes"
    printf 'written by hand' >"$PREFIX/by-name.ocf"
    type_of() {
        XDG_DATA_DIRS=$PREFIX/share XDG_DATA_HOME=$PREFIX/no-home GIO_USE_VFS=local \
            gio info -a standard::content-type "$1" 2>/dev/null |
            sed -n 's/^ *standard::content-type: //p'
    }
    for case in "by-name.ocf:$TYPE" "amp-settings:$TYPE" "notes:other"; do
        file=${case%%:*}
        want=${case#*:}
        got=$(type_of "$PREFIX/$file")
        if [ "$want" = other ]; then
            [ -n "$got" ] && [ "$got" != "$TYPE" ] && pass "$file is $got" || fail "$file is '$got'"
        else
            [ "$got" = "$want" ] && pass "$file is $got" || fail "$file is '$got', expected $want"
        fi
    done
fi

finish "all install checks passed"
