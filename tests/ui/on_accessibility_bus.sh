#!/bin/sh
# Runs a command on a session bus of its own on which the screen readers' bus is already up, as it is while
# a screen reader runs: only then does the toolkit's bridge to them turn accessibility on.
# Usage: on_accessibility_bus.sh <command> [arguments...]
exec dbus-run-session -- sh -c 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null && exec "$@"' sh "$@"
