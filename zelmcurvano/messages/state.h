#pragma once
// Shared globals of the messages and dialogue services.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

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

    // --- window registry and load state --------------------------------------
    // formstate: "loaded", "unloaded" or "" per slot 0..13 and graph instance
    // 0..16, element slot + 14 x instance.
    std::array<QString, 14 * 17> formstate{};
    std::array<int16_t, 14> inunload{}; // 1 from a window's markunload to its next Load
    int16_t setwincount = 0;            // settings windows of the plot options window
    // The plot options window's per-window tables, sized by setwincount.
    std::vector<float> setwinvals;      // 0..setwincount
    std::vector<int16_t> setwinopts5;   // 5 x (setwincount + 1)
    std::vector<int16_t> setwinopts3;   // 3 x (setwincount + 1)
    std::vector<int16_t> setwinflags;   // 0..setwincount
    // inputitems (also inputbox13): prompt, title, default and reply, left,
    // top of the two-field input window; element 0 unused.
    std::array<QString, 6> inputitems{};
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
