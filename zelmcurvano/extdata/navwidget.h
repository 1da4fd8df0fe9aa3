#pragma once
// Adodc1: the browsers' record navigation. Four buttons (first, previous,
// next, last) and a caption over a recordset; each move tells WillMove
// before (with ADO's move reason) and MoveComplete after. Both event
// handlers have their run-time errors discarded, as the browsers want.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace extdata {

class Recordset;

class NavWidget : public QWidget {
    Q_OBJECT
  public:
    // ADO's move reasons.
    enum Reason { moveFirst = 12, moveNext = 13, movePrevious = 14, moveLast = 15, resynch = 8 };

    explicit NavWidget(QWidget* parent = nullptr);
    void setRecordset(std::shared_ptr<Recordset> rs);
    std::shared_ptr<Recordset> recordset() const { return rs_; }
    void setCaption(const QString& text);
    QString caption() const;

    // The moves the buttons make. Previous at the first record and next at
    // the last stay where they are (the control never leaves the records).
    void first();
    void previous();
    void next();
    void last();

    std::function<void(int reason)> willMove;
    std::function<void()> moveComplete;

    QPushButton *firstButton, *previousButton, *nextButton, *lastButton;
    QLabel* label;

  private:
    void move(int reason, const std::function<void(Recordset&)>& step);
    std::shared_ptr<Recordset> rs_;
};

} // namespace extdata
