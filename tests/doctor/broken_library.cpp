// A vendor library that never gets as far as its functions: its initialiser
// crashes (BROKEN_BY_CRASH) or never returns.
#include <csignal>
#include <unistd.h>

namespace {

struct Initialiser {
    Initialiser() {
#if defined(BROKEN_BY_CRASH)
        std::raise(SIGSEGV);
#else
        for (;;) pause();
#endif
    }
};

const Initialiser initialiser;

}  // namespace
