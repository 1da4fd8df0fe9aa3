#!/bin/sh
# Starts or stops the loopback SOAP peer for the web-service tests.
# fixture.sh start|stop RUNDIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
run=$2
case "$1" in
start)
  if [ -f "$run/pid" ] && kill -0 "$(cat "$run/pid")" 2>/dev/null; then
    kill "$(cat "$run/pid")" || true
  fi
  rm -rf "$run"
  mkdir -p "$run"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
    -addext subjectAltName=IP:127.0.0.1 -addext basicConstraints=critical,CA:TRUE \
    -keyout "$run/peer.key" -out "$run/peer.pem" 2>"$run/openssl.log"
  /usr/bin/python3 "$here/soappeer.py" --run "$run" --cert "$run/peer.pem" --key "$run/peer.key" \
    >"$run/peer.log" 2>&1 &
  echo $! >"$run/pid"
  i=0
  while [ ! -f "$run/ports" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 "$(cat "$run/pid")" 2>/dev/null; then
      cat "$run/peer.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  ;;
stop)
  if [ -f "$run/pid" ]; then
    kill "$(cat "$run/pid")" 2>/dev/null || true
    rm -f "$run/pid"
  fi
  ;;
esac
