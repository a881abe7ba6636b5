#!/usr/bin/env bash
# scripts/check-commit-subjects.sh on a scratch history: it passes subjects of up to 72 characters
# after the base, counted as characters (accents are one each), fails on one longer and names it,
# ignores older ones, and says so instead of failing in a shallow clone without the base or a tree
# without git; a clone git refuses to read fails.
set -euo pipefail

check=${1:?usage: commit_subjects_test.sh SOURCE_ROOT}/scripts/check-commit-subjects.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export GIT_CEILING_DIRECTORIES=$work GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t \
  GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
commit() { git -C "$work/repo" commit -q --allow-empty -m "$1"; }
run() { (cd "$1" && "$check" "${@:2}") >"$work/out" 2>&1; }

seventy_two=$(printf 'x%.0s' $(seq 72))
git init -q "$work/repo"
commit "Before the rule: $seventy_two"
base=$(git -C "$work/repo" rev-parse HEAD)
commit "$seventy_two"
commit "Décimales à la même échelle, précises à l'unité près: $(printf 'é%.0s' $(seq 18))"
run "$work/repo" "$base" || fail "subjects of 72 characters refused: $(cat "$work/out")"

commit "${seventy_two}y"
long=$(git -C "$work/repo" rev-parse --short HEAD)
commit "Short again"
! run "$work/repo" "$base" || fail "a subject of 73 characters passed"
grep -q "commit $long: subject of 73 characters" "$work/out" || fail "not named: $(cat "$work/out")"
[ "$(grep -c '^commit [0-9a-f]*:' "$work/out")" -eq 1 ] || fail "more than one named: $(cat "$work/out")"
run "$work/repo" "$(git -C "$work/repo" rev-parse HEAD~1)" || fail "a commit before the base counted"

git clone -q --depth 1 "file://$work/repo" "$work/shallow"
run "$work/shallow" "$base" || fail "a shallow clone without the base failed: $(cat "$work/out")"
grep -q shallow "$work/out" || fail "the shallow clone not reported: $(cat "$work/out")"

mkdir "$work/plain"
run "$work/plain" "$base" || fail "a tree without git failed: $(cat "$work/out")"
LANG=fr_FR.UTF-8 LANGUAGE=fr run "$work/plain" "$base" || fail "in French: $(cat "$work/out")"

# A clone git refuses to read (another user's) is an error, never a pass; root alone can make one.
if [ "$(id -u)" -eq 0 ]; then
  git clone -q "$work/repo" "$work/theirs"
  chown -R 4242:4242 "$work/theirs"
  ! run "$work/theirs" "$base" || fail "another user's clone passed: $(cat "$work/out")"
  grep -q "dubious ownership" "$work/out" || fail "the refusal not given: $(cat "$work/out")"
fi
echo "commit subjects check: ok"
