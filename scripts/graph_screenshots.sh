#!/bin/sh
# A picture of a shown two-curve graph with a read-out under a virtual X
# display, written to build/testout/shots/graph-readout.png.
exec "$(dirname "$0")/shots.sh" 'ShownRasterGraph.*' 'graph-readout.png' zelm_graphwin_test
