#pragma once
// For tests: a fresh user in a temporary home. Configuration, data, cache,
// documents and the installation share all lie inside it; every State is
// saved and every numbered file closed again at the end.
#include "runtime/numfile.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

class TempHome : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        set("HOME", home.path());
        set("XDG_CONFIG_HOME", home.path() + "/.config");
        set("XDG_DATA_HOME", home.path() + "/.local/share");
        set("XDG_CACHE_HOME", home.path() + "/.cache");
        set("ZELM_SHARE_DIR", home.path() + "/install/share/zelmcurvano");
    }
    void TearDown() override {
        rt::fileCloseAll();
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name.constData(), it->value);
            else
                qunsetenv(it->name.constData());
        }
    }
    QString path(const QString& rel) const { return home.path() + '/' + rel; }

    QTemporaryDir home;

  private:
    struct Saved {
        QByteArray name, value;
        bool wasSet;
    };
    void set(const char* name, const QString& value) {
        saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value.toUtf8());
    }
    std::vector<Saved> saved;
};

} // namespace testsupport
