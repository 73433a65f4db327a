#!/usr/bin/env bash
# run-in-own-folder.sh on a stand-in program with a shared assets/ of its own, in TMPDIR: a
# save by rename leaves the shared file as it was and HOME and TMPDIR lie in the run's own
# folder; a write in place through the link fails the run, naming the file; the program's
# exit status comes through.
# Usage: run-in-own-folder-test.sh <run-in-own-folder.sh>
set -uo pipefail

runner=$1
fixture=$(mktemp -d "${TMPDIR:-/tmp}/fixture.XXXXXX") || exit 1
trap 'rm -rf "$fixture"' EXIT
mkdir "$fixture/assets"
echo shared >"$fixture/assets/data.txt"
cat >"$fixture/program" <<'EOF'
#!/usr/bin/env bash
own=$(dirname "$0")
case $1 in
  rename)
    echo saved >"$own/assets/data.txt.tmp" && mv "$own/assets/data.txt.tmp" "$own/assets/data.txt"
    [ "$(cat "$own/assets/data.txt")" = saved ] || exit 2
    for folder in "$HOME" "$XDG_DATA_HOME" "$TMPDIR"; do
      case $folder in "$own"/*) ;; *) echo "$folder is not in $own" >&2; exit 2 ;; esac
      [ -d "$folder" ] || exit 2
    done ;;
  inplace) echo written >>"$own/assets/data.txt" ;;
  status) exit 3 ;;
esac
EOF
chmod +x "$fixture/program"

failures=0
# Mode, expected exit status, text expected in the run's error output ("-": none), shared file
# afterwards (lines joined by "+").
while read -r mode expected message content; do
  [ "$message" = - ] && message=
  errors=$(TMPDIR=$fixture "$runner" "$fixture/program" "$mode" 2>&1 >/dev/null)
  status=$?
  shared=$(tr '\n' ' ' <"$fixture/assets/data.txt" | sed 's/ $//; s/ /+/g')
  if [ "$status" != "$expected" ] || [[ $errors != *"$message"* ]] || [ "$shared" != "$content" ]; then
    echo "$mode: status $status (expected $expected), shared file '$shared' (expected" \
      "'$content'), errors: $errors" >&2
    failures=$((failures + 1))
  fi
  echo shared >"$fixture/assets/data.txt"
done <<'EOF'
rename 0 - shared
inplace 1 data.txt shared+written
status 3 - shared
EOF
if [ "$(ls "$fixture")" != "$(printf 'assets\nprogram')" ]; then
  echo "run folders left in $fixture: $(ls "$fixture")" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
