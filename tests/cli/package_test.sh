#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree with CPack, checks it with lintian and unpacks it
# into a throw-away root to check what it installs.
#
# Usage: package_test.sh BUILD_DIR VERSION RUNTIME_PACKAGES
# Exit status: 0 passed, 1 failed, 77 skipped (no dpkg tool chain or lintian here).
set -eu

BUILD=$1
VERSION=$2
RUNTIME=$(echo "$3" | tr ';' ' ')

. "$(dirname "$0")/checks.sh"
require_tools cpack dpkg dpkg-deb dpkg-shlibdeps lintian man file readelf

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM


echo "== cpack -G DEB"
# The package goes to the scratch folder; the build tree keeps no package files.
(cd "$BUILD" && cpack -G DEB -B "$WORK/out" --config "$BUILD/CPackConfig.cmake") >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log"; echo "FAIL: cpack"; exit 1; }
DEB=$WORK/out/dunex_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$DEB" ] || { ls "$WORK/out"; echo "FAIL: $DEB not written"; exit 1; }
pass "$(basename "$DEB")"

echo "== control fields"
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = dunex ] && pass "Package: dunex" || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] && pass "Version: $VERSION" || fail "Version: $(field Version)"
depends=$(field Depends)
echo "      Depends: $depends"
# Found by dpkg-shlibdeps, not written by hand: the C++ run time and the Qt modules linked;
# then the run-time packages the build names.
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 $RUNTIME; do
    case ", $depends," in
        *", $dep "* | *", $dep,"*) pass "depends on $dep" ;;
        *) fail "Depends lacks $dep" ;;
    esac
done
field Description | sed -n 2p | grep -q . && pass "long description" || fail "no long description"

echo "== lintian"
# No error and no warning; the informational tags are listed too, so the hardening tags can be
# looked for below.
if lintian --fail-on error,warning --display-info --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1; then
    pass "lintian: no errors, no warnings"
else
    fail "lintian"
fi
sed 's/^/      /' "$WORK/lintian.log"
# What the hardening flags and the stripping of the compiler's notes answer.
for tag in hardening-no-fortify-functions hardening-no-bindnow hardening-no-relro hardening-no-pie \
    binary-has-unneeded-section; do
    if grep -q ": $tag" "$WORK/lintian.log"; then fail "lintian: $tag"; else pass "lintian: no $tag"; fi
done

echo "== unpacked into a scratch root"
ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT"
for f in usr/bin/dunex usr/bin/dunex-ocf; do
    [ -x "$ROOT/$f" ] && pass "/$f" || fail "/$f missing or not executable"
done
for f in usr/share/applications/dunex.desktop \
    usr/share/mime/packages/dunex-mime.xml \
    usr/share/icons/hicolor/scalable/apps/dunex.svg \
    usr/share/metainfo/de.orvel.dunex.metainfo.xml \
    usr/share/bash-completion/completions/dunex \
    usr/share/bash-completion/completions/dunex-ocf \
    usr/share/man/man1/dunex.1.gz \
    usr/share/man/man1/dunex-ocf.1.gz \
    usr/share/doc/dunex/copyright \
    usr/share/doc/dunex/changelog.gz; do
    [ -f "$ROOT/$f" ] && pass "/$f" || fail "/$f missing"
done
for page in dunex dunex-ocf; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$ROOT/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || out="man failed $out"
    [ -z "$out" ] && pass "man -l $page.1.gz: no warnings" || fail "man -l $page.1.gz: $out"
done
for module in libdunex-print.so libdunex-svg.so; do
    found=$(find "$ROOT/usr/lib" -path "*/dunex/$module" -type f)
    [ -n "$found" ] && pass "${found#"$ROOT"}" || fail "$module not in /usr/lib/<triplet>/dunex"
done
if "$ROOT/usr/bin/dunex-ocf" --version | grep -qx "dunex-ocf $VERSION"; then
    pass "installed dunex-ocf runs: $VERSION"
else
    fail "installed dunex-ocf --version"
fi
# Stripped, as a package wants them.
for f in usr/bin/dunex usr/bin/dunex-ocf; do
    if file -b "$ROOT/$f" | grep -q 'not stripped'; then fail "/$f not stripped"; else pass "/$f stripped"; fi
done

echo "== hardening"
# Both programs as built with Debian's hardening flags, read from the installed files.
for f in usr/bin/dunex usr/bin/dunex-ocf; do
    bin=$ROOT/$f
    readelf -lW "$bin" | grep -q ' GNU_RELRO ' && pass "/$f: read-only relocations (GNU_RELRO)" ||
        fail "/$f: no GNU_RELRO segment"
    dynamic=$(readelf -dW "$bin")
    echo "$dynamic" | grep -Eq '\(FLAGS\) +BIND_NOW$' && pass "/$f: bound at load time (BIND_NOW)" ||
        fail "/$f: no BIND_NOW flag"
    echo "$dynamic" | grep -Eq '\(FLAGS_1\) +Flags: NOW PIE$' && pass "/$f: position independent (PIE)" ||
        fail "/$f: FLAGS_1 is not NOW PIE"
    symbols=$(readelf --dyn-syms -W "$bin" | awk '{ print $8 }' | sed 's/@.*//')
    echo "$symbols" | grep -qx '__stack_chk_fail' && pass "/$f: stack protector (__stack_chk_fail)" ||
        fail "/$f: no stack protector"
    checked=$(echo "$symbols" | grep -E '^__[a-z0-9_]+_chk$' | grep -vx '__stack_chk_fail' | sort -u | tr '\n' ' ')
    [ -n "$checked" ] && pass "/$f: checked C library calls: $checked" || fail "/$f: no __*_chk call"
    sections=$(readelf -SW "$bin")
    for section in .comment .note; do
        if echo "$sections" | grep -q "\] $section "; then fail "/$f: has $section"; else pass "/$f: no $section"; fi
    done
done

finish "all package checks passed"
