#!/bin/sh
# Runs a build-time tool with everything it prints going to a log file, so that its build
# step shows only its one line of progress; on failure names the log in one line.
# Usage: quiet-tool.sh <log file> <command> [arguments...]
log=$1
shift
mkdir -p "$(dirname "$log")"
"$@" >"$log" 2>&1 || {
    status=$?
    echo "$(basename "$log" .log) failed (exit $status); its log: $log" >&2
    exit 1
}
