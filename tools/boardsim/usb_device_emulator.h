#pragma once
// A CompuLAB USB board behind the driver stand-in: listens on the device's
// socket in the USB device folder and answers set-up and exchange requests.
// Tests line up bad replies to see them bridged; people watch the traffic.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hardware/usb/usb_driver_protocol.h"

namespace movrant::boardsim {

enum class UsbReply {
    Valid,     // byte 0 is 'B', then inputs and the analogue bytes
    Invalid,   // the request succeeds but byte 0 is not 'B'
    Refused,   // the driver reports the request as failed
    NoAnswer,  // the device closes without answering
};

struct UsbRequest {
    std::uint32_t code;
    hw::UsbInput input;
};

class CompuLabUsbEmulator {
public:
    // Serves "\\.\CompuLABusb_" + number in `folder` (created when missing).
    // Throws std::runtime_error when the socket cannot be set up.
    CompuLabUsbEmulator(const std::string& folder, int number);
    ~CompuLabUsbEmulator();
    CompuLabUsbEmulator(const CompuLabUsbEmulator&) = delete;
    CompuLabUsbEmulator& operator=(const CompuLabUsbEmulator&) = delete;

    const std::string& SocketPath() const { return path_; }

    // Reply bytes 1 to 4: inputs, A main part, B main part, fine parts.
    void SetReplyBytes(int inputs, int aMain, int bMain, int fine);
    // The next `count` exchanges answer `kind`; after them, Valid again.
    void QueueReplies(UsbReply kind, int count);
    void ClearQueue();
    void RefuseSetup(bool refuse);

    std::vector<UsbRequest> Requests() const;
    void ClearRequests();
    int Connections() const;  // openings, presence checks included
    int Outputs() const;      // output byte of the last exchange

private:
    void Run();
    void Serve(int connection);
    std::vector<std::uint8_t> Answer(const std::uint8_t* request, bool* closeInstead);

    std::string path_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};

    mutable std::mutex mutex_;
    std::array<std::uint8_t, 4> replyBytes_{0, 0, 0, 0};
    std::deque<UsbReply> queued_;
    bool refuseSetup_ = false;
    std::vector<UsbRequest> requests_;
    int connections_ = 0;
    int outputs_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace movrant::boardsim
