#pragma once
// Y graduation values: the power of ten of the y labels and the semi-log
// state of the graph, and the value (or category name) of one graduation.
#include <cstdint>

namespace scales {

// From ylabmax and ysigcode: ylabexp, pglogfact and pglogstate of the
// current graph. A missing numeric component gives message 887.
void semilogy();
// ygradval (or gradlabel for categories on y) of graduation k counted from
// k0, step surface units apart; zero is subtracted from and base added to
// every value; poskind classes the graduation for the comment file.
void gradvaly(float k, int16_t k0, float step, double zero, float base, int16_t graph, int16_t poskind);

} // namespace scales
