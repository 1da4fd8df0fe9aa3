#pragma once
// The places where the program waits for a person. Each kind of wait is one
// seam: the real window is installed as the default by the window layer, and
// tests install a scripted answerer that knows which questions to expect.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace rt {

// A question that a script did not expect: the test fails with its text.
class UnexpectedQuestion : public std::logic_error {
  public:
    explicit UnexpectedQuestion(const QString& text) : std::logic_error(text.toStdString()) {}
};

// Called when a script sees a fault that must fail the test without
// throwing (answers left over at its end). The test main sets it.
void setScriptFailureHook(std::function<void(const QString&)> hook);
void reportScriptFailure(const QString& text);

template <class Req, class Rep> class Seam {
  public:
    using Fn = std::function<Rep(const Req&)>;
    // Installs a handler and returns the one it replaces.
    Fn set(Fn f) {
        Fn old = std::move(fn_);
        fn_ = std::move(f);
        return old;
    }
    bool installed() const { return static_cast<bool>(fn_); }
    Rep ask(const Req& r) {
        if (!fn_) throw UnexpectedQuestion(QStringLiteral("no answerer installed for: ") + r.describe());
        return fn_(r);
    }

  private:
    Fn fn_;
};

// A scripted answerer: expected questions in order, each matched by a piece
// of its text (empty matches any), and the reply to give. Installed while it
// lives; the former handler comes back when it ends.
template <class Req, class Rep> class Script {
  public:
    struct Step {
        QString match;
        Rep reply;
    };
    explicit Script(Seam<Req, Rep>& seam) : seam_(seam) {
        old_ = seam_.set([this](const Req& r) { return answer(r); });
    }
    Script(Seam<Req, Rep>& seam, std::initializer_list<Step> steps) : Script(seam) {
        for (const auto& s : steps) steps_.push_back(s);
    }
    ~Script() {
        seam_.set(std::move(old_));
        if (!steps_.empty() && !std::uncaught_exceptions())
            reportScriptFailure(QStringLiteral("expected question never asked: ") + steps_.front().match);
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Script& expect(const QString& match, Rep reply) {
        steps_.push_back({match, std::move(reply)});
        return *this;
    }
    // Every question asked, in order, as its text.
    const QStringList& asked() const { return asked_; }
    // The requests themselves, for checks beyond the text.
    const std::deque<Req>& requests() const { return requests_; }
    bool done() const { return steps_.empty(); }

  private:
    Rep answer(const Req& r) {
        QString text = r.describe();
        asked_ << text;
        requests_.push_back(r);
        if (steps_.empty()) throw UnexpectedQuestion(QStringLiteral("unexpected question: ") + text);
        Step s = steps_.front();
        if (!s.match.isEmpty() && !text.contains(s.match))
            throw UnexpectedQuestion(QStringLiteral("expected a question with \"") + s.match +
                                     QStringLiteral("\" but was asked: ") + text);
        steps_.pop_front();
        return s.reply;
    }
    Seam<Req, Rep>& seam_;
    typename Seam<Req, Rep>::Fn old_;
    std::deque<Step> steps_;
    QStringList asked_;
    std::deque<Req> requests_;
};

// --- message box: what the main program hands the companion library ------
// Buttons: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
enum Button : int16_t {
    btnOK = 1,
    btnCancel = 2,
    btnAbort = 3,
    btnRetry = 4,
    btnIgnore = 5,
    btnYes = 6,
    btnNo = 7
};

struct MessageRequest {
    int32_t lang = 70;              // character code of the language letter: 70 F, 65 A, 85 U
    QString text;                   // at most 1000 characters
    QString caption;                // the product caption
    QString title;                  // at most 70 characters
    int16_t widthHint = 1000;       // longest line, in characters
    int16_t lineCount = 0;          // line feeds in the text
    std::array<int16_t, 4> style{}; // button set, icon, default button, fourth code (letter codes)
    bool wantAnswer = true;         // messagef (true) or messagep (false)
    QString describe() const { return title + QStringLiteral(": ") + text; }
};
Seam<MessageRequest, int16_t>& messageSeam();

// --- console turn ------------------------------------------------------------
struct ConsoleRequest {
    QString text;      // the question shown
    QString defanswer; // the default answer
    QString prefill;   // text put in the answer box
    bool needanswer = false;
    QString describe() const { return text; }
};
struct ConsoleReply {
    enum Outcome { Answered, Cancelled, Closed, Abandoned };
    QString text;
    Outcome outcome = Answered;
    static ConsoleReply answer(QString t) { return {std::move(t), Answered}; }
    static ConsoleReply cancel() { return {QString(), Cancelled}; }
    static ConsoleReply close() { return {QString(), Closed}; }
    static ConsoleReply abandon() { return {QString(), Abandoned}; }
};
Seam<ConsoleRequest, ConsoleReply>& consoleSeam();

// --- input prompt -----------------------------------------------------------
struct PromptRequest {
    QString prompt, title, defaultText;
    int left = -1, top = -1; // twips, -1 for centred
    bool secret = false;     // a password: the field masks what is typed
    QString describe() const { return title + QStringLiteral(": ") + prompt; }
};
struct PromptReply {
    QString text;
    bool closed = false; // closed with the window box
    bool cancelled = false;
    static PromptReply answer(QString t) { return {std::move(t), false, false}; }
    static PromptReply cancel() { return {QString(), false, true}; }
    static PromptReply close() { return {QString(), true, false}; }
};
Seam<PromptRequest, PromptReply>& promptSeam();

// --- file chooser -------------------------------------------------------------
struct FileRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString filter; // "Data (*.xy)|*.xy|All (*.*)|*.*" as the program writes it
    int filterIndex = 1;
    QString initDir;
    QString fileName;   // proposed name
    QString defaultExt; // added to a name typed without extension ("" none)
    long flags = 0;
    QString describe() const {
        return (kind == Open ? QStringLiteral("open: ") : QStringLiteral("save: ")) + title;
    }
};
struct FileReply {
    QString path; // empty when cancelled
    bool cancelled = false;
    static FileReply choose(QString p) { return {std::move(p), false}; }
    static FileReply cancel() { return {QString(), true}; }
};
Seam<FileRequest, FileReply>& fileSeam();

// --- dialogs of the companion library that the main program calls --------
// The request names the export and carries its record (the criteria record
// of "sboxs", the colour of "dboxd"); the reply gives the record as the
// dialog left it and the export's result. Not installed: the caller calls
// the library itself.
struct LibDialogRequest {
    QString exportname;
    int16_t lang = 70; // character code of the language letter
    std::vector<int32_t> record;
    std::vector<double> reals; // the Double arguments or record (fboxf, memobmp)
    QString describe() const { return exportname; }
};
struct LibDialogReply {
    std::vector<int32_t> record;
    int32_t result = 1;
    std::vector<double> reals;
};
Seam<LibDialogRequest, LibDialogReply>& libDialogSeam();

} // namespace rt
