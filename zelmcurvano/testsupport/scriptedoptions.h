#pragma once
#include "forms/form.h"

#include <QTimer>
#include <functional>

namespace testsupport {

// The plot options window as the end of a graph meets it: shown modally,
// it lets the test act for the user, then closes.
class ScriptedOptionsWindow : public forms::Form {
  public:
    explicit ScriptedOptionsWindow(std::function<void()> choose)
        : forms::Form(QStringLiteral("Feuille7")), choose_(std::move(choose)) {}

  protected:
    void showEvent(QShowEvent* e) override {
        forms::Form::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            if (!inModal()) return;
            if (choose_) choose_();
            hideForm();
        });
    }

  private:
    std::function<void()> choose_;
};

} // namespace testsupport
