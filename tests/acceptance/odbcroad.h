#pragma once
// The ODBC import's road as a person walks it through the real windows:
// the ADO browser (window 10) and the questions before it.
#include "tests/acceptance/driver.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace acc {

// The shown dialog whose answer box offers `offered`.
QWidget* offering(const QString& offered);
// The ADO browser, shown, with `shows` among the lines of its picture.
QWidget* browser10(const QString& shows);
// The ADO browser, shown on field `name`.
QWidget* field10(const QString& name);
// The lines of the browser's picture.
QStringList lines10(QWidget& w);
// Typed in the browser's answer box, then its ok.
void answer10(QWidget& w, const QString& text);
// From the menu to the browser on table `table` of data source `dsn`: the
// kind 12, the source and table questions, the file root confirmed.
void opensource10(Script& s, const QString& dsn, const QString& table);

} // namespace acc
