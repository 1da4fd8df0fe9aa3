namespace low {

// A State's own file holds what it likes.
struct State {
    int n = 0;
};
State& state() {
    static State s;
    return s;
}

} // namespace low
