/*
 * Carries out the tools of the main window, which maintool() picks by command name: base
 * conversions, colour choices, settings, file and picture helpers. They work through the shared
 * core state, where cmdword is the pending command, modid names the running tool, cmdcount counts
 * finished commands and abortflag "O" marks an ended one. The two conversions put their questions
 * as a list of steps over common local variables, so that work can go on after a failed step.
 * Errors of the colour and file association tools are caught here and do not reach the caller.
 */
#include "zelmcurvano/mainwin/maintools.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/language.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/userfiles.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/mainwin/mainwindow.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"

namespace mainwin {

using namespace core;

namespace {

// The prompt is passed as text and the title as a message number, because callers lengthen the
// prompt after an overflow while the title stays the same.
QString ask(const QString& prompt, int title) {
    return messages::inputdlg(prompt, msg(title), QStringLiteral("0"), 0, 0);
}
// An empty answer counts as cancelled. Switch 3 ends the question too, even when something was
// typed.
bool ended(const QString& answer) {
    return isswitch(3) || answer.isEmpty();
}

// Asks a base 2..16 until it is valid; 0 when the user ended the question.
int16_t askbase(int prompt) {
    for (;;) {
        QString a = ask(msg(prompt), 1040);
        if (ended(a)) return 0;
        if (!isnumber(a)) continue;
        const double v = typedvalue(a);
        // The range is tested on the double, before the cast, so a large number cannot wrap round
        // into a valid base. A fraction such as 2.5 passes and is cut to 2. A refused value just
        // asks again, without a message.
        if (v > 32767 || v <= 0 || v > 16 || v < 2) continue;
        return static_cast<int16_t>(v);
    }
}

// Closes the window before the work starts and counts the command after it. An exception from the
// work skips the count.
void closing(const std::function<void()>& work) {
    closemainwindow();
    work();
    state().cmdcount += 1;
}

} // namespace

// The conversions run as steps: an unexpected error asks message 257, Yes
// goes on with the next step (the conversion then works with what it has),
// No ends the tool.
void convfrom10() {
    State& s = state();
    s.cmdword.clear();
    // The steps share these variables by reference. Their first values are what later steps find
    // if an earlier one failed: a number never read stays 0, which in base 2 shows as "0".
    bool stop = false;
    int32_t n = 0;
    int16_t b = 0;
    QString result;
    runsteps(ErrForm::Unexpected,
             {[&] {
                  QString prompt = msg(1039);
                  for (;;) {
                      const QString a = ask(prompt, 1040);
                      if (ended(a)) {
                          // The return leaves just this step, and runsteps still calls the others,
                          // so each of them has to look at stop first.
                          stop = true;
                          return;
                      }
                      try {
                          n = rt::CLng(typedvalue(a));
                          return;
                      } catch (const rt::Error& e) {
                          // An overflow, as from 99999999999, is the user's to correct and asks
                          // again. Other errors go on to runsteps and its message 257.
                          if (e.number() != rt::errOverflow) throw;
                          // Built anew from message 1039, so repeated overflows do not pile up
                          // copies of the limit text.
                          prompt = msg(1039) + QStringLiteral(".") + core::crlf + msg(1046);
                      }
                  }
              },
              [&] {
                  if (stop) return;
                  b = askbase(1041);
                  stop = b == 0;
              },
              [&] {
                  if (!stop) result = tobase(n, b);
              },
              [&] {
                  if (stop) return;
                  const QString text =
                      french() ? QStringLiteral("Resultat de la conversion de :") + QString::number(n) +
                                     QStringLiteral(" en base : ") + QString::number(b) +
                                     QStringLiteral(" = ") + core::crlf + result
                               : QStringLiteral("Result of the conversion of :") + QString::number(n) +
                                     QStringLiteral(" in base : ") + QString::number(b) +
                                     QStringLiteral(" = ") + core::crlf + result;
                  showmsg(0, text, 64, QStringLiteral("information"));
              }});
}

// The first character that the base refuses: 1044 illegal, 1045 above the
// base's limit, 0 when every character passes.
static int16_t digitcheck(const QString& number, int16_t b) {
    for (QChar ch : number) {
        const int c = ch.unicode();
        const bool digit = c >= '0' && c <= '9', upper = c >= 'A' && c <= 'F', lower = c >= 'a' && c <= 'f';
        // A sign, a space or a decimal point is refused here too, so only whole numbers without a
        // sign pass.
        if (!digit && !upper && !lower) return 1044;
        if (b <= 10) {
            // Up to base 10 the digits end below '0' + b: in base 2 the character '2' is 50 = 48 +
            // 2 and is refused. Letters are known digits but above the limit.
            if ((digit && c >= 48 + b) || upper || lower) return 1045;
        } else if ((upper && c > 'A' + b - 11) || (lower && c > 'a' + b - 11)) {
            // Base 12 allows letters up to 'A' + 12 - 11 = 'B', so C is refused; base 16 reaches
            // F.
            return 1045;
        }
    }
    return 0;
}

void convto10() {
    State& s = state();
    s.cmdword.clear();
    bool stop = false;
    int16_t b = 0;
    QString number;
    int32_t result = 0;
    runsteps(ErrForm::Unexpected,
             {[&] {
                  // The base comes first because the digits of the number can only be checked
                  // against it.
                  b = askbase(1043);
                  stop = b == 0;
              },
              [&] {
                  if (stop) return;
                  QString prompt = msg(1042);
                  for (;;) {
                      number = ask(prompt, 1040);
                      if (ended(number)) {
                          stop = true;
                          return;
                      }
                      if (const int16_t bad = digitcheck(number, b); bad != 0) {
                          // Yes returns to the question. No closes the tool in full below, with
                          // count, flag and pointer, whereas an empty answer merely sets stop.
                          if (showmsg(1, msg(bad), 20, msg(98)) == rt::btnYes) continue;
                          s.cmdcount += 1;
                          s.abortflag = QStringLiteral("O");
                          output::scrpointer(0);
                          finmodule();
                          stop = true;
                          return;
                      }
                      try {
                          // Works through digits already checked: "FF" in base 16 gives 15 * 16 +
                          // 15 = 255. A valid but overlong number overflows and asks again with
                          // the limit in the prompt.
                          result = todecimal(number, b);
                          return;
                      } catch (const rt::Error& e) {
                          if (e.number() != rt::errOverflow) throw;
                          prompt = msg(1042) + QStringLiteral(".") + core::crlf + msg(1047);
                      }
                  }
              },
              [&] {
                  if (stop) return;
                  const QString text =
                      french() ? QStringLiteral("Resultat de la conversion de :") + number +
                                     QStringLiteral(" de base : ") + QString::number(b) +
                                     QStringLiteral(" en décimal = ") + core::crlf + QString::number(result)
                               : QStringLiteral("Result of the conversion of :") + number +
                                     QStringLiteral(" in base : ") + QString::number(b) +
                                     QStringLiteral(" to decimal = ") + core::crlf + QString::number(result);
                  showmsg(0, text, 64, QStringLiteral("information"));
              }});
}

void icontest() {
    State& s = state();
    closemainwindow();
    s.cmdword.clear();
    // With switch 3 set the tool leaves before it touches the flag or the count, though the window
    // is already closed.
    if (isswitch(3)) return;
    // Message number and box style. The styles are 4 for Yes and No plus one icon each: 16 stop,
    // 32 question, 48 warning and 64 information.
    const int questions[4][2] = {{978, 20}, {979, 36}, {980, 52}, {981, 68}};
    for (const auto& q : questions)
        if (showmsg(1, msg(q[0]), static_cast<int16_t>(q[1]), QStringLiteral("test Tovel-Curvano")) ==
            rt::btnNo)
            break;
    s.abortflag = QStringLiteral("O");
    s.cmdcount += 1;
}

void association() {
    int16_t stage = 0;
    int16_t r = 0;
    // An error is treated like a result other than 1: both end in message 1072.
    try {
        r = core::dorvik().associationdesfichiers1(&stage);
    } catch (const rt::Error&) { r = 0; }
    if (r == 1)
        showmsg(0, msg(1071), 64, QStringLiteral("information"));
    else
        showmsg(0, msg(1072), 48, msg(11));
}

void backgroundcolour() {
    State& s = state();
    closemainwindow();
    s.modid = QStringLiteral("fcolor");
    s.cmdword.clear();
    s.dialogbusy = QStringLiteral("o");
    try {
        messages::CommonDialog* d = messages::dialogue1();
        // Action 3 opens the colour choice of the common dialog. A cancel arrives as an error, so
        // the lines after it run just for a real choice.
        d->setAction(3);
        s.bgcolor = d->Color;
        s.dialogbusy = QStringLiteral("n");
        // Black is the one choice that changes the plot options' colour; any other background
        // leaves it as it was.
        if (s.bgcolor == 0) s.optbgcolor = 0xFFFFFF;
        s.modid.clear();
        showmsg(0, msg(1064) + QString::number(s.bgcolor), 64, QStringLiteral("information"));
    } catch (const rt::Error&) {
        // A cancelled or failed dialog ends the tool without a message.
        s.dialogbusy = QStringLiteral("n");
        s.modid.clear();
    }
    s.cmdcount += 1;
}

void hatchbackcolour() {
    State& s = state();
    closemainwindow();
    s.modid = QStringLiteral("hcolor");
    s.cmdword.clear();
    try {
        const int32_t c = core::dorvik().kboxk(langchar(), 0);
        // A result of 0 is taken as no choice and replaced by 0xC080FF, red 255, green 128, blue
        // 192, so black cannot become the hatch colour.
        s.hatchcolor = c != 0 ? c : 0xC080FF;
        s.modid.clear();
        showmsg(0, msg(1064) + QString::number(s.hatchcolor), 64, QStringLiteral("information"));
    } catch (const rt::Error&) { s.modid.clear(); }
    s.cmdcount += 1;
}

// Names must match exactly, case included, and an unknown name does nothing.
void maintool(const QString& name) {
    State& s = state();
    if (name == QLatin1String("testbin")) {
        convfrom10();
    } else if (name == QLatin1String("testbin2")) {
        convto10();
    } else if (name == QLatin1String("testbin3")) {
        try {
            core::dorvik().cboxc(langchar(), 0);
        } catch (const rt::Error& e) { showmsg(0, e.description(), 16, msg(98)); }
    } else if (name == QLatin1String("tabbstat")) {
        // Set before the reader is called, since the reader runs under this identifier.
        s.modid = QStringLiteral("tabstatwi");
        if (services::tablereaderhook())
            services::tablereaderhook()();
        else
            services::notbuilt(QStringLiteral("tabbstat"));
    } else if (name == QLatin1String("test_printer")) {
        s.modid = QStringLiteral("testprint");
        output::prnsetup();
    } else if (name == QLatin1String("testicon")) {
        icontest();
    } else if (name == QLatin1String("mnulang")) {
        // closing() serves tools that neither close the window nor count themselves. The two
        // colour tools do both on their own and are called directly, or they would count twice.
        closing([] { langdialog(); });
    } else if (name == QLatin1String("mnufiltermod")) {
        closing([] { services::filtermode(); });
    } else if (name == QLatin1String("mnulogscale")) {
        closing([] { services::logratio(); });
    } else if (name == QLatin1String("mnufont")) {
        closing([] {
            state().cmdword.clear();
            services::choosefont();
        });
    } else if (name == QLatin1String("mnudatafiles")) {
        // The three reset commands share one function and differ just in this code.
        resetdirs(QStringLiteral("df"));
    } else if (name == QLatin1String("mnuimages")) {
        resetdirs(QStringLiteral("im"));
    } else if (name == QLatin1String("mnudrawings")) {
        resetdirs(QStringLiteral("dr"));
    } else if (name == QLatin1String("mnuasso")) {
        association();
    } else if (name == QLatin1String("mnufcolor")) {
        backgroundcolour();
    } else if (name == QLatin1String("mnuhcolor")) {
        hatchbackcolour();
    } else if (name == QLatin1String("bmpbmc")) {
        services::bmp2bmc();
    } else if (name == QLatin1String("bmcbmp")) {
        services::bmc2bmp();
    } else if (name == QLatin1String("mnurestorpersod")) {
        restorefiles();
    }
}

} // namespace mainwin
