// A library of the program keeps learnt values outside a State.
namespace forms {
int learnt = 0, width = 0;
int& framed() {
    static int seen = 0, drawn = 0;
    return seen ? seen : drawn;
}
} // namespace forms
