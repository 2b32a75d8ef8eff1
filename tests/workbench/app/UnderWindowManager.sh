#!/bin/sh
# Runs a program on a fresh virtual X display managed by openbox, as a player's desktop
# would be, once openbox is ready. Exits 77 (the test counts as skipped) when either is
# missing.
for tool in xvfb-run openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Skipped: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  ready=$(mktemp -u)
  openbox --startup "touch $ready" >/dev/null 2>&1 &
  wm=$!
  for i in $(seq 300); do [ -e "$ready" ] && break; sleep 0.1; done
  "$@"
  status=$?
  kill $wm
  rm -f "$ready"
  exit $status' walk "$@"
