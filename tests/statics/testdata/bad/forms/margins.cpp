// A library of the program keeps a learnt value outside a State.
namespace forms {
int learnt = 0;
} // namespace forms
