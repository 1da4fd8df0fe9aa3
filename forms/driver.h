#pragma once
// For window tests: a queue of steps by window name. Each modal show of a
// form runs the next step once the form is up (type into a box, pick a list
// entry, click a button, close the window); a show that finds no step, or a
// step for another window, fails the test naming the window.
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

namespace forms {

class Form;

class WindowDriver {
  public:
    WindowDriver();
    ~WindowDriver(); // steps never run fail the test
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Starts the step for the next modal show, which must be of `window`.
    WindowDriver& on(const QString& window);
    // Actions of the step being built, run in order.
    WindowDriver& type(const QString& control, const QString& text);
    WindowDriver& pick(const QString& control, int index);
    WindowDriver& click(const QString& control);
    WindowDriver& close();
    WindowDriver& run(std::function<void(Form&)> act);

    bool done() const { return steps_.empty(); }
    static WindowDriver* active();
    // Called by Form::showModal once the form is shown.
    void shown(Form& f);

  private:
    struct Step {
        QString window;
        std::vector<std::function<void(Form&)>> acts;
    };
    std::deque<Step> steps_;
    WindowDriver* outer_ = nullptr;
};

} // namespace forms
