/*
 * Runs two web service commands, a stock quotation and a currency cross rate, as one sequence of
 * numbered steps. MarketRun::run repeats perform(), which does one step and names the next, and
 * passes an rt::Error to failed(), which repeats a step, moves on or ends. Both commands share the
 * identification, request, listing and saving steps, and rates_ picks the prompts, addresses and
 * record kinds. The client, header handler, answer and currency tables live in state().market, so
 * the list routines at the end work on the same data. The currency list is fetched once, kept in a
 * file, and read from there in later runs.
 */
#include "zelmcurvano/webservice/market.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/errtexts.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/AJOUTZ.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/webservice/progsoap.h"
#include "zelmcurvano/webservice/soapcalls.h"
#include "zelmcurvano/webservice/state.h"
#include "zelmcurvano/webservice/uidfile.h"

namespace webservice {

namespace {

using core::french;
using core::msg;
// Errors for which the run carries on: failed() answers them with the step after the one that
// broke, so an unreadable parameter file only means that the values are asked for.
bool fileerror(int n) {
    for (int f : {53, 57, 61, 67, 68, 70, 71, 75, 76})
        if (n == f) return true;
    return false;
}

// Errors the commands raise for empty required inputs.
enum : int { quoteUser = 50755, quotePassword, quoteSymbol, rateUser = 51755, ratePassword, rateCodes };

// The answer check: the text before "error" in item 0, or nothing.
std::optional<QString> errorcause(const std::vector<SoapChild>& nodes) {
    if (nodes.empty()) throw rt::Error(91, QStringLiteral("the answer holds no result"));
    // A result and a refusal arrive in the same place, so the word is looked for in any case:
    // "Unknown symbol Error" gives "Unknown symbol ". A text that starts with the word gives an
    // empty cause, which still counts as a failure; only nullopt means a good answer.
    const int p = nodes[0].text.indexOf(QLatin1String("error"), 0, Qt::CaseInsensitive);
    if (p < 0) return std::nullopt;
    return nodes[0].text.left(p);
}

// One run of either command; the steps are numbered as the command's own
// sequence, and the shared handler picks the step that follows a failure.
class MarketRun {
  public:
    explicit MarketRun(bool rates) : rates_(rates) {}
    void run();

  private:
    // The order is part of the logic: after some errors failed() goes to Step(s + 1). A step
    // inserted or moved here changes where such a run continues.
    enum Step {
        Start,
        Intro,
        LoadForm,
        Reuse,
        User,
        Password,
        Attach,
        CurrencyList,
        Prompt,   // the symbol, or the codes with the stored pair
        Template, // the codes with the template
        SplitCheck,
        CodeCheck,
        Init,
        Request,
        AnswerCheck,
        Listing,
        More,
        MorePrompt,
        Save,
        Add,
        End
    };
    Step perform(Step s);
    Step failed(Step s, const rt::Error& e);
    QString askfield(int16_t prompt, const QString& dflt, int err, bool refuseempty, bool* closed);

