// Fuzzes the bellows parameter reader: every box it shows is answered OK.
#include "dorvik6/bellows.h"
#include "dorvik6/bellowsfile.h"
#include "runtime/seams.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

// The application object and its arguments are static because QCoreApplication refers to argc and
// argv for as long as it lives.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "bellows_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return rt::btnOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Starts from empty data, so that a result depends on this input alone and can be repeated.
    dorvik::bellows() = dorvik::BellowsData{};
    dorvik::readBellowsParams(bytes, [](int k, const QString& text) {
        // Aborting turns a parameter number out of range into a crash the fuzzer records.
        if (k < 1 || k > dorvik::bellowsParamCount) std::abort();
        (void)text;
    });
    return 0;
}
