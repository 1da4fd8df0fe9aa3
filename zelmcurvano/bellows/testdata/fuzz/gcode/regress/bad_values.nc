g01 x1e39 y2;
g01 x1 y2 zq;
g01 xa y2;
