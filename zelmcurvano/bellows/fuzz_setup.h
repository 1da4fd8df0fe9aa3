#pragma once
// What the bellows fuzz harnesses share: every question answered, a fresh
// state block per input, and the input split into the records a file gives.
#include "runtime/seams.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/reset.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace bellows::fuzz {

// answer: what each Yes/No question gets (the parsers then end or retry).
inline QStringList records(const uint8_t* data, size_t size, int16_t answer) {
    static int argc = 1;
    static char prog[] = "bellows_fuzz";
    static char* argv[] = {prog, nullptr};
    static std::unique_ptr<QCoreApplication> app(
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv));
    rt::messageSeam().set(
        [answer](const rt::MessageRequest& r) { return r.wantAnswer ? answer : int16_t(rt::btnOK); });
    model::reset();
    core::state().lang = QStringLiteral("A");
    // Records are read lower-cased, as the readers hand them over.
    return QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
        .toLower()
        .split(QLatin1Char('\n'));
}

} // namespace bellows::fuzz
