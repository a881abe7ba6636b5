#!/bin/sh
# What `make install` adds to a prefix besides its files: the folders it creates and the desktop
# caches it starts. They are written down before the install so that `make uninstall` removes
# those, and only those, leaving the prefix as it was found.
#   install-folders.sh record RECORD PATH...        notes which PATHs (folders, with the folders
#                                                   above them, and caches) are missing
#   install-folders.sh undo RECORD                  removes the noted caches, then the noted folders
#                                                   that are empty
# A folder's path ends with "/", a cache's does not. An existing record is kept: a second install
# over the first creates nothing, and the first one's record stays the truth.
set -eu

verb=${1:?usage: $0 record|undo RECORD ...}
record=${2:?usage: $0 record|undo RECORD ...}

case $verb in
  record)
    shift 2
    [ ! -e "$record" ] || exit 0
    mkdir -p "$(dirname "$record")"
    {
      for path in "$@"; do
        case $path in
          */)
            # The folder and each missing one above it (a prefix's own parents too), deepest first.
            dir=${path%/}
            while [ ! -d "$dir" ] && [ "$dir" != / ]; do
              printf 'dir %s\n' "$dir"
              dir=$(dirname "$dir")
            done ;;
          *) [ -e "$path" ] || printf 'file %s\n' "$path" ;;
        esac
      done
    } | awk '!seen[$0]++' > "$record.tmp"
    mv -f "$record.tmp" "$record" ;;
  undo)
    [ -f "$record" ] || exit 0
    while IFS= read -r line; do
      case $line in "file "*) rm -f "${line#file }" ;; esac
    done < "$record"
    # Deepest first, so that a folder is empty once its own folders are gone.
    grep '^dir ' "$record" | cut -c5- | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2- |
      while IFS= read -r dir; do
        rmdir "$dir" 2>/dev/null || true
      done
    rm -f "$record" ;;
  *) echo "usage: $0 record|undo RECORD ..." >&2; exit 2 ;;
esac
