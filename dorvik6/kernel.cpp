/*
 * Opens the fractal kernel library, looks up its routines by name and decodes its palette text.
 * load either binds all the routines it requires or lets the library go again and leaves the
 * missing names behind; the four mdl getters look theirs up at each call and give null while no
 * library is loaded. kernel() hands out one shared FractalKernel, so a load or unload through it
 * changes what all its users see.
 */
#include "dorvik6/kernel.h"

#include "runtime/paths.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace dorvik {

QString FractalKernel::libraryPath() {
    return QDir(rt::libraryDir()).filePath(QStringLiteral("libfractalkernel.so"));
}

bool FractalKernel::load(const QString& path) {
    // Starts from nothing: unload also empties missing_, and bound_ below is true only if that
    // list stays empty.
    unload();
    QString file = path.isEmpty() ? libraryPath() : path;
    // An absolute name, so the loader never searches its own path list.
    file = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        missing_ << QFileInfo(file).fileName();
        return false;
    }
    lib_.setFileName(file);
    if (!lib_.load()) {
        missing_ << QFileInfo(file).fileName();
        return false;
    }
    auto bind = [this](auto& fn, const char* name) {
        // fn is deduced as a reference, so decltype must lose the & before it can be the cast's
        // target.
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib_.resolve(name));
        if (!fn) missing_ << QString::fromLatin1(name);
    };
    bind(inimpixels, "inimpixels");
    bind(sendpixels, "sendpixels");
    bind(sendcolors, "sendcolors");
    bind(unallock, "unallock");
    bind(freepixels, "freepixels");
    bind(freecolors, "freecolors");
    bind(appendcol2, "appendcol2");
    bind(yfunc6, "yfunc6");
    bound_ = missing_.isEmpty();
    if (!bound_) {
        // unload clears missing_, so the names are saved around it for the caller to read.
        QStringList keep = missing_;
        unload();
        missing_ = keep;
    }
    return bound_;
}

void FractalKernel::unload() {
    if (lib_.isLoaded()) lib_.unload();
    bound_ = false;
    missing_.clear();
    // These pointers lead into the library, so they must not outlive its unloading.
    inimpixels = nullptr;
    sendpixels = nullptr;
    sendcolors = nullptr;
    unallock = freepixels = freecolors = nullptr;
    appendcol2 = nullptr;
    yfunc6 = nullptr;
}

Mdlring1Fn FractalKernel::mdlring1() {
    return lib_.isLoaded() ? reinterpret_cast<Mdlring1Fn>(lib_.resolve("mdlring1")) : nullptr;
}

Mdlring2Fn FractalKernel::mdlring2() {
    return lib_.isLoaded() ? reinterpret_cast<Mdlring2Fn>(lib_.resolve("mdlring2")) : nullptr;
}

Mdlcolumn1Fn FractalKernel::mdlcolumn1() {
    return lib_.isLoaded() ? reinterpret_cast<Mdlcolumn1Fn>(lib_.resolve("mdlcolumn1")) : nullptr;
}

Mdlblock1Fn FractalKernel::mdlblock1() {
    return lib_.isLoaded() ? reinterpret_cast<Mdlblock1Fn>(lib_.resolve("mdlblock1")) : nullptr;
}

FractalKernel& kernel() {
    static FractalKernel k;
    return k;
}

int readKernelPalette(const char* text, std::array<int32_t, 256>& out) {
    out.fill(0);
    if (!text) return 255;
    // Looks at no more than kernelColorTextSize characters, so a full buffer needs no closing 0.
    const std::size_t len = strnlen(text, kernelColorTextSize);
    const std::string s(text, len);
    // Where "$n$" first stands, for every n, in one pass: at each "$" the
    // digits up to the next "$" name the only key that can start there.
    std::array<std::size_t, 256> first;
    first.fill(std::string::npos);
    for (std::size_t i = s.find('$'); i != std::string::npos; i = s.find('$', i + 1)) {
        std::size_t j = i + 1;
        int n = 0;
        while (j < s.size() && j - i <= 3 && s[j] >= '0' && s[j] <= '9') n = n * 10 + (s[j++] - '0');
        // std::to_string's digits: one to three, no leading zero.
        if (j > i + 1 && j < s.size() && s[j] == '$' && s[i + 1] != '0' && n <= 255 &&
            first[size_t(n)] == std::string::npos)
            first[size_t(n)] = i;
    }
    int failures = 0;
    for (int n = 1; n <= 255; ++n) {
        // The digits of n plus two "$". For "$12$0000000C" at index 0 this is 4, from becomes 3
        // and the eight digits start at 4.
        const std::size_t keysize = std::to_string(n).size() + 2;
        std::size_t at = first[size_t(n)];
        std::size_t from = at + keysize - 1; // the "$" before the digits
        // When at is npos, from has wrapped round and means nothing; the first test rejects the
        // entry before from is used.
        if (at == std::string::npos || from + 9 > s.size()) {
            ++failures;
            continue;
        }
        std::string hex = s.substr(from + 1, 8);
        char* end = nullptr;
        unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        // strtoul must have used all eight characters: "0000ZZ00" stops at the first Z, counts as
        // a failure and leaves out[n] at 0.
        if (hex.size() != 8 || end != hex.c_str() + 8) {
            ++failures;
            continue;
        }
        out[n] = static_cast<int32_t>(v);
    }
    return failures;
}

} // namespace dorvik
