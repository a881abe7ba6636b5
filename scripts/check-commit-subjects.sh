#!/usr/bin/env bash
# Fails when a commit after the base has a subject longer than the limit, so that every subject
# fits `git log --oneline`; the body says the rest. Older commits are history and stay as they are.
# Usage: check-commit-subjects.sh [BASE [LIMIT]]   (defaults: the commit the rule starts at, 72)
# It checks the clone of the current folder. A tree without git history, or a shallow clone that
# lacks the base, is not checked: it says so.
set -euo pipefail

base=${1:-a0ab2901e4d2a6831474135311f5340b0c5fa38a}
limit=${2:-72}
if ! command -v git >/dev/null; then
  echo "commit subjects: git is not installed, nothing to check"
  exit 0
fi
# Only a folder outside any clone goes unchecked; a clone git refuses (another user's) is an error.
# Its message is matched in English, whatever the caller's language.
if ! refusal=$(LC_ALL=C git rev-parse --is-inside-work-tree 2>&1 >/dev/null); then
  case $refusal in
    *"not a git repository"*) echo "commit subjects: not a git clone, nothing to check"; exit 0 ;;
    *) echo "commit subjects: $refusal" >&2; exit 1 ;;
  esac
fi
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  if [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    echo "commit subjects: this shallow clone lacks ${base:0:7}, not checked (git fetch --unshallow)"
    exit 0
  fi
  echo "commit subjects: the base $base is not in this clone" >&2
  exit 1
fi

# Characters, not bytes, whatever the caller's locale: UTF-8 continuation bytes are not counted.
long=0
while IFS= read -r line; do
  subject=${line#* }
  length=$(printf '%s' "$subject" | LC_ALL=C tr -d '\200-\277' | wc -c)
  if [ "$length" -gt "$limit" ]; then
    echo "commit ${line%% *}: subject of $length characters (at most $limit): $subject" >&2
    long=$((long + 1))
  fi
done < <(git log --format='%h %s' "$base..HEAD")

if [ "$long" -gt 0 ]; then
  echo "commit subjects: $long too long; shorten them (git rebase -i) and put the rest in the body" >&2
  exit 1
fi
echo "commit subjects: every one after ${base:0:7} fits in $limit characters"
