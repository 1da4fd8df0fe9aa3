// The generic web-service call: the WSDL walk, the operation's parts and
// typed parameters, the exchange and the answer, all on the window's model.
#include "zelmcurvano/webservice/soapcalls.h"

#include "zelmcurvano/maintenance/addstate.h"
#include <QCoreApplication>
#include <QStringMatcher>

#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/webservice/feuille12.h"
#include "zelmcurvano/webservice/state.h"

#include <QUrl>
#include <arpa/inet.h>
#include <cmath>
#include <limits>
#include <netinet/in.h>

namespace webservice {

namespace {

// Raised by unset() when a choice or a name has nothing behind it. The handlers below test for
// this number to show message 1201.
constexpr int errObjectUnset = 91;
constexpr int32_t colourGreen = 0xFF00;
constexpr int32_t colourOrange = 0x4080FF;
// Message box styles: buttons + icon.
constexpr int16_t styleStop = 16, styleQuestion = 32, styleExclaim = 48, styleInfo = 64, styleYesNo = 4;

using core::french;
using core::msg;
using core::tr2;
QString info() {
    return QStringLiteral("information");
}
State::Window12& win() {
    return state().w12;
}
// Leaves the current step by raising 91. It is meant to be called inside a try block that handles
// that number; partlist also lets it pass through to its callers.
[[noreturn]] void unset() {
    throw rt::Error(errObjectUnset, QStringLiteral("Object variable not set"));
}
void blink(int16_t n) {
    blink_select(n);
}

// The error handling of the three pick routines: 91 clears the level's flag.
template <class F> void pickguard(int16_t& flag, F body) {
    // soapsteps stands inside the try, so the commands are worked out again only when the pick
    // went through. Error 91 also clears the flag of the level; any other error leaves the flag as
    // it was.
    try {
        body();
        soapsteps();
    } catch (const rt::Error& e) {
        if (e.number() == errObjectUnset) {
            core::showmsg(1, msg(1201), styleStop, info());
            flag = 0;
        } else {
            core::showmsg(1, msg(113), styleQuestion, msg(98));
        }
    }
}

template <class T> const T* byname(const std::vector<T>& items, const QString& name) {
    // The comparison is exact, case included, and the first match wins. The pointer leads into the
    // given vector, so callers copy the item before that vector can change.
    for (const auto& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

// Columns visited by the template, the parsing, the assignment and the
// header check: one per part from partbase on, ten at most.
int visitedcount() {
    // With 12 parts this gives 10, so the loops run over columns partbase to partbase + 9 and stay
    // within the tables.
    return std::min<int>(10, state().partcount);
}

} // namespace

// localhost, an address of 127.0.0.0/8 (in any of the forms an IPv4 address
// takes), ::1 or an IPv4 loopback address written as IPv6.
bool loopbackhost(const QUrl& url) {
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // Characters outside Latin-1 cannot form an address; they become "?" here and both parsers
    // below then refuse the text.
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    // inet_aton also takes short forms: "127.1" is read as 127.0.0.1. In host order that is
    // 0x7F000001, and the shift by 24 leaves 127, the first octet.
    if (inet_aton(text.constData(), &v4)) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

QString unreachablemessage(const rt::Error& e) {
    // Without a known cause the general message stands alone; otherwise the cause follows on a
    // line of its own.
    const QString cause = soapfailuretext(e, french());
    if (cause.isEmpty()) return msg(1214);
    return msg(1214) + core::crlf + msg(1244) + cause;
}

void installsoapsteps() {
    // Fills the table of hooks through which the steps are reached. Until this has run, the hooks
    // do not lead to the functions of this unit.
    StepHooks& h = stephooks();
    h.newwsdlreader = newwsdlreader;
    h.loadwsdl = [](QString& description, int32_t& number) {
        try {
            // The reader is dereferenced by the next statement, so one is made first if there is
            // none. An rt::Error from the loading ends here and comes back as false with its text
            // and number.
            if (!state().wsdlreader) newwsdlreader();
            *state().wsdlreader = loadwsdl(state().wsdlurl.trimmed());
            return true;
        } catch (const rt::Error& e) {
            // The cause in the user's language where the program knows it.
            description = soapfailuretext(e, french());
            if (description.isEmpty()) description = e.description();
            number = e.number();
            return false;
        }
    };
    h.loadonserver = [] {}; // our reader never loads the description on a server
    h.listservices = listservices;
    h.listports = listports;
    h.listoperations = listoperations;
    h.soapsteps = soapsteps;
    h.soapreplay = soapreplay;
    // The pick routines take the mode by reference; the lambda's parameter gives them a variable
    // of their own.
    h.pickservice = [](int16_t mode) { pickservice(mode); };
    h.pickport = [](int16_t mode) { pickport(mode); };
    h.pickoperation = [](int16_t mode) { pickoperation(mode); };
    h.paramentry = paramentry;
    h.resulttag = resulttag;
    h.paramassign = paramassign;
    h.soaprawcall = soaprawcall;
    h.stepsready = stepsready;
}

// ---- WSDL walk -------------------------------------------------------------------

void newwsdlreader() {
    state().wsdlreader = std::make_shared<Wsdl>();
}

void wsdlconnect(const QString& wsdlurl) {
    // A fresh reader and a cleared flag come before the loading. If loadwsdl throws, the error
    // goes to the caller, the reader stays empty and connected stays 0; -1 is set only after
    // success.
    newwsdlreader();
    state().connected = 0;
    *state().wsdlreader = loadwsdl(wsdlurl);
    state().connected = -1;
}

void listservices() {
    auto& s = state();
    if (!s.wsdlreader) newwsdlreader();
    s.servicecount = 0;
    for (const auto& svc : s.wsdlreader->services) {
        win().lists[1].append(svc.name);
        ++s.servicecount;
    }
    // The tables of parts and values are emptied before a service is picked, so that nothing of an
    // earlier description is left in them.
    soapinit();
    // Mode 0 is the automatic pick: it takes the service if exactly one was listed, else it leaves
    // the choice to the user.
    int16_t mode = 0;
    pickservice(mode);
}

void listports() {
    auto& s = state();
    s.portcount = 0;
    // Without a chosen service there is nothing to list and no message is shown. A flag that is
    // set while no service is held is a different case: it raises 91 and shows message 1201.
    if (!s.servicechosen) return;
    try {
        if (!s.chosenservice) unset();
        for (const auto& p : s.chosenservice->ports) {
            win().lists[2].append(p.name);
            ++s.portcount;
        }
    } catch (const rt::Error& e) {
        if (e.number() == errObjectUnset) core::showmsg(1, msg(1201), styleStop, info());
        return;
    }
    // As for the services, a single port is taken at once. The count must be complete by then,
    // since pickport decides on it.
    int16_t mode = 0;
    pickport(mode);
}

void listoperations() {
    auto& s = state();
    s.operationcount = 0;
    // Both the flag and the object are tested here, so an unfinished choice ends quietly with a
    // count of 0.
    if (!s.portchosen || !s.chosenport) return;
    for (const auto& o : s.chosenport->operations) {
        win().lists[3].append(o.name);
        ++s.operationcount;
    }
    int16_t mode = 0;
    pickoperation(mode);
}

// Mode 0 follows a listing, mode 1 takes the name standing in the text field, and any other mode
// takes the line selected in the list. pickport and pickoperation use the same modes.
void pickservice(int16_t& mode) {
    auto& s = state();
    pickguard(s.servicechosen, [&] {
        // The conditional yields a copy of the services, or an empty vector without a reader; the
        // reference keeps it alive to the end of the body. With the empty vector every name fails
        // with 91.
        const auto& all = s.wsdlreader ? s.wsdlreader->services : std::vector<WsdlService>{};
        auto take = [&](const QString& name) {
            const WsdlService* f = byname(all, name);
            // The check comes before the first assignment, so an unknown name leaves the service
            // held so far untouched; pickguard then clears only the flag.
            if (!f) unset();
            // The service is copied, so it stays valid when the reader is replaced by a new
            // connection.
            s.chosenservice = *f;
            s.servicechosen = -1;
            state().label13 = f->documentation;
        };
        if (mode == 0) {
            // Zero services and several are treated alike: the flag is cleared and blink points to
            // this level. With exactly one, its name is taken from the list and written to the
            // field.
            if (s.servicecount != 1) {
                blink(1);
                s.servicechosen = 0;
            } else {
                take(win().lists[1].at(0));
            }
            if (s.servicechosen) win().text1[3] = s.chosenservice->name;
        } else if (mode == 1) {
            take(win().text1[3].trimmed());
            win().lists[1].append(s.chosenservice->name);
        } else {
            int sel = win().listindex[1];
            // A selection of -1 or past the end raises 91 instead of reading outside the list.
            if (sel < 0 || sel >= static_cast<int>(win().lists[1].size())) unset();
            take(win().lists[1][sel].trimmed());
            win().text1[3] = s.chosenservice->name;
            blink(0);
        }
    });
}

void pickport(int16_t& mode) {
    auto& s = state();
    pickguard(s.portchosen, [&] {
        // A port can only be looked up within a chosen service. The reference below leads into
        // that service's copy, and take() copies the port out of it.
        if (!s.chosenservice) unset();
        const auto& all = s.chosenservice->ports;
        auto take = [&](const QString& name) {
            const WsdlPort* f = byname(all, name);
            if (!f) unset();
            s.chosenport = *f;
            s.portchosen = -1;
            // The port's own text, else where its requests go.
            state().label13 = f->documentation.isEmpty() ? f->address : f->documentation;
            // Requests go to the port's address, not to the description's
            // location: the address field shows where they go.
            if (!f->address.isEmpty()) win().text1[2] = f->address;
        };
        if (mode == 0) {
            // The same rule as for services: only a count of exactly 1 is taken without asking.
            if (s.portcount != 1) {
                blink(2);
                s.portchosen = 0;
            } else {
                take(win().lists[2].at(0));
            }
            if (s.portchosen) win().text1[4] = s.chosenport->name;
        } else if (mode == 1) {
            take(win().text1[4].trimmed());
            win().lists[2].append(s.chosenport->name);
        } else {
            int sel = win().listindex[2];
            if (sel < 0 || sel >= static_cast<int>(win().lists[2].size())) unset();
            take(win().lists[2][sel].trimmed());
            win().text1[4] = s.chosenport->name;
            blink(0);
        }
    });
}

void pickoperation(int16_t& mode) {
    auto& s = state();
    pickguard(s.operationchosen, [&] {
        if (!s.chosenport) unset();
        const auto& all = s.chosenport->operations;
        auto take = [&](const QString& name) {
            const WsdlOperation* f = byname(all, name);
            if (!f) unset();
            s.chosenoperation = *f;
            s.operationchosen = -1;
            state().label13 = f->documentation;
            // The action comes with the operation and is shown in field 9. soaprawcall hands
            // soapactiontext to the exchange, so a new operation must replace the former one's
            // action.
            s.soapactiontext = f->soapAction;
            win().text1[9] = s.soapactiontext;
        };
        if (mode == 0) {
            if (s.operationcount != 1) {
                blink(3);
                s.operationchosen = 0;
            } else {
                take(win().lists[3].at(0));
            }
            if (s.operationchosen) win().text1[5] = s.chosenoperation->name;
        } else if (mode == 1) {
            take(win().text1[5].trimmed());
            // Writes the name back without the blanks typed around it. Unlike the two other
            // levels, nothing is appended to the list here.
            win().text1[5] = s.chosenoperation->name;
        } else {
            int sel = win().listindex[3];
            if (sel < 0 || sel >= static_cast<int>(win().lists[3].size())) unset();
            take(win().lists[3][sel].trimmed());
            win().text1[5] = s.chosenoperation->name;
            blink(0);
        }
    });
}

// Lists the parts but makes no template, so a parameter text already in field 6 survives;
// paramentry would overwrite it. soapsteps follows because the new part count decides on the last
// command.
void operationparts() {
    try {
        if (!state().chosenoperation) unset();
        partlist();
        soapsteps();
    } catch (const rt::Error& e) {
        if (e.number() == errObjectUnset) core::showmsg(1, msg(1201), styleStop, info());
    }
}

void soapsteps() {
    auto& s = state();
    // Everything is switched off first, then on again one level at a time up to the first level
    // not reached. Connected with a service but no port gives commands 0 and 1 on, 2 to 4 off.
    for (bool& b : win().commandusr) b = false;
    if (!s.connected) return;
    win().commandusr[0] = true;
    if (!s.servicechosen) return;
    win().commandusr[1] = true;
    if (!s.portchosen) return;
    win().commandusr[2] = true;
    if (!s.operationchosen) return;
    win().commandusr[3] = true;
    if (s.partcount < 1) return;
    win().commandusr[4] = true;
}

void soapreplay() {
    if (!state().tablesready) soapinit();
    // The order matters: a port is looked up in the chosen service, an operation in the chosen
    // port, and the parts in the chosen operation. Fields without an edit are passed over.
    for (int idx = 3; idx <= 6; ++idx) {
        if (state().fieldedits[idx] < 1) continue;
        // Mode 1, because the names already stand in the text fields. It is set anew for each
        // field since the pick routines receive it by reference.
        int16_t mode = 1;
        if (idx == 3) pickservice(mode);
        if (idx == 4) pickport(mode);
        if (idx == 5) pickoperation(mode);
        if (idx == 6) operationparts();
    }
}

void stepsready() {
    auto& s = state();
    // True is held as -1 and false as 0. All four conditions must hold together; the connection
    // itself is not asked for here.
    s.readyflag = (s.partcount > 0 && s.operationchosen && s.portchosen && s.servicechosen) ? -1 : 0;
}

// ---- Parts and parameters ---------------------------------------------------------

void soapinit() {
    auto& s = state();
    // A part at position 0 goes to column 1. Other code must go through partbase to get from a
    // position to its column.
    s.partbase = 1;
    for (auto& c : s.partstab)
        for (auto& r : c) r.clear();
    for (auto& c : s.valuestab)
        for (auto& r : c) r.clear();
    for (auto& i : s.paramitems) i.clear();
    s.tablesready = -1;
}

void paramentry() {
    auto& s = state();
    // Count and values are reset before the check, so that a failure leaves no parts of an earlier
    // operation behind.
    s.partcount = 0;
    s.partvalues.clear();
    try {
        if (!s.chosenoperation) unset();
        partlist();
        int16_t mode = 0;
        paramtemplate(mode);
    } catch (const rt::Error& e) {
        if (e.number() == errObjectUnset) core::showmsg(1, msg(1201), styleStop, info());
    }
}

void partlist() {
    auto& s = state();
    if (!s.tablesready) soapinit();
    // Raises 91 to the caller; operationparts and paramentry both turn it into message 1201.
    if (!s.chosenoperation) unset();
    // Taken afresh for each operation: a former operation's result part and
    // name space no longer count.
    s.resultpart = -1;
    s.headerns.clear();
    QString nstext;
    int16_t k = 0;
    for (const auto& p : s.chosenoperation->parts) {
        // The column follows the part's position, not its order in the list. A part beyond column
        // 11 is not put in the table but still counts in partcount.
        int col = s.partbase + p.position;
        if (col >= 0 && col <= 11) {
            s.partstab[col][1] = p.name;
            s.partstab[col][2] = p.type;
            s.partstab[col][3] = p.ns;
        }
        if (p.name.contains(QLatin1String("result"), Qt::CaseInsensitive) ||
            p.name.contains(QLatin1String("return"), Qt::CaseInsensitive))
            s.resultpart = p.position;
        // This column follows the running count k. It is the same as col as long as the positions
        // run 0, 1, 2 in list order.
        int kc = s.partbase + k;
        QString ns = kc <= 11 ? s.partstab[kc][3] : QString();
        // The first name space that is not empty becomes the header's; later ones that differ from
        // it are only added to the text shown. The name spaces A, B, A give headerns A and the
        // text "A-B".
        if (s.headerns.isEmpty()) {
            s.headerns = ns;
            nstext = ns;
        } else if (ns != s.headerns) {
            nstext += QLatin1Char('-') + ns;
        }
        ++k;
    }
    s.partcount = k;
    // One empty value per part, so that partvalues and the operation's parts can be read with the
    // same index.
    s.partvalues.assign(s.chosenoperation->parts.size(), PartValue{});
    win().text1[10] = nstext;
}

void paramtemplate(int16_t& mode) {
    if (mode != 0) return;
    auto& s = state();
    QString tpl;
    int n = visitedcount();
    for (int i = 0; i < n; ++i) {
        int c = s.partbase + i;
        // Three parts a, b and c give "a; b; c" in field 6, to be completed with "=value". The
        // last visited part gets no separator.
        QString sep = i == n - 1 ? QString() : QStringLiteral("; ");
        if (!s.partstab[c][1].isEmpty()) {
            tpl += s.partstab[c][1] + sep;
            win().lists[4].append(s.partstab[c][1] + QStringLiteral(", ") + s.partstab[c][2]);
        }
    }
    win().text1[6] = tpl;
    core::showmsg(1, msg(1205), styleInfo, info());
}

void paramparse() {
    auto& s = state();
    if (!s.tablesready) soapinit();
    s.paramerror = false;
    const QString text = win().text1[6];
    // Shows the reason and sets paramerror. It does not leave the function, so each use is
    // followed by a return.
    auto refuse = [&](const QString& m, int16_t style) {
        core::showmsg(1, m, style, info());
        s.paramerror = true;
    };
    // Split at ";": the last item is trimmed, the others stay as typed.
    std::vector<QString> items;
    QString rest = text;
    for (;;) {
        // "a=1;b=2" gives the items "a=1" and "b=2". In "a=1; b=2; c=3" the second item keeps its
        // leading blank, since only the last one is trimmed.
        int p = rest.indexOf(QLatin1Char(';'));
        if (p >= 0) {
            items.push_back(rest.left(p));
            rest = rest.mid(p + 1);
            continue;
        }
        // One part needs no separator: its template holds none, so the text
        // typed over it is its one item.
        if (rest == text && visitedcount() != 1) {
            refuse(msg(1239) + QStringLiteral("';'"), styleExclaim);
            return;
        }
        items.push_back(rest.trimmed());
        break;
    }
    // The table holds 11 items from partbase on; a trailing empty item is no item.
    const int room = 12 - s.partbase;
    // With partbase 1 there is room for 11 items. Eleven items and a closing ";" give twelve, the
    // last one empty, which is dropped; twelve real items are refused.
    if (static_cast<int>(items.size()) == room + 1 && items.back().isEmpty()) items.pop_back();
    if (static_cast<int>(items.size()) > room) {
        refuse(french()
                   ? QStringLiteral("Trop de paramêtres : %1 au plus, %2 donnés").arg(room).arg(items.size())
                   : QStringLiteral("Too many parameters: %1 at most, %2 given").arg(room).arg(items.size()),
               styleStop);
        return;
    }
    // All items are cleared first, so that a shorter text leaves nothing of a longer one behind
    // it.
    for (int i = 0; i < 12; ++i) s.paramitems[i].clear();
    for (size_t i = 0; i < items.size(); ++i) s.paramitems[s.partbase + i] = items[i];

    int n = visitedcount();
    for (int i = 0; i < n; ++i) {
        int c = s.partbase + i;
        const QString item = s.paramitems[c];
        // Only the first "=" separates: "x=a=b" gives the name x and the value "a=b".
        int p = item.indexOf(QLatin1Char('='));
        if (p >= 0) {
            s.valuestab[c][1] = item.left(p);
            QString value = item.mid(p + 1);
            // Only a numeric value is rewritten with the decimal separator.
            QString checked = value;
            if (core::isnumber(checked)) {
                value = checked;
            } else {
                // Catches a value that looks like a number written with the wrong separator: all
                // characters but one at most are digits, and there is a point or a comma. If
                // "12,5" is not accepted as a number, it has 3 digits in 4 characters, so the user
                // is asked. No stops the parsing; any other answer keeps the text as typed.
                int digits = 0;
                for (QChar ch : value)
                    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ++digits;
                bool sep = value.contains(QLatin1Char('.')) || value.contains(QLatin1Char(','));
                if (digits >= value.size() - 1 && sep &&
                    core::showmsg(1, msg(1232), styleYesNo + styleInfo, info()) == rt::btnNo) {
                    s.paramerror = true;
                    return;
                }
            }
            s.valuestab[c][2] = value;
        } else if (item.isEmpty()) {
            continue;
        } else if (i != 0) {
            // Only the first item may come without "=", and then only if its name contains
            // "return" or "result". Every other item needs a value.
            refuse(msg(1206), styleStop);
            return;
        } else if (!item.contains(QLatin1String("return"), Qt::CaseInsensitive) &&
                   !item.contains(QLatin1String("result"), Qt::CaseInsensitive)) {
            refuse(msg(1231), styleStop);
            return;
        } else {
            // A bare result name gets "0" as its value. paramassign does not send the column noted
            // as the result part.
            s.valuestab[c][1] = item;
            s.valuestab[c][2] = QStringLiteral("0");
        }
    }
}

namespace {

// The typed value of a part, or nothing for a numeric value of another type.
// Raises the overflow error 6 for a value beyond its type.
PartValue typedvalue(const QString& type, QString value) {
    // A string part keeps its text unchanged, so "007" keeps its zeros. Text that is no number is
    // passed on as text whatever the part's type.
    if (type == QLatin1String("string") || !core::isnumber(value)) return QVariant(value);
    double d = rt::CDbl(value);
    // "int" and "long" both go through CLng, so 2147483648 raises the overflow. "integer" is the
    // 16-bit type: 40000 is already beyond it.
    if (type == QLatin1String("int") || type == QLatin1String("long")) return QVariant(rt::CLng(d));
    if (type == QLatin1String("integer")) return QVariant::fromValue<short>(rt::CInt(d));
    if (type == QLatin1String("float") || type == QLatin1String("double")) return QVariant(d);
    if (type == QLatin1String("single")) {
        // A finite value beyond the float range, such as 1e39, raises the overflow. An infinite
        // value is let through, as float can hold it.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            throw rt::Error(rt::errOverflow);
        return QVariant(static_cast<float>(d));
    }
    return std::nullopt;
}

} // namespace

void paramassign() {
    auto& s = state();
    paramparse();
    if (s.paramerror) return;
    if (!s.chosenoperation) return;
    const auto& parts = s.chosenoperation->parts;
    // Reached only when the parsing succeeded. Values of the former call are dropped here, and a
    // part without a matching column keeps no value.
    s.partvalues.assign(parts.size(), PartValue{});
    int n = visitedcount();
    for (size_t k = 0; k < parts.size(); ++k) {
        for (int i = 0; i < n; ++i) {
            int c = s.partbase + i;
            int offset = c - s.partbase;
            // The part's name is compared with the name in the parts table, not with the name the
            // user typed. Values therefore go by place: the second item belongs to the second
            // column. The result part is skipped.
            if (parts[k].name != s.partstab[c][1] || offset == s.resultpart) continue;
            try {
                s.partvalues[k] = typedvalue(s.partstab[c][2], s.valuestab[c][2]);
            } catch (const rt::Error&) {
                // Refused here rather than sent as a wrong number.
                core::showmsg(1,
                              tr2("La valeur %1 du paramêtre %2 dépasse son type %3",
                                  "The value %1 of the parameter %2 is beyond its type %3")
                                  .arg(s.valuestab[c][2], parts[k].name, s.partstab[c][2]),
                              styleStop, info());
                // Callers must look at paramerror before sending: parts after this one have no
                // value yet.
                s.paramerror = true;
                return;
            }
            // The first column with the part's name wins.
            break;
        }
    }
}

// ---- Exchange ---------------------------------------------------------------------

void soaprunstart() {
    // soaprawcall raises a count of 0 to 1, so the first answer goes to row 1. Row 0 is there from
    // the start.
    state().querycount = 0;
    maintenance::addstate().soapanswers = std::vector<std::array<QString, 22>>(1);
}

void soaprawcall() {
    auto& s = state();
    if (s.querycount == 0) s.querycount = 1;
    // The row number is querycount itself, so the table needs one row more than that: the first
    // query needs two.
    if (static_cast<int>(maintenance::addstate().soapanswers.size()) < s.querycount + 1)
        maintenance::addstate().soapanswers.resize(s.querycount + 1);

    // The service URL field is the endpoint once the user has typed one.
    // Connect leaves the description's own location there, and a request
    // posted to that file reaches no service: the chosen port's address
    // stands in for it then, as for an empty field.
    QString endpoint = s.endpointurl.trimmed();
    const bool typed = !endpoint.isEmpty() && endpoint != s.wsdlurl.trimmed() &&
                       !(s.wsdlreader && endpoint == s.wsdlreader->location.trimmed());
    if (!typed && s.portchosen && s.chosenport && !s.chosenport->address.isEmpty())
        endpoint = s.chosenport->address;
    QString headertext;
    // The header depends on the user name alone; a password without a name is not sent.
    bool sendheader = !s.soapuser.isEmpty();

    // Decides what follows an error in one of the steps. A connection or server failure is only
    // told and ends the run. For other errors Yes returns true; No sets the abort flag and returns
    // false.
    auto question = [&](const rt::Error& e) {
        core::seterrwhere();
        if (e.number() == soapConnectFailed || e.number() == soapServerFailed) {
            core::showmsg(1, unreachablemessage(e), styleStop, info());
            return false;
        }
        // The program's own causes in the user's language, behind the error's
        // number; the location only when there is one.
        QString cause = soapfailuretext(e, french());
        // Negative error numbers are put before the cause in hexadecimal form.
        if (!cause.isEmpty() && e.number() < 0) cause = hexcode(e.number()) + QLatin1Char(' ') + cause;
        const QString text = (cause.isEmpty() ? e.description() : cause) + core::state().errwhere +
                             QStringLiteral(". ") + msg(698);
        if (core::showmsg(1, text, styleYesNo + styleStop, msg(98)) == rt::btnYes) return true;
        core::state().abortflag = QStringLiteral("O");
        return false;
    };
    bool finished = rt::runSteps(
        {[&] {
             int n = visitedcount();
             for (int i = 0; i < n; ++i) {
                 const QString& ns = s.partstab[s.partbase + i][3];
                 // The first name space fills an empty headerns; after that, each visited column
                 // with a different one shows message 1209. The exchange goes on in either case.
                 if (s.headerns.isEmpty())
                     s.headerns = ns;
                 else if (ns != s.headerns)
                     core::showmsg(1, msg(1209), styleInfo, info());
             }
         },
         [&] {
             // The name space, user name and password are escaped, because a "<" or "&" in them
             // would otherwise break the envelope.
             headertext = QStringLiteral("<Header xmlns='") + xmlescape(s.headerns) + QStringLiteral("'> ") +
                          QStringLiteral("<Username>") + xmlescape(s.soapuser) +
                          QStringLiteral("</Username>") + QStringLiteral("<Password>") +
                          xmlescape(s.soappassword) + QStringLiteral("</Password>") +
                          QStringLiteral("<Varivu></Varivu></Header>");
             // Credentials travel in clear over plain http: only to this
             // machine unless the user agrees.
             QUrl url(endpoint);
             if (sendheader && url.scheme() != QLatin1String("https") && !loopbackhost(url)) {
                 QString q = tr2("L'identifiant et le mot de passe vont être envoyés en clair "
                                 "à %1 (http). Les envoyer ?",
                                 "The user name and password will be sent in clear to %1 "
                                 "(http). Send them ?");
                 // Any answer but Yes drops only the header; the request itself is still sent,
                 // without credentials.
                 sendheader = core::showmsg(1, q.arg(url.host()), styleYesNo + styleQuestion,
                                            QStringLiteral("Web service")) == rt::btnYes;
             }
         },
         [&] {
             // A failed query leaves no earlier answer to be read again.
             s.lastanswer = SoapAnswer();
             // Null when no operation is chosen. The pointer leads into the state's own copy,
             // which must stay unchanged until the envelope is built.
             const WsdlOperation* op = s.operationchosen && s.chosenoperation ? &*s.chosenoperation : nullptr;
             s.lastrequest = buildenvelope(sendheader ? headertext : QString(), op, s.partvalues);
             // Read as it comes: a long answer is never held whole besides its texts.
             s.lastanswer = soapcall(endpoint, s.soapactiontext, s.lastrequest);
             // The windows are drawn again before a long answer is listed.
             QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
         },
         [&] {
             int16_t q = static_cast<int16_t>(s.querycount);
             soapresult(q);
         }},
        question);
    // The count has not been raised yet, so a query that was broken off leaves its row to the next
    // attempt.
    if (!finished) return;

    // Asks about the next query: after the first one the number shown is 2.
    QString q = msg(1229) + QChar(177) + QString::number(s.querycount + 1) + QChar(178) + msg(1230);
    int16_t reply = core::showmsg(1, q, styleYesNo + styleQuestion, QStringLiteral("Web service"));
    // Raised whatever the answer is. After Yes the window stays as it is for another query;
    // otherwise the code below closes the query command and opens frame6.
    ++s.querycount;
    if (reply == rt::btnYes) return;
    win().commandusr[4] = false;
    win().frame6 = true;
    const QString& word = core::state().procname;
    // The word in procname settles check2: "filexist" gives 0 and "filenew" gives 1, both locked
    // and with command7 on. Any other word gives 2, which the user can change, with command7 off.
    if (word == QLatin1String("filexist")) {
        win().check2 = 0;
        win().check2enabled = false;
        win().command7 = true;
    } else if (word == QLatin1String("filenew")) {
        win().check2 = 1;
        win().check2enabled = false;
        win().command7 = true;
    } else {
        win().check2 = 2;
        win().check2enabled = true;
        win().command7 = false;
    }
}

// ---- Answer -----------------------------------------------------------------------

int16_t findinlist(const QString& text, const std::vector<QString>& list, int16_t& mode, int16_t& start) {
    // Returns the place, counted from 1, of the first list entry found in the text, or 0 for none.
    // "LastValue" searched for "value" without regard to case gives 5. Entries before start are
    // left out, and the order of the list decides, not the place in the text.
    auto cs = mode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = std::max<int>(0, start); i < static_cast<int>(list.size()); ++i) {
        int p = text.indexOf(list[i], 0, cs);
        if (p >= 0) return static_cast<int16_t>(p + 1);
    }
    return 0;
}

QString emptytext(const QString& text) {
    // A text made only of null characters counts as empty, like one of length 0.
    for (QChar c : text)
        if (c.unicode() != 0) return QStringLiteral("unempty");
    return QStringLiteral("empty");
}

void resulttag() {
    QString t = win().text1[7].trimmed();
    state().resulttagtext = emptytext(t) == QLatin1String("empty") ? QString() : t;
}

namespace {

// What a control shows of a text: all of it, or its beginning and "…" when
// it is longer than a person reads there.
QString shownpart(QStringView text, qsizetype most) {
    // The limit counts UTF-16 units, and the ellipsis comes on top: a cut text is one character
    // longer than the limit.
    if (text.size() <= most) return text.toString();
    return text.left(most).toString() + QChar(0x2026);
}
constexpr qsizetype captionchars = 1000; // the value label
constexpr qsizetype boxlinechars = 4096; // a line of the result text box
constexpr qsizetype boxchars = 1 << 16;  // the result text box
// The line of a child: its name, " = " and its text, made where the text
// lies (the reader left room before it).
QString takeline(SoapChild& k) {
    // The text is moved out of the child, so anything that needs k.text must read it before this
    // call. The name stays in place.
    QString line = std::move(k.text);
    line.prepend(k.name + QStringLiteral(" = "));
    return line;
}

// What the result text box shows of the clipboard's text.
QString resultboxtext(const QStringList& lines, qsizetype skip) {
    QString out;
    // Stops once the limit is reached, so a long answer is not copied whole. The last line added
    // may pass the limit, hence the cut after the loop.
    for (qsizetype i = 0; i < lines.size() && out.size() < boxchars; ++i) {
        if (i) out += QStringLiteral("\r\n");
        QStringView line = QStringView(lines[i]);
        // skip takes the name and " = " off the first line only; it is bounded by the length of
        // that line.
        if (i == 0) line = line.mid(std::min(skip, line.size()));
        out += shownpart(line, boxlinechars);
    }
    if (out.size() > boxchars) out = shownpart(out, boxchars);
    return out;
}

} // namespace

void soapresult(int16_t& query) {
    auto& s = state();
    // The list and the label are emptied before anything can fail, so after a fault they do not
    // show an earlier answer.
    win().lists[5].clear();
    win().label21.clear();
    std::vector<QString> tags = {s.resulttagtext, QStringLiteral("value"), QStringLiteral("valeur"),
                                 QStringLiteral("last"), QStringLiteral("dernier")};
    // Without a tag of the user's, entry 0 is left out: an empty text is found in every name and
    // would mark each child as the value.
    int16_t start = s.resulttagtext.isEmpty() ? 1 : 0;
    try {
        SoapAnswer& a = s.lastanswer;
        if (a.fault) {
            // The system's own box, not the program's central one.
            rt::MessageRequest r;
            r.lang = core::state().lang.isEmpty() ? 70 : core::state().lang.at(0).unicode();
            r.text = a.faultstring;
            r.title = core::productName;
            r.style = core::decodestyle(styleExclaim);
            rt::messageSeam().ask(r);
            return;
        }
        // An answer without a result takes the path of error 91 and ends with message 1201.
        if (!a.hasresult) unset();
        if (query >= static_cast<int>(maintenance::addstate().soapanswers.size()))
            maintenance::addstate().soapanswers.resize(query + 1);
        // The reference is taken after the table has its final size, since resizing could move the
        // rows.
        auto& row = maintenance::addstate().soapanswers[query];
        auto& kids = a.children;
        // The lines are made once, from the answer's texts, and shared by
        // the list, the answers table and the clipboard.
        QStringList lines;
        qsizetype skip = 0; // one child: the clipboard holds its text alone
        bool valuefound = false, errorseen = false, messageseen = false;
        QString errtext, msgtext;
        if (kids.empty()) {
            win().label21back = colourOrange;
        } else if (kids.size() == 1) {
            win().label21back = colourGreen;
            win().label21 = shownpart(a.resulttext, captionchars);
            a.resulttext.clear(); // the text is the line's from here on
            // The 3 is the length of " = ". For a child "AddResult" with the text 3, the line is
            // "AddResult = 3" and skip is 12, so the clipboard gets "3" alone.
            skip = kids[0].name.size() + 3;
            lines << takeline(kids[0]);
            row[0] = lines[0];
        } else {
            int16_t ci = 1;
            lines.reserve(qsizetype(kids.size()));
            // Matchers made once: an answer can hold many long texts.
            static const QStringMatcher error(u"error", Qt::CaseInsensitive);
            static const QStringMatcher success(u"success", Qt::CaseInsensitive);
            for (auto& k : kids) {
                // The name is searched for the tags and the text for "error" and "success". All of
                // it is done before takeline, which empties the child's text.
                int16_t tag = findinlist(k.name, tags, ci, start);
                bool err = error.indexIn(k.text) >= 0;
                bool mess = k.name.contains(QLatin1String("message"), Qt::CaseInsensitive);
                bool ok = success.indexIn(k.text) >= 0;
                if (ok) win().label21back = colourGreen;
                // Comes after the test for success, so a text with both words ends up orange.
                if (err) {
                    win().label21back = colourOrange;
                    errorseen = true;
                    errtext = shownpart(k.text, captionchars);
                }
                if (mess) {
                    messageseen = true;
                    msgtext = shownpart(k.text, captionchars);
                }
                lines << takeline(k);
                // A tagged child is shown as the value only while no error has been seen. With
                // several tagged children the last one stays in the label.
                if (tag > 0 && !errorseen) {
                    win().label21 = shownpart(lines.back(), captionchars);
                    valuefound = true;
                    win().label21back = colourGreen;
                }
            }
            // The answers table takes the first 21 lines at most, which fits its row of 22 cells;
            // the list and the clipboard get all of them.
            for (qsizetype i = 0; i < lines.size() && i <= 20; ++i) row[size_t(i)] = lines[i];
        }
        win().lists[5] = lines;
        if (lines.isEmpty())
            output::clipsettext(QString());
        else
            output::clipsetlines(lines, skip);
        win().text3 = resultboxtext(lines, skip);
        core::showmsg(1, msg(1250), styleInfo, info());
        // Two or more children without a tagged one and without an error leave no value to show,
        // so the label gets message 1216.
        if (kids.size() >= 2 && !valuefound && !errorseen) win().label21 = msg(1216);
        // An error has the last word in the label, over a value found before it. The text of a
        // "message" child is added behind " : " if there was one.
        if (errorseen) win().label21 = messageseen ? errtext + QStringLiteral(" : ") + msgtext : errtext;
    } catch (const rt::Error& e) {
        if (e.number() == rt::errSubscript) {
            QString q = msg(1501) + QStringLiteral(" ") + QString::number(e.number()) + QStringLiteral(".") +
                        msg(101);
            core::showmsg(1, q, styleYesNo + styleStop, info());
        } else if (e.number() == errObjectUnset || e.number() == soapConnectFailed) {
            core::showmsg(1, e.number() == errObjectUnset ? msg(1201) : unreachablemessage(e), styleStop,
                          info());
        }
    }
}

} // namespace webservice
