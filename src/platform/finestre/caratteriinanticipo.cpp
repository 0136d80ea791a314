#include "platform/finestre/caratteriinanticipo.h"

#ifdef FATTURE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

CaratteriInAnticipo::CaratteriInAnticipo() {
#ifdef FATTURE_FONTCONFIG
    // FcInit is safe on any thread; Qt's own later call finds it done.
    lettura = std::thread([] { FcInit(); });
#endif
}

CaratteriInAnticipo::~CaratteriInAnticipo() {
    attende();
}

void CaratteriInAnticipo::attende() {
    if (lettura.joinable()) lettura.join();
}
