#pragma once
// Shared globals of the messages and dialogue services.
#include <QString>
#include <array>
#include <cstdint>

namespace messages {

struct State {
    // --- central message box ---------------------------------------------
    QString prodcaption;                // the product caption, written at every box
    std::array<int16_t, 4> boxstyle{};  // the last style record: button set, icon, default, fourth code
    int16_t complang = 70;              // language letter code of the last box

    // --- console dialogue ----------------------------------------------------
    QString msgtext;    // the pending console text
    QString answer;     // reply of the last turn, "annul" for cancel
    QString needanswer; // "O" or "o": an empty reply is refused
    QString defanswer;
};

State& state();

class StateGuard {
public:
    StateGuard() : saved_(state()) {}
    ~StateGuard() { state() = saved_; }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    State saved_;
};

} // namespace messages
