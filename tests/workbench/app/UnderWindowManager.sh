#!/bin/sh
# Runs a program on a fresh virtual X display managed by openbox, as a player's desktop
# would be. Exits 77 (the test counts as skipped) when either is missing.
for tool in xvfb-run openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Skipped: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c 'openbox >/dev/null 2>&1 & wm=$!; "$@"; status=$?; kill $wm; exit $status' walk "$@"
