#pragma once
// What each serial board answers, byte by byte: the protocol half of the
// emulators, free of any line or thread so it can be read like a table.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace movrant::boardsim {

enum class Board { CompuLab, Arduino, Sios, CControl, Dl410, Zelle, RsBox, Camface, Mbad210 };

struct BoardInfo {
    Board board;
    const char* name;  // as the emulator's command line takes it
    int baud;          // the board's own line speed
    const char* description;
};

const BoardInfo& InfoOf(Board board);
std::optional<Board> BoardNamed(std::string_view name);
const std::vector<BoardInfo>& AllBoards();

// The board's connectors: what it reports and what it was last told.
struct BoardIo {
    int inputs = 0;                 // the byte the board answers to its input query
    std::array<int, 4> analog{};    // raw converter values (MBAD210 up to 1023)
    int startButtonReply = 1;       // DL410: 1 while the start button is up
    int controlPortReply = 0;       // DL410: the control port's state
    int outputs = 0;                // the output command's parameter byte as received
    std::array<int, 2> analogOut{}; // analogue outputs A and B
    int controlPortOut = 0;         // parameter of the last control-port command (14)
};

// Sensible starting values: inputs that let each board's probe find it.
BoardIo DefaultIo(Board board);

class SerialBoardModel {
public:
    // `baud` 0 means the board's own speed.
    explicit SerialBoardModel(Board board, int baud = 0);

    // One byte from the host sent at `hostBaud`; the bytes the board answers.
    // A byte at another speed arrives as line noise: ignored, and a command
    // waiting for its parameter is forgotten.
    std::vector<std::uint8_t> Receive(std::uint8_t byte, int hostBaud);

    Board Kind() const { return board_; }
    int Baud() const { return baud_; }
    BoardIo& Io() { return io_; }
    const BoardIo& Io() const { return io_; }

private:
    std::vector<std::uint8_t> Command(std::uint8_t command);
    std::vector<std::uint8_t> Parameter(std::uint8_t command, std::uint8_t value);
    std::uint8_t Analog(int index) const;

    Board board_;
    int baud_;
    BoardIo io_;
    int pending_ = -1;    // command still waiting for its parameter byte
    int rsboxStep_ = 3;   // RSBOX: replies left in its three-step analogue read
};

}  // namespace movrant::boardsim
