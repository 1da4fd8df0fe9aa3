#pragma once
// Shared helpers of the table programs' tests: a private data folder per
// test, the program state put back afterwards, a shell without a window,
// and the scripted answerers.
#include "runtime/seams.h"
#include "tablegen/shell.h"
#include "tablegen/state.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tablegen::testing {

using Msg = rt::Script<rt::MessageRequest, int16_t>;
using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

// Every test gets its own data folder (XDG_DATA_HOME) with an empty
// statistics folder, a clean program state and "." as decimal separator.
class TableTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    QString folder() const; // the statistics data folder, made
    QString home() const { return dir_->path(); }
    void removeFolder();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray oldData_;
    State saved_;
};

// A shell that only keeps what the commands do to it.
class FakeShell : public Shell {
  public:
    void setStatus(const QString& text) override {
        loaded = true;
        statuses << text;
    }
    QString status() const override { return statuses.value(statuses.size() - 1); }
    void unload() override {
        loaded = visible = false;
        ++unloads;
    }
    void showModeless() override { loaded = visible = true; }
    void hide() override { visible = false; }
    bool isVisible() const override { return visible; }
    Choice showModal() override { return Closed; }
    void setBusy(bool) override {}
    QStringList statuses;
    bool loaded = false, visible = false;
    int unloads = 0;
};

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
float f32At(const QByteArray& b, int offset);
int16_t i16At(const QByteArray& b, int offset);

} // namespace tablegen::testing
