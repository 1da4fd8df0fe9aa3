#!/bin/sh
# Starts or stops the one link server the link tests share.
#   fixture.sh start DIR   makes DIR (owner-only), the workbooks from the CSV
#                          files, and a server for soffice, excel and 123w;
#                          returns once its sockets are there (or fails).
#   fixture.sh stop DIR    stops it and everything it started.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$2
case "$1" in
start)
  "$0" stop "$dir" 2>/dev/null || true
  mkdir -p "$dir" && chmod 700 "$dir"
  rm -rf "$dir/books" "$dir/dde" && mkdir "$dir/books"
  cp "$here/testdata/points.csv" "$dir/books/"
  # Calc under an English locale whatever the caller's: the books other
  # than points_fr.ods show a decimal point.
  LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 LANGUAGE=en_US setsid /usr/bin/python3 "$here/sheetlink.py" --service soffice,excel,123w --folder "$dir/dde" \
    --profile "$dir/profile" \
    --make "$dir/books/points.csv=$dir/books/points.ods" \
    --make "$dir/books/points.csv=$dir/books/points.xls" \
    --make "$dir/books/points.csv=$dir/books/points.xlsx" \
    --make "$dir/books/points.csv=$dir/books/points_fr.ods=fr-FR" \
    >"$dir/server.log" 2>&1 </dev/null &
  echo $! >"$dir/server.pid"
  i=0
  while [ ! -S "$dir/dde/123w" ]; do
    i=$((i + 1))
    if [ $i -gt 640 ] || ! kill -0 "$(cat "$dir/server.pid")" 2>/dev/null; then
      cat "$dir/server.log"; "$0" stop "$dir"; exit 1
    fi
    sleep 0.5
  done
  ;;
stop)
  [ -f "$dir/server.pid" ] || exit 0
  pid=$(cat "$dir/server.pid")
  # The server leads its own process group: Calc goes with it.
  kill -TERM "-$pid" 2>/dev/null || true
  i=0
  while kill -0 "-$pid" 2>/dev/null && [ $i -lt 40 ]; do i=$((i + 1)); sleep 0.5; done
  kill -KILL "-$pid" 2>/dev/null || true
  rm -f "$dir/server.pid"
  ;;
esac
