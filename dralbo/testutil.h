#pragma once
// Shared pieces of the utility's tests: a private folder and scripted boxes.
#include "dralbo/fixtures.h"
#include "dralbo/state.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace dralbotest {

using MsgScript = rt::Script<rt::MessageRequest, int16_t>;
using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;
using FileScript = rt::Script<rt::FileRequest, rt::FileReply>;
using rt::PromptReply;

// Records every message box and answers it: Yes to a question unless told
// otherwise, OK to a notice.
class Boxes {
  public:
    explicit Boxes(int16_t answer = rt::btnYes) : answer_(answer) {
        old_ = rt::messageSeam().set([this](const rt::MessageRequest& r) {
            texts << r.text;
            titles << r.title;
            return r.style[0] == 4 ? answer_ : int16_t(rt::btnOK);
        });
    }
    ~Boxes() { rt::messageSeam().set(std::move(old_)); }
    QString last() const { return texts.isEmpty() ? QString() : texts.back(); }
    QStringList texts, titles;

  private:
    int16_t answer_;
    rt::Seam<rt::MessageRequest, int16_t>::Fn old_;
};

class FolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dralbo::state() = dralbo::State{};
        ASSERT_TRUE(tmp.isValid());
    }
    void TearDown() override { rt::fileCloseAll(); }
    QString dir() const { return tmp.path(); }
    QString path(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }
    QString write(const QString& name, const QByteArray& b) const {
        return fixtures::writefile(dir(), name, b);
    }
    QByteArray read(const QString& name) const { return fixtures::readbytes(path(name)); }
    // The folder as the window lists it.
    dralbo::Folder folder() const {
        return {dir(), QDir(dir()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)};
    }
    // Every file of the folder and its bytes.
    std::map<QString, QByteArray> snapshot() const {
        std::map<QString, QByteArray> m;
        for (const QString& n : QDir(dir()).entryList(QDir::Files)) m[n] = read(n);
        return m;
    }
    QTemporaryDir tmp;
    dralbo::StateGuard guard;
};

} // namespace dralbotest
