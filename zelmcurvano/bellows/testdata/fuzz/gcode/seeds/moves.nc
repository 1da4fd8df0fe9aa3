%
m30
g00 x0 y0 z1;
g01 x10 y20 z5;
g01 x10.5 y-3;
g01 x1 y2
