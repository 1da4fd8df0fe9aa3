#!/bin/sh
# Pictures of the explanation page of "suites logistic 1" (French and
# English) under a virtual X display, written to build/testout/shots/.
exec "$(dirname "$0")/shots.sh" 'SeriesPage.*' 'logistic1_*.png'
