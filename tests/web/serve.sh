# Sourced: serve_dir DIR starts Python's web server on 127.0.0.1 on a free
# port for DIR and sets SERVER_PID and PORT; the caller stops it. Exits the
# caller when the server does not come up.
serve_dir() {
  SERVER_LOG=$(mktemp)
  python3 -u -m http.server --bind 127.0.0.1 --directory "$1" 0 \
    >"$SERVER_LOG" 2>&1 &
  SERVER_PID=$!
  PORT=
  # It names its port on its first line.
  for _ in $(seq 100); do
    PORT=$(grep -o 'port [0-9]*' "$SERVER_LOG" | head -1 | cut -d' ' -f2 || true)
    [ -n "$PORT" ] && return 0
    sleep 0.1
  done
  echo "FAIL: the local server did not start" >&2
  cat "$SERVER_LOG" >&2
  kill "$SERVER_PID" 2>/dev/null
  exit 1
}
