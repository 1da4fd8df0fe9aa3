/*
 * Holds the program's single instance of each seam and of the script failure hook. Each sits in a
 * function-local static, built on first use, so even code that runs during static initialisation
 * can install a handler.
 */
#include "runtime/seams.h"

namespace rt {

static std::function<void(const QString&)>& failureHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

void setScriptFailureHook(std::function<void(const QString&)> hook) {
    failureHook() = std::move(hook);
}

// Without a hook the text is dropped silently.
void reportScriptFailure(const QString& text) {
    if (failureHook()) failureHook()(text);
}

Seam<MessageRequest, int16_t>& messageSeam() {
    static Seam<MessageRequest, int16_t> s;
    return s;
}
Seam<ConsoleRequest, ConsoleReply>& consoleSeam() {
    static Seam<ConsoleRequest, ConsoleReply> s;
    return s;
}
Seam<PromptRequest, PromptReply>& promptSeam() {
    static Seam<PromptRequest, PromptReply> s;
    return s;
}
Seam<FileRequest, FileReply>& fileSeam() {
    static Seam<FileRequest, FileReply> s;
    return s;
}

Seam<LibDialogRequest, LibDialogReply>& libDialogSeam() {
    static Seam<LibDialogRequest, LibDialogReply> s;
    return s;
}

} // namespace rt
