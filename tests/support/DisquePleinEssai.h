// A disk that takes no more bytes, for the time of one action: every write that would make a file
// of this process longer than `octets` fails as on a full disk (the system's limit on a file's
// size, its signal ignored so that the write returns its error), the files already there left
// whole. Nothing to mount, and no other process sees it.
#pragma once

#include <csignal>
#include <sys/resource.h>

class TDisquePleinEssai {
public:
    explicit TDisquePleinEssai(rlim_t octets = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &avant_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit plein = avant_;
        plein.rlim_cur = octets;
        ::setrlimit(RLIMIT_FSIZE, &plein);
    }
    ~TDisquePleinEssai()
    {
        ::setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
    }
    TDisquePleinEssai(const TDisquePleinEssai&) = delete;
    TDisquePleinEssai& operator=(const TDisquePleinEssai&) = delete;

private:
    rlimit avant_{};
    void (*signal_)(int) = SIG_DFL;
};
