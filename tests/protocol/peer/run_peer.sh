#!/usr/bin/env bash
# Starts the local backend, runs the grpc-js peer against it, stops the backend.
# Usage: run_peer.sh <kelvara_local_backend>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
backend="$1"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
if [[ ! -d "$here/node_modules/@grpc/grpc-js" ]]; then
  echo "run_peer.sh: tests/protocol/peer/node_modules is missing: run tools/setup" >&2
  exit 1
fi
coproc SERVER { exec "$backend" --certificates "$work/certificates"; }
pid=$SERVER_PID
read -r -t 60 addresses <&"${SERVER[0]}"
node "$here/peer.mjs" "$addresses"
