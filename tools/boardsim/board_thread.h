#pragma once
// The end of the thread an emulated board answers on: its stop flag raised
// under its lock, the thread woken from its poll through the wake pipe, and
// waited for, so the board's descriptors can be closed behind it.
#include <unistd.h>

#include <mutex>
#include <thread>

namespace movrant::boardsim {

inline void StopBoardThread(std::mutex& mutex, bool& stop, int wakeFd, std::thread& thread) {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    (void)!write(wakeFd, "x", 1);
    thread.join();
}

}  // namespace movrant::boardsim
