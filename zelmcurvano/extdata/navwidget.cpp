#include "zelmcurvano/extdata/navwidget.h"

#include "runtime/errors.h"
#include "zelmcurvano/extdata/recordset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace extdata {

NavWidget::NavWidget(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(24);
        row->addWidget(b);
        return b;
    };
    firstButton = button("first", "|◀");
    previousButton = button("previous", "◀");
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("caption"));
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label, 1);
    nextButton = button("next", "▶");
    lastButton = button("last", "▶|");
    connect(firstButton, &QPushButton::clicked, this, [this] { first(); });
    connect(previousButton, &QPushButton::clicked, this, [this] { previous(); });
    connect(nextButton, &QPushButton::clicked, this, [this] { next(); });
    connect(lastButton, &QPushButton::clicked, this, [this] { last(); });
}

void NavWidget::setRecordset(std::shared_ptr<Recordset> rs) {
    rs_ = std::move(rs);
}

void NavWidget::setCaption(const QString& text) {
    label->setText(text);
}

QString NavWidget::caption() const {
    return label->text();
}

void NavWidget::move(int reason, const std::function<void(Recordset&)>& step) {
    try {
        if (willMove) willMove(reason);
    } catch (const rt::Error&) {}
    if (rs_) {
        try {
            step(*rs_);
        } catch (const rt::Error&) {}
    }
    try {
        if (moveComplete) moveComplete();
    } catch (const rt::Error&) {}
}

void NavWidget::first() {
    move(moveFirst, [](Recordset& r) { r.MoveFirst(); });
}

void NavWidget::previous() {
    move(movePrevious, [](Recordset& r) {
        if (r.isBOF() || r.isEOF() || r.AbsolutePosition() <= 1)
            r.MoveFirst();
        else
            r.MovePrevious();
    });
}

void NavWidget::next() {
    move(moveNext, [](Recordset& r) {
        if (r.isBOF() || r.isEOF() || r.AbsolutePosition() >= r.RecordCount())
            r.MoveLast();
        else
            r.MoveNext();
    });
}

void NavWidget::last() {
    move(moveLast, [](Recordset& r) { r.MoveLast(); });
}

} // namespace extdata
