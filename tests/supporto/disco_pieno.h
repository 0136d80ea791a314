#pragma once

#include <csignal>
#include <sys/resource.h>

// While alive, every write past the given size fails (EFBIG), as it would on
// a full disk; the old limit comes back at the end.
class DiscoPieno {
public:
    explicit DiscoPieno(rlim_t byteConsentiti) {
        getrlimit(RLIMIT_FSIZE, &vecchio);
        rlimit limite = vecchio;
        limite.rlim_cur = byteConsentiti;
        gestore = std::signal(SIGXFSZ, SIG_IGN);
        attivo = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~DiscoPieno() {
        setrlimit(RLIMIT_FSIZE, &vecchio);
        std::signal(SIGXFSZ, gestore);
    }
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;
    bool attivo = false;

private:
    rlimit vecchio{};
    void (*gestore)(int) = nullptr;
};
