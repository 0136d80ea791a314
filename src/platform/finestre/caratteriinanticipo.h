#pragma once

#include <thread>

// The first text a program measures makes fontconfig read its configuration
// and the font caches: several milliseconds, before the window can be laid
// out. Made before the application object, this starts that reading on a
// second thread, so that it overlaps the connection to the display; Qt then
// finds fontconfig ready. Without fontconfig it does nothing.
class CaratteriInAnticipo {
public:
    CaratteriInAnticipo();
    ~CaratteriInAnticipo();
    CaratteriInAnticipo(const CaratteriInAnticipo&) = delete;
    CaratteriInAnticipo& operator=(const CaratteriInAnticipo&) = delete;

    // Waits for the reading to end (again: nothing more to wait for).
    void attende();

private:
    std::thread lettura;
};
