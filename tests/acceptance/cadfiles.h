#pragma once
// The text files the CAD-script commands read, as a user's editor writes
// them: a lines file and a file of link points, each with its header.
#include <QString>
#include <QStringList>

namespace acc {

// A text file of these lines, each ended by CR LF; its folder is made.
QString writetext(const QString& path, const QStringList& lines);
// The general case's three lines (of a developed model), in millimetres.
QString threelines(const QString& path);
// Link points of a model ("compact" or "develop"): the header's comments,
// its four keys and its end mark, then the records given.
QString linkpoints(const QString& path, const QString& model, const QStringList& records);

} // namespace acc
