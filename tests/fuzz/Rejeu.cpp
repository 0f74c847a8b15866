// Runs a fuzz target's input function once over every file of the folders and files named on the
// command line, so that the normal build replays the corpora as a quick test without libFuzzer.
// A crash, a sanitizer report or a failed check inside the target fails the run; an empty corpus
// fails it too, so that a misplaced folder cannot pass unnoticed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> fichiers;
    for (int i = 1; i < argc; ++i) {
        // Absolute: a target may change the current folder (the settings loader does).
        const fs::path p = fs::absolute(argv[i]);
        if (fs::is_directory(p)) {
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) fichiers.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            fichiers.push_back(p);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    if (fichiers.empty()) {
        std::fprintf(stderr, "no input to replay\n");
        return 2;
    }
    for (const fs::path& f : fichiers) {
        std::ifstream in(f, std::ios::binary);
        const std::string octets{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Nothing of the content is kept: a copy of exactly the file's size lets the sanitizers
        // see a read past its end.
        std::vector<uint8_t> copie(octets.begin(), octets.end());
        std::fprintf(stderr, "%s\n", f.c_str());
        LLVMFuzzerTestOneInput(copie.data(), copie.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", fichiers.size());
    return 0;
}
