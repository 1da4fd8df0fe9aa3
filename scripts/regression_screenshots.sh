#!/bin/sh
# Pictures of the linear regression's scatter, fitted line and tests pages
# (French and English) under a virtual X display, in build/testout/shots/.
exec "$(dirname "$0")/shots.sh" 'RegressionScreens.*' 'regression_*.png'
