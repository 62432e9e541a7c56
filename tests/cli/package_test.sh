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
require_tools cpack dpkg dpkg-deb dpkg-shlibdeps lintian man file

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
# Every warning left is overridden with its reason in packaging/lintian-overrides, which the
# package carries, so any new warning or error fails here.
if lintian --fail-on error,warning --no-tag-display-limit "$DEB" >"$WORK/lintian.log" 2>&1; then
    pass "lintian: no errors, no warnings"
else
    cat "$WORK/lintian.log"
    fail "lintian"
fi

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
if "$ROOT/usr/bin/dunex-ocf" --version | grep -qx "dunex-ocf $VERSION"; then
    pass "installed dunex-ocf runs: $VERSION"
else
    fail "installed dunex-ocf --version"
fi
# Stripped, as a package wants them.
for f in usr/bin/dunex usr/bin/dunex-ocf; do
    if file -b "$ROOT/$f" | grep -q 'not stripped'; then fail "/$f not stripped"; else pass "/$f stripped"; fi
done

finish "all package checks passed"
