#pragma once
// What the maintenance commands share on the open set: its companions as
// bytes (to change them and to put them back when a step fails), its point
// area read at once, the progress of long passes and the error question.
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace maintenance {

// The parameter record, the curve records and the weight records of the
// open set as its companions hold them, with the modified marks and the
// weight count, so that a failed change can be undone.
struct Companions {
    QByteArray param, curves, weights;
    bool hasweights = false;
    std::array<bool, 16> marks{};
    int16_t datamodified = 0;
    int32_t nbweights = 0;
};
Companions readcompanions();
// Writes the three companions back, whole or not at all (a failure while
// they are written leaves every one as it was); raises rt::Error.
void writecompanions(const Companions& c);
// Puts everything back as read (companions, marks, weight count); never
// raises. False, after telling the user, when a companion could not be put
// back: the workspace is then taken as damaged.
bool restorecompanions(const Companions& c);

// Point records first .. first + count - 1 of the open set (the working
// copy once made); records past the end read as zeros. Raises rt::Error.
QByteArray readpoints(int32_t first, int32_t count);

// One step of a pass over total records: the progress display when the
// pass covers more than 10000 records. False when the user stopped.
bool passstep(int32_t total, int32_t i, int32_t& calls, int16_t curve = 0);
// True at the records where passstep acts (its first call, the display's
// steps and the last record); at any other, passstep is the same as
// testing the abort switch.
bool atstep(int32_t total, int32_t i, int32_t calls);
// passstep where it acts, the abort switch alone elsewhere: false when the user stopped.
bool passorstop(int32_t total, int32_t i, int32_t& calls, int16_t curve = 0);

// passorstop for a pass that visits the records 1 to total in order, one
// after the other: the same progress calls and the same abort test at every
// record, with the record where the display next acts worked out once per
// stretch instead of at each record.
class PassSteps {
  public:
    explicit PassSteps(int32_t total) : total_(total), abortflag_(abortflag()) {}
    bool operator()(int32_t i, int16_t curve) {
        // The abort switch (core::isswitch (1)) read here, at every record:
        // through the call it cost more than the rest of a record's work.
        if (i < next_) return !core::aborted(abortflag_);
        const bool go = passorstop(total_, i, calls_, curve);
        next_ = total_ <= 10000 ? total_ + 1 : nextstep(i, total_);
        return go;
    }
    // The progress calls so far, as passorstop counts them.
    int32_t calls() const { return calls_; }

  private:
    static const QString& abortflag();
    static int32_t nextstep(int32_t i, int32_t total);
    int32_t total_, calls_ = 0, next_ = 0;
    const QString& abortflag_;
};

// The command's error box (style 20): the error, errwhere, ". " and message
// 698. True for Yes.
bool errorbox(const rt::Error& e);

// A Yes/No box (style 36) titled message 98; true for Yes.
bool yesnobox(int16_t msgno);

using core::tr2;

} // namespace maintenance
