#pragma once
// Helpers of the PDF writer's tests: the metric folder, page content as
// lines, test pictures, and outside tools run without a shell.
#include "zelmcurvano/pdf/lumpdf.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pdf::testutil {

// The metric folder that the build's install step fills.
inline QString afmDir() {
    return pdf::defaultAfmFolder();
}

inline bool haveMetrics() {
    return QFile::exists(QDir(afmDir()).filePath(QStringLiteral("Helvetica.afm")));
}

// The page content so far, one entry per line.
inline QStringList lines(const QByteArray& content) {
    QStringList l = QString::fromLatin1(content).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a JPEG: the top-left quarter in `corner`, the rest in `rest`.
inline QString makeJpeg(const QString& path, int w, int h, QColor corner, QColor rest, bool grey = false,
                        bool progressive = false) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(rest);
    {
        QPainter p(&img);
        p.fillRect(0, 0, w / 2, h / 2, corner);
    }
    if (grey) img = img.convertToFormat(QImage::Format_Grayscale8);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(img)) ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

struct ToolResult {
    bool ran = false;
    int code = -1;
    QByteArray out, err;
};

// Runs an outside tool with an argument list; ran is false when it is missing.
inline ToolResult tool(const QString& program, const QStringList& args) {
    ToolResult r;
    if (QStandardPaths::findExecutable(program).isEmpty()) return r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return r;
    r.ran = true;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// qpdf --check accepts the file (nothing is checked when qpdf is missing).
inline void expectQpdfOk(const QString& file) {
    const ToolResult q = tool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    if (!q.ran) return;
    EXPECT_EQ(q.code, 0) << file.toStdString() << "\n" << q.out.toStdString() << q.err.toStdString();
}

// Checks that every cross-reference entry points at its object's first line
// and that startxref points at the table.
inline void checkXref(const QByteArray& file) {
    const qsizetype sx = file.lastIndexOf("startxref\r\n");
    ASSERT_GE(sx, 0);
    const qint64 xrefAt = file.mid(sx + 11).split('\r').first().toLongLong();
    ASSERT_EQ(file.mid(xrefAt, 4), QByteArray("xref"));
    const QList<QByteArray> rows = file.mid(xrefAt).split('\n');
    const int size = rows[1].trimmed().split(' ')[1].toInt();
    for (int k = 1; k < size; ++k) {
        const QByteArray row = rows[2 + k];
        ASSERT_EQ(row.size(), 19) << "entry " << k; // 18 characters and the CR
        const qint64 at = row.left(10).toLongLong();
        const QByteArray head = QByteArray::number(k) + " 0 obj";
        EXPECT_EQ(file.mid(at, head.size()), head) << "object " << k;
    }
}

} // namespace pdf::testutil
