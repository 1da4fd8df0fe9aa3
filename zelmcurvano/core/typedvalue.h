#pragma once
// A typed number's value, whatever decimal mark the user typed.
#include <QString>

namespace core {

// The value of a typed number, read with either decimal mark in either
// locale ("2.1" and "2,1" both give 2.1). Val alone stops at a comma, and
// isnumber leaves the text in the locale's form, so typed answers go here.
double typedvalue(const QString& text);

} // namespace core
