// The ordinary build's stand-in for libFuzzer: feeds a harness every file of
// the seeds and regress folders under the folder given (or the files given),
// so that an input that once found a fault stays a test without Clang.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Weak, so a harness without this function still links; its address is then null, which main tests
// before the call.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER | FILE...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (!fs::is_directory(p)) {
            inputs.push_back(p);
            continue;
        }
        // The seeds folder is required, so a mistyped path fails instead of passing with nothing
        // run; regress may be missing.
        if (!fs::is_directory(p / "seeds")) {
            std::fprintf(stderr, "%s: no seeds folder\n", p.c_str());
            return 1;
        }
        for (const char* sub : {"seeds", "regress"}) {
            if (!fs::is_directory(p / sub)) continue;
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(p / sub))
                if (e.is_regular_file()) files.push_back(e.path());
            // Directory order is unspecified; sorting makes each run feed the files in the same
            // order, seeds before regress.
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        }
    }
    // Reached with empty folders: a run that tested nothing must not count as a success.
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", p.c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::printf("%s (%zu bytes)\n", p.c_str(), bytes.size());
        // Flushed before the harness runs, so that if the input brings the process down, its name
        // is already the last line printed.
        std::fflush(stdout);
        // The result is ignored: a fault shows by ending the process, so the closing line is
        // printed just when no input did.
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs, no fault\n", inputs.size());
    return 0;
}
