#pragma once
// A serial board on a pseudo-terminal: the host opens DevicePath() like any
// serial port, and a thread answers every byte as the board would, at the
// line speed the host set (a byte at the wrong speed is noise to the board).
// Faults can be switched on at any time to see what the program makes of them.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "boardsim/serial_board_model.h"

namespace movrant::boardsim {

enum class Fault {
    None,
    Silence,            // the board hears but answers nothing
    MissingSecondByte,  // two-byte answers lose their second byte
    Garbage,            // every answer byte is corrupted
    HangUp,             // the cable is pulled: the device goes away for good
    Late,               // every answer comes kLateAnswerMs after its command
    Chatter,            // answers as usual, and streams bytes nobody asked for
};

// Past the host's 210 ms read time-out, as a slow or overloaded board answers.
inline constexpr int kLateAnswerMs = 260;
// What a chattering board streams, over and over, as fast as the line takes it.
inline constexpr std::uint8_t kChatterByte = 0x55;

class PtyBoard {
public:
    // `baud` 0: the board's own speed. Throws std::runtime_error when no
    // pseudo-terminal can be had.
    explicit PtyBoard(Board board, int baud = 0);
    ~PtyBoard();
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    // The device the host opens, e.g. /dev/pts/7.
    const std::string& DevicePath() const { return path_; }
    Board Kind() const;

    void SetFault(Fault fault);

    // The line setting the host gave the device, as the board would feel it.
    struct HostLine {
        int baud = 0;
        int dataBits = 0;
        int stopBits = 0;
        char parity = 'N';
    };
    HostLine Line() const;

    // The board's connectors, read or changed under the board's lock.
    BoardIo Io() const;
    void ChangeIo(const std::function<void(BoardIo&)>& change);

    // Every byte the host sent, in order (also those at a wrong speed).
    std::vector<int> Received() const;
    void ClearReceived();
    // Waits until at least `count` bytes have arrived since the last clear.
    bool WaitForReceived(std::size_t count, int timeoutMs) const;
    // Waits until the bytes received so far end with `tail`: the last bytes of
    // an exchange may still be on their way when the host's call returns.
    bool WaitForTail(const std::vector<int>& tail, int timeoutMs) const;

    // Called on the board's thread for each byte, with the line speed it came
    // at and the answer the board gave (people want to watch the traffic).
    using TrafficWatcher = std::function<void(std::uint8_t byte, int hostBaud, const std::vector<std::uint8_t>& answer)>;
    void OnTraffic(TrafficWatcher watcher);

private:
    void Run();
    void Serve(const std::uint8_t* bytes, std::size_t count);
    int HostBaud() const;
    void HangUpNow();

    int master_ = -1;
    int slave_ = -1;  // held open so the line stays up while the host reopens it
    int wake_[2] = {-1, -1};
    std::string path_;

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    SerialBoardModel model_;
    Fault fault_ = Fault::None;
    std::vector<int> received_;
    TrafficWatcher watcher_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace movrant::boardsim
