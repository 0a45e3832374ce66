#!/usr/bin/env bash
# Checks every source under SRC against the layer table: a file in src/<layer>/ may include
# "<folder>/..." only for the folders its layer is built on, a path that climbs out of its folder
# ("../") is refused, and a third-party header may appear only in the folder that wraps it.
#
# Usage: tools/check_layers.sh LAYERS_FILE SRC
#   LAYERS_FILE: one line per layer, "layer:folder;folder;..." (written by CMake, build/layers.txt)
# Exit 0 when every include is allowed; 1 with one line per offending include otherwise.
set -euo pipefail

layers_file=$1
src=${2%/}
[ -r "$layers_file" ] || { echo "check_layers: cannot read $layers_file" >&2; exit 2; }
[ -d "$src" ] || { echo "check_layers: no folder $src" >&2; exit 2; }

declare -A visible
while IFS=: read -r layer folders; do
    [ -n "$layer" ] && visible[$layer]=" ${folders//;/ } "
done < "$layers_file"

# Third-party headers and the folder (under src/) that alone may include them.
third_party_home() {
    case $1 in
        SDL*) echo app/desktop/ ;;
        stb_image.h) echo platform/net/ ;;
        emscripten*) echo app/web/ ;;
        GL/* | GLES*/* | EGL/* | stb_*) echo app/ ;;
        CLI/*) echo app/ ;;
        bt*.h | LinearMath/* | BulletCollision/* | BulletDynamics/*) echo platform/physics/bullet/ ;;
        sqlite3.h) echo platform/store/ ;;
        curl/*) echo platform/net/ ;;
        pugixml.hpp | pugiconfig.hpp) echo platform/xml/ ;;
        httplib.h) echo tests ;;
        *) echo "" ;;
    esac
}

status=0
refuse() {
    echo "$1:$2: $3" >&2
    status=1
}

# One pass of grep finds every include line ("path:line:text"), so the loop sees only those.
while IFS= read -r match; do
    rel=${match#"$src"/}
    rel=${rel%%:*}
    rest=${match#*"$rel":}
    lineno=${rest%%:*}
    line=${rest#*:}
    layer=${rel%%/*}
    allowed=${visible[$layer]:-}
    if [ -z "$allowed" ]; then
        refuse "$rel" "$lineno" "folder \"$layer\" is not in the layer table ($layers_file)"
        continue
    fi
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
    kind=${BASH_REMATCH[1]}
    header=${BASH_REMATCH[2]}
    if [ "$kind" = '"' ]; then
        folder=${header%%/*}
        if [[ $header == *..* ]]; then
            refuse "$rel" "$lineno" "\"$header\" climbs out of its folder; include it by its path under src/"
        elif [ "$folder" = "$header" ]; then
            refuse "$rel" "$lineno" "\"$header\" has no folder; include it by its path under src/"
        elif [[ $allowed != *" $folder "* ]]; then
            seen=$(echo $allowed | sed 's/ /, /g')
            refuse "$rel" "$lineno" "$layer may not include \"$header\" (it sees $seen)"
        fi
    else
        home=$(third_party_home "$header")
        if [ "$home" = tests ]; then
            refuse "$rel" "$lineno" "<$header> is for tests only"
        elif [ -n "$home" ] && [[ $rel != "$home"* ]]; then
            refuse "$rel" "$lineno" "<$header> belongs in src/$home only"
        fi
    fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' "$src" | sort)

exit $status
