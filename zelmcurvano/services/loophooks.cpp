/*
 * Holds the function slots through which the main window and the lower folders call each other
 * without including one another. Each accessor returns a reference to its own static, so assigning
 * through it installs a routine and calling through it runs that routine. The statics are built on
 * first use, so installation does not depend on the order in which source files are initialised.
 */
#include "zelmcurvano/services/loophooks.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

namespace services {

std::function<bool(const QString&)>& dispatchhook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}

std::function<CommandFn(const QString&)>& commandhook() {
    static std::function<CommandFn(const QString&)> hook;
    return hook;
}

// With no hook the result is true, since false would tell the caller to leave the loop.
bool dispatch(const QString& word) {
    return dispatchhook() ? dispatchhook()(word) : true;
}

CommandFn command(const QString& word) {
    return commandhook() ? commandhook()(word) : CommandFn();
}

void notbuilt(const QString& word) {
    core::showmsg(0, core::tr2("pas encore réalisé", "not built yet"), 64, word);
}

std::function<int32_t(int32_t)>& speedloophook() {
    static std::function<int32_t(int32_t)> hook;
    return hook;
}

std::function<void()>& aftercommandhook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& importstarthook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& tablereaderhook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(int16_t)>& f8disablerohook() {
    static std::function<void(int16_t)> hook;
    return hook;
}

PicturHooks& picturhooks() {
    static PicturHooks hooks;
    return hooks;
}

} // namespace services
