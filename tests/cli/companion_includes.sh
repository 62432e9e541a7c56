#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# The companion stands beside the editor, not on it: its sources, and every header they reach,
# include nothing of the editor's program (app/) nor of a window (ui/), apart from the widget-free
# report builder and its PDF writer. Prints each such include and fails.
# Usage: companion_includes.sh SOURCE_ROOT [COMPANION_DIR]
set -u
root=$1
dir=${2:-$root/tools/dunex-ocf}

allowed="ui/report/report.h ui/report/printing.h"
queue=$(find "$dir" -name '*.cpp' -o -name '*.h' | sort)
seen=" "
bad=0
while [ -n "$queue" ]; do
    file=${queue%%
*}
    if [ "$file" = "$queue" ]; then queue=""; else queue=${queue#*
}; fi
    [ -n "$file" ] || continue
    case $seen in *" $file "*) continue ;; esac
    seen="$seen$file "
    for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
        case $header in
            app/* | ui/*)
                case " $allowed " in
                    *" $header "*) ;;
                    *)
                        echo "${file#"$root"/}: includes $header"
                        bad=$((bad + 1))
                        continue
                        ;;
                esac
                ;;
        esac
        # A header beside the file, else one from the source root.
        if [ -f "$(dirname "$file")/$header" ]; then
            queue="$queue
$(dirname "$file")/$header"
        elif [ -f "$root/$header" ]; then
            queue="$queue
$root/$header"
        fi
    done
done
if [ "$bad" -ne 0 ]; then
    echo "$bad include(s) of the editor's program or a window"
    exit 1
fi
echo "The companion includes nothing of the editor's program or its windows."
