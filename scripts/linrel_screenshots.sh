#!/bin/sh
# Pictures of the linear relation's table, results and detail pages
# (French and English) under a virtual X display, in build/testout/shots/.
exec "$(dirname "$0")/shots.sh" 'LinrelScreens.*' 'linrel_*.png'