    bool rates_;
    // Values read from the parameter file. They serve as defaults and are compared in Save, to
    // write the file only when something differs.
    QString storeduser, storedkind, storedsymbol, storedfrom, storedto;
    QString symbol, listing;
    bool listflag = false;
    int16_t split = 0;
    // Index of the current answer in soapanswers, starting at 1.
    int32_t k = 1;
    const QString tmpl = QStringLiteral("from     to     ");
};

void MarketRun::run() {
    Step s = Start;
    while (s != End) {
        try {
            // When perform throws, s still holds the step that failed, which is what failed()
            // needs to repeat it or pass to the next.
            s = perform(s);
        } catch (const rt::Error& e) { s = failed(s, e); }
    }
}

// Asks for one value. A closed dialog is reported through closed and comes before the test for an
// empty answer, so giving up is not treated as a missing input. When an empty answer is refused,
// err is thrown and failed() decides whether to ask again.
QString MarketRun::askfield(int16_t prompt, const QString& dflt, int err, bool refuseempty, bool* closed) {
    // The password is masked as it is typed.
    const QString a = prompt == 1211 ? messages::inputsecret(msg(prompt), msg(1212))
                                     : messages::inputdlg(msg(prompt), msg(1212), dflt, 0, 0);
    *closed = core::isswitch(3);
    if (*closed) return {};
    if (refuseempty && a.isEmpty()) throw rt::Error(err);
    return a;
}

// Does the work of one step and returns the next. Nothing local survives between steps: what a
// later step needs is in the members or in the shared market data.
MarketRun::Step MarketRun::perform(Step s) {
    State& w = state();
    MarketData& m = w.market;
    core::State& c = core::state();
    auto& ms = messages::state();
    const QString crlf = core::crlf;
    bool closed = false;
    switch (s) {
    case Start:
        // Two places, because the first answer goes to index 1; answers of an earlier run are
        // dropped.
        maintenance::addstate().soapanswers.assign(2, {});
        k = 1;
        c.modid = QStringLiteral("soaphard");
        c.procname = rates_ ? QStringLiteral("callcurrencies") : QStringLiteral("callrealtime");
        graphwin::state().graphresize = QStringLiteral("o");
        output::drz_autoredraw(11, 0, -1);
        output::drz_scalemode(11, 0, 1);
        output::drawelem().curtarget(0);
        output::drawelem().ivisible(false, 0);
        return Intro;
    case Intro: {
        messages::resetf3();
        const QString dom = providerdomain();
        QStringList lines;
        if (french() && !rates_)
            lines = {
                QStringLiteral("Ce module permet d'accéder au service web xrealtime de cotation de valeurs."),
                QStringLiteral("Ce service nécessite d'être enregistré auprès du fournisseur ") + dom,
                QStringLiteral(
                    "Vous devrez fournir vos paramêtres d'identification et le symbole de l'action.")};
        else if (french())
            lines = {QStringLiteral(
                         "Ce module permet d'accéder au service web xignite de conversion entre devises."),
                     QStringLiteral("Ce service nécessite d'être enregistré auprès du fournisseur ") + dom,
                     QStringLiteral(
                         "Vous devrez fournir vos paramêtres d'identification identifiant, mot de passe,"),
                     QStringLiteral("et les symboles des devises : ex USD, EUR")};
        else if (!rates_)
            lines = {
                QStringLiteral("This module gives access to the stocks quotation web service xrealtime."),
                QStringLiteral("You have to subscribe to the supplier ") + dom +
                    QStringLiteral(" to use this service"),
                QStringLiteral("Input parameters are : user, password, stock symbol.")};
        else
            lines = {QStringLiteral("You have to subscribe to the supplier ") + dom +
                         QStringLiteral(" to use this service"),
                     QStringLiteral("Input parameters are : user, password,"),
                     QStringLiteral("and the currencies symbols : eg. USD, EUR")};
        for (int i = 0; i < lines.size(); ++i)
            ms.msgtext = messages::addmsg(1, (i ? crlf : QString()) + lines[i]);
        ms.f3showcancel = QStringLiteral("N");
        ms.needanswer = QStringLiteral("n");
        messages::f3turn();
        ms.f3showcancel.clear();
        // Tested right after the window's turn: when the switch is set, the command is closed
        // through finmodule before anything is asked or sent.
        if (core::isswitch(1)) {
            core::finmodule();
            return End;
        }
        return LoadForm;
    }
    case LoadForm: output::drz_load(120, 0); return Reuse;
    case Reuse: {
        messages::resetf3();
        ms.msgtext = messages::addmsg(1, core::getmsg(1200, 1));
        ms.needanswer = QStringLiteral("o");
        messages::f3turn();
        if (core::isswitch(1)) {
            core::finmodule();
            return End;
        }
        if (ms.answer == QLatin1String("annul")) {
            c.abortflag = QStringLiteral("O");
            return End;
        }
        if (messages::yesno(ms.answer, QString()) == QLatin1String("O")) {
            int16_t kind = rates_ ? 3 : 2;
            // The two commands keep their parameters in records of different kinds and formats: 3
            // with f122 for rates, 2 with f121 for quotes.
            int16_t n = openparfile(kind);
            // Giving up the chooser leaves nothing open: the read fails.
            if (n <= 0) throw rt::Error(rt::errBadFileNameOrNumber);
            readrecbykind(n, 1, rates_ ? QStringLiteral("f122") : QStringLiteral("f121"), int16_t(uidRecLen),
                          c.uidpath);
            core::closefile(n);
            const QByteArray& rec = rates_ ? m.uidrate : m.uidquote;
            storeduser = uidget(rec, uid::user);
            // A password found in the file is never used: it is asked at every run.
            storedkind = uidget(rec, uid::kind);
            // The symbol or the pair is taken over only when the record's kind fits the command.
            // Otherwise the user name alone is kept, and the rest is asked for.
            if (!rates_ && storedkind == QLatin1String("SY")) storedsymbol = uidget(rec, uid::symbol);
            if (rates_ && storedkind == QLatin1String("DV")) {
                storedfrom = uidget(rec, uid::fromcode);
                storedto = uidget(rec, uid::tocode);
            }
        }
        return User;
    }
    case User:
        // A new handler each time this step runs, so a second identification does not mix with the
        // first. Attach must follow before a call, or the client would keep the old handler.
        m.hdrhandler = std::make_shared<clientheaderhandler>();
        if (storeduser.isEmpty()) {
            m.useduser = askfield(1210, QString(), rates_ ? rateUser : quoteUser, true, &closed);
            if (closed) return End;
        } else {
            m.useduser = storeduser;
        }
        m.hdrhandler->Username(m.useduser);
        return Password;
    case Password: {
        // A step apart from User, so that an empty password is asked for again without the user
        // name.
        const QString p = askfield(1211, QString(), rates_ ? ratePassword : quotePassword, true, &closed);
        if (closed) return End;
        m.hdrhandler->Password(p);
        return Attach;
    }
    case Attach:
        // Nothing goes out when the provider's address is not https.
        requirehttps(rates_ ? currencywsdl() : quotewsdl());
        // The client stays in the shared state and is made only once; each run gives it its own
        // header handler.
        if (!m.soapclient) m.soapclient = std::make_shared<SoapClient>();
        m.soapclient->setheaderhandler(m.hdrhandler);
        return rates_ ? CurrencyList : Prompt;
    case CurrencyList: {
        const QString path = currencylistpath();
        bool again = false;
        // The file written by an earlier listcurrencies saves a request. Only the call can set
        // again, so a list read from the file never leads back to the identification.
        const QString text = core::fileexists(path) ? core::readwholefile(path) : listcurrencies(&again);
        // Refused (a wrong password, most often): the identification again.
        if (again) return User;
        // The codes can be checked only against a list that was read completely. Without one the
        // run goes on, and CodeCheck lets the codes through.
        listflag = !text.isEmpty() && parsecurlist(text) == 1;
        if (core::isswitch(1)) return End;
        return Prompt;
    }
    case Prompt:
        if (rates_) {
            // Both codes are needed for a default such as "from USD to EUR"; with either missing,
            // the empty template is shown instead.
            if (storedfrom.isEmpty() || storedto.isEmpty()) return Template;
            // No error number is needed here: an empty answer cannot be split, and SplitCheck
            // deals with it.
            const QString a =
                askfield(1313, QStringLiteral("from ") + storedfrom + QStringLiteral(" to ") + storedto, 0,
                         false, &closed);
            if (closed) return End;
            split = fromto(a, m.fromcode, m.tocode);
            return SplitCheck;
        }
        symbol = askfield(1213, storedsymbol, quoteSymbol, storedsymbol.isEmpty(), &closed);
        if (closed) return End;
        // MorePrompt overwrites symbol, so the first one is kept apart for the comparison in Save.
        m.firstsymbol = symbol;
        return Init;
    case Template: {
        const QString a = askfield(1313, tmpl, rateCodes, true, &closed);
        if (closed) return End;
        // A template sent back unchanged does split, into two empty codes. SplitCheck stops them
        // when there is no list, and CodeCheck when there is one.
        split = fromto(a, m.fromcode, m.tocode);
        return SplitCheck;
    }
    case SplitCheck:
        // An empty code is never sent: without the list it asks again here.
        if (split == 0 || (!listflag && (m.fromcode.isEmpty() || m.tocode.isEmpty()))) {
            // Retry leads to the template and not to the stored pair; another answer sets the
            // abort flag and ends.
            if (core::showmsg(1, msg(1314), 37, msg(97)) == rt::btnRetry) return Template;
            c.abortflag = QStringLiteral("O");
            return End;
        }
        return CodeCheck;
    case CodeCheck:
        if (listflag) {
            if (const int16_t n = codecheck(m.fromcode, m.tocode)) {
                // The number is also the message: 1318 for a code that has been replaced, 1319 for
                // one not in the list.
                if (core::showmsg(1, msg(n), 65, msg(98)) == rt::btnOK) return Template;
                c.abortflag = QStringLiteral("O");
                return End;
            }
        }
        return Init;
    case Init:
        // Cleared here and not in Request: further requests come back to Request directly, so
        // their answers are added to the same listing and the client is not set up again.
        listing.clear();
        m.soapclient->mssoapinit(rates_ ? currencywsdl() : quotewsdl());
        return Request;
    case Request:
        // Emptied before the call, so that a call that throws does not leave the previous answer
        // in the shared state.
        m.answernodes.clear();
        if (rates_)
            m.answernodes =
                m.soapclient->call(QStringLiteral("GetRealTimeCrossRate"), {m.fromcode, m.tocode});
        else
            m.answernodes = m.soapclient->call(QStringLiteral("GetRealQuote"),
                                               {QStringLiteral("INET"), symbol, QVariant(false)});
        return AnswerCheck;
    case AnswerCheck:
        if (auto cause = errorcause(m.answernodes)) {
            // Yes asks for the symbol or the pair again; k has not moved, so the new answer takes
            // the place of the refused one.
            if (core::showmsg(1, msg(1243) + crlf + msg(1244) + *cause, 36, msg(98)) == rt::btnYes)
                return Prompt;
            c.abortflag = QStringLiteral("O");
            return End;
        }
        return Listing;
    case Listing:
        // Items missing from a short answer stay empty, without a word.
        for (size_t i = 0; i <= 20 && i < m.answernodes.size(); ++i) {
            const QString item = m.answernodes[i].name + QStringLiteral(" = ") + m.answernodes[i].text;
            // The message window keeps a line feed only after nine characters
            // or more: a shorter item is filled with blanks to keep its line.
            listing += crlf + item.leftJustified(9, QLatin1Char(' '));
            // Stored without the filling blanks, which serve only the message window: "Id = 7" is
            // kept at 6 characters and shown with 3 more.
            maintenance::addstate().soapanswers[size_t(k)][i] = item;
        }
        return More;
    case More:
        if (core::showmsg(1, listing + crlf + msg(1217), 36, QStringLiteral("information")) != rt::btnYes)
            return Save;
        ++k;
        // Room for index k is made before the next answer is asked for, and earlier answers stay
        // in place: a second answer has index 2 and needs a size of 3.
        maintenance::addstate().soapanswers.resize(size_t(k) + 1);
        return MorePrompt;
    case MorePrompt:
        if (rates_) {
            const QString a = askfield(1313, tmpl, rateCodes, true, &closed);
            if (closed) return End;
            // Split into copies, so the pair last used remains in the shared state, and available
            // to Save, until the new one is accepted.
            QString from = m.fromcode, to = m.tocode;
            // An answer that cannot be split is asked again, and an empty code is never sent.
            if (fromto(a, from, to) == 0 || from.isEmpty() || to.isEmpty()) {
                if (core::showmsg(1, msg(1314), 37, msg(97)) == rt::btnRetry) return MorePrompt;
                c.abortflag = QStringLiteral("O");
                return End;
            }
            m.fromcode = from;
            m.tocode = to;
        } else {
            symbol = askfield(1213, storedsymbol, quoteSymbol, true, &closed);
            if (closed) return End;
        }
        return Request;
    // Writes the parameters only when they differ from those read at the start. For rates the pair
    // last accepted is compared, for quotes the first symbol. With nothing read the stored values
    // are empty, so a finished run saves.
    case Save:
        if (rates_) {
            if (m.useduser != storeduser || m.fromcode != storedfrom || m.tocode != storedto) uidsave(3);
        } else if (m.useduser != storeduser || m.firstsymbol != storedsymbol) {
            uidsave(1);
        }
        return Add;
    case Add:
        if (core::showmsg(1, msg(1246), 36, msg(1247)) == rt::btnYes) {
            maintenance::progajout(QStringLiteral("crtime"));
            // A date format answer left after progajout calls for a second save, under its own
            // number: 4 for rates, 2 for quotes.
            if (!maintenance::addstate().dateformatanswer.isEmpty()) uidsave(rates_ ? 4 : 2);
        }
        return End;
    case End: break;
    }
    return End;
}

// Chooses what follows an error in step s: the same step, the next one, or the end. The tests run
// from the particular to the general, and an error that none of them knows gets the general
// message and ends the run.
MarketRun::Step MarketRun::failed(Step s, const rt::Error& e) {
    const int n = marketcode(e);
    const QString hex = hexcode(n);
    if (fileerror(n)) return Step(s + 1);
    switch (n) {
    case 91: core::showmsg(0, msg(1201), 16, QStringLiteral("information")); return End;
    // Ends without a message.
    case 340: return End;
    case 5409: core::showmsg(0, e.description(), 16, msg(98)); return End;
    case quoteUser:
    case quotePassword:
    case rateUser:
    // Yes repeats the step that threw, so only the missing value is asked for again.
    case ratePassword: return core::showmsg(1, msg(9), 36, msg(98)) == rt::btnYes ? s : End;
    case quoteSymbol:
    case rateCodes:
        // An empty symbol or pair: Yes asks it again, No ends.
        if (core::showmsg(1, msg(1317), 36, msg(98)) != rt::btnYes) return End;
        // An empty pair goes back to Prompt, which offers the stored codes if there are any.
        // During further requests it stays in MorePrompt, since Prompt would lead through Init and
        // clear the listing.
        return n == rateCodes && s != MorePrompt ? Prompt : s;
    default: break;
    }
    if (hex == QLatin1String("80070055")) return Step(s + 1);
    if (hex == QLatin1String("80070057")) {
        core::showmsg(0, unreachablemessage(e), 16, QStringLiteral("information"));
        return End;
    }
    if (rates_ && hex == QLatin1String("80004005")) {
        core::showmsg(0, e.description(), 16, msg(98));
        return End;
    }
    core::showmsg(0, msg(113), 32, msg(98));
    return End;
}

} // namespace

void callrealtime() {
    MarketRun(false).run();
}

void callcurrencies() {
    MarketRun(true).run();
}

// Splits an answer such as "from usd to eur": "from" is at 0 and "to" at 9, so the 5 characters
// from position 4 give USD and those from 11 give EUR. The two words must be in small letters and
// in that order; the codes may be in either case. On 0 the outputs are left untouched, and on 1
// they may still be empty.
int16_t fromto(const QString& answer, QString& from, QString& to) {
    const int f = answer.indexOf(QLatin1String("from"));
    const int t = answer.indexOf(QLatin1String("to"));
    if (f < 0 || t < 0 || f > t) return 0;
    from = answer.mid(f + 4, t - f - 4).trimmed().toUpper();
    to = answer.mid(t + 2).trimmed().toUpper();
    return 1;
}

// The one place that names the file, since the run reads it and listcurrencies writes it.
QString currencylistpath() {
    return core::state().tempdir + QStringLiteral("/xcurrencies.lst");
}

namespace {

// The error box of the list routines: No abandons the command.
void listfailure(const rt::Error& e) {
    // Must come first: it prepares the errwhere text that the message uses.
    core::seterrwhere();
    const QString t = e.description() + core::state().errwhere + QStringLiteral(" ; ") + msg(101);
    if (core::showmsg(1, t, 20, msg(98)) == rt::btnNo) core::state().abortflag = QStringLiteral("O");
}

} // namespace

// Fetches the currency list, writes it to the file that later runs read, and returns it. An empty
// result means that there is no list, whatever the cause. Errors are shown here and do not reach
// the caller; *again is set only when the service refused and the user wants another try.
QString listcurrencies(bool* again) {
    MarketData& m = state().market;
    if (again) *again = false;
    try {
        m.soapclient->mssoapinit(currencywsdl());
        m.answernodes = m.soapclient->call(QStringLiteral("listcurrencies"), {});
        if (auto cause = errorcause(m.answernodes)) {
            // The box asks whether to try again: Yes and No, as the requests' own.
            if (core::showmsg(1, msg(1243) + core::crlf + msg(1244) + *cause, 36, msg(98)) == rt::btnYes &&
                again)
                *again = true;
            else
                core::state().abortflag = QStringLiteral("O");
            return {};
        }
        // The list is the text of the fourth item, so a shorter answer is an error, and is
        // reported by the handler below.
        if (m.answernodes.size() < 4) throw rt::Error(91, QStringLiteral("the list answer has no list"));
        const QString text = m.answernodes[3].text;
        // Tested before the file is opened, so an interrupted command leaves no list behind.
        if (core::isswitch(1)) return {};
        const int16_t n = int16_t(rt::FreeFile());
        core::popen(0, currencylistpath(), n, QStringLiteral("o"), 0, 0);
        if (core::isswitch(4)) return {};
        rt::filePrint(n, text);
        int16_t closing = n;
        core::closefile(closing);
        return text;
    } catch (const rt::Error& e) {
        listfailure(e);
        return {};
    }
}

// Cuts the list into one entry for each currency. A code is recognised by four capitals in a row,
// its own three and the first letter of the name, as in "USDUnited States Dollar". Returns 1 only
// if every code but the last opened gave an entry, 0 otherwise or after an error.
int16_t parsecurlist(const QString& t) {
    MarketData& m = state().market;
    // Positions count from 1, so start 0 means that no code was found yet. codes begins at -1
    // because an entry is stored when the next code turns up: three codes found make codes 2, to
    // match two entries. An empty text leaves -1 and returns 0.
    int start = 0, run = 0, codes = -1, active = 0, obsolete = 0;
    QString runtext, last;
    try {
        for (int i = 1; i <= t.size(); ++i) {
            const QChar ch = t.at(i - 1);
            // The code just found and the two characters after it are skipped, so that its
            // capitals are not counted again; any other character breaks the run.
            if (ch < QLatin1Char('A') || ch > QLatin1Char('Z') || (start > 0 && i <= start + 4)) {
                run = 0;
                runtext.clear();
                continue;
            }
            ++run;
            runtext += ch;
            if (run < 4) continue;
            ++codes;
            if (start > 0) {
                // From the previous code up to the new one. With USD at 1 and the capitals of
                // "EURE" ending at 27, the new code starts at 24 and the segment is the first 23
                // characters.
                const QString seg = t.mid(start - 1, (i - 3) - start);
                const int q = seg.indexOf(last) + 1;
                if (q > 0) {
                    const QString entry =
                        seg.left(q - 1) + QStringLiteral(" #") + last + QStringLiteral("# ") + seg.mid(3);
                    // The list itself says when a code was replaced; such entries go into their
                    // own table, so that codecheck can give them a different message.
                    const bool old = entry.contains(QLatin1String("please use"), Qt::CaseInsensitive);
                    int& slot = old ? obsolete : active;
                    // Slots 1 to 175 are used, as in codecheck. One more entry raises an error, so
                    // the list counts as unread.
                    if (slot + 1 > 175)
                        throw rt::Error(rt::errSubscript, QStringLiteral("Subscript out of range"));
                    (old ? m.curobsolete : m.curactive)[size_t(++slot)] = entry;
                }
            }
            last = runtext.left(3);
            // i stands on the fourth capital, so the code began three places before.
            start = i - 3;
            run = 0;
        }
    } catch (const rt::Error& e) {
        listfailure(e);
        return 0;
    }
    return active + obsolete == codes ? 1 : 0;
}

// Returns 0 when both codes are active, or the message number for the first that is not. With USD
// active and the second code among the replaced ones the result is 1318; a code in neither table
// gives 1319.
int16_t codecheck(const QString& from, const QString& to) {
    const MarketData& m = state().market;
    auto in = [](const std::array<QString, 176>& table, const QString& code) {
        // An empty code fails: it would match a free slot.
        if (code.isEmpty()) return false;
        for (size_t s = 1; s <= 175; ++s)
            if (table[s].mid(2, 3) == code) return true;
        return false;
    };
    for (const QString& code : {from, to}) {
        if (in(m.curactive, code)) continue;
        return in(m.curobsolete, code) ? int16_t(1318) : int16_t(1319);
    }
    return 0;
}

} // namespace webservice
