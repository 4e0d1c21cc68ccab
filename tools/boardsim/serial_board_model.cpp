/*
 * Models each serial board as a byte-in, bytes-out state machine. A static table gives each board
 * its name and default speed, and DefaultIo seeds the connector values. SerialBoardModel::Receive
 * sends each host byte straight to Command, or, for a command that takes a parameter, holds it in
 * pending_ until the next byte goes to Parameter. Bytes at a baud other than the model's are
 * dropped and clear any pending command. Callers set inputs and read outputs through Io() between
 * bytes.
 */
#include "boardsim/serial_board_model.h"

#include <algorithm>

namespace movrant::boardsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// InfoOf and BoardNamed search this table in order; it has one entry for each of the nine Board
// values.
const std::vector<BoardInfo> kBoards = {
    {Board::CompuLab, "compulab", 19200, "CompuLAB (1 -> 205)"},
    {Board::Arduino, "arduino", 9600, "Arduino als CompuLAB, 9600,N,8,1 (13 -> 2)"},
    {Board::Sios, "sios", 19200, "SIOS (1 -> 10)"},
    {Board::CControl, "ccontrol", 9600, "C-Control (1 -> 20)"},
    {Board::Dl410, "dl410", 9600, "DL410 (12 -> 240)"},
    {Board::Zelle, "zelle", 9600, "Zelle: DL410, nur am Starttaster erkennbar (13 -> 1)"},
    {Board::RsBox, "rsbox", 19200, "RSBOX (211 -> Eingänge > 0)"},
    {Board::Camface, "camface", 19200, "CAMFACE (13 -> 33)"},
    {Board::Mbad210, "mbad210", 38400, "MBAD210 (1 -> 100), zwei Bytes je Messwert"},
};

// A listed command is not answered at once; its following byte is its parameter. For example, a
// CompuLab receiving 81 waits for the output byte, while 1 is answered immediately.
bool HasParameter(Board board, std::uint8_t command) {
    if (command == 14) return true;  // control port, every board
    switch (board) {
    case Board::CompuLab:
    case Board::Arduino:
    case Board::RsBox:
        return command == 81;
    case Board::Sios:
    case Board::CControl:
        return command == 16 || command == 64 || command == 65;
    case Board::Dl410:
    case Board::Zelle:
        return command == 7 || command == 11;
    case Board::Camface:
        return command == 72 || command == 58 || command == 60;
    case Board::Mbad210:
        return command == 64;
    }
    // Reached only for a Board value outside the enumerators handled above.
    return false;
}

}  // namespace

const std::vector<BoardInfo>& AllBoards() { return kBoards; }

const BoardInfo& InfoOf(Board board) {
    // The iterator is dereferenced without an end check, so this relies on every Board value
    // having a row in kBoards.
    return *std::find_if(kBoards.begin(), kBoards.end(), [board](const BoardInfo& b) { return b.board == board; });
}

std::optional<Board> BoardNamed(std::string_view name) {
    for (const BoardInfo& b : kBoards) {
        // The match is exact and case-sensitive; an unknown name gives nullopt.
        if (name == b.name) return b.board;
    }
    return std::nullopt;
}

BoardIo DefaultIo(Board board) {
    BoardIo io;
    io.analog = {100, 150, 200, 250};
    switch (board) {
    case Board::Dl410:
        io.inputs = 240;  // four inputs high: what the DL410 probe expects
        break;
    case Board::RsBox:
        io.inputs = 1;  // the RSBOX is recognised by a non-zero input byte
        break;
    case Board::Mbad210:
        io.analog = {512, 1023, 0, 0};
        break;
    default:
        break;
    }
    return io;
}

SerialBoardModel::SerialBoardModel(Board board, int baud)
    : board_(board), baud_(baud > 0 ? baud : InfoOf(board).baud), io_(DefaultIo(board)) {}

std::vector<std::uint8_t> SerialBoardModel::Receive(std::uint8_t byte, int hostBaud) {
    // For example, a 9600 model fed a byte at 19200 answers nothing and forgets a half-received
    // command such as 14.
    if (hostBaud != baud_) {
        pending_ = -1;
        return {};
    }
    // The second byte is always taken as the value, even if it is itself a command code: 14
    // followed by 1 sets controlPortOut to 1 and answers nothing.
    if (pending_ >= 0) {
        const auto command = static_cast<std::uint8_t>(pending_);
        pending_ = -1;
        return Parameter(command, byte);
    }
    if (HasParameter(board_, byte)) {
        pending_ = byte;
        return {};
    }
    return Command(byte);
}

std::uint8_t SerialBoardModel::Analog(int index) const {
    // Clamps to one byte, so the MBAD210's default 1023 reads as 255 here; index must be 0 to 3.
    return static_cast<std::uint8_t>(std::clamp(io_.analog[index], 0, 255));
}

std::vector<std::uint8_t> SerialBoardModel::Command(std::uint8_t c) {
    // Only the low byte of inputs is sent.
    const auto in = static_cast<std::uint8_t>(io_.inputs);
    switch (board_) {
    case Board::CompuLab:
    case Board::Arduino:
        if (c == 1) return {205};
        if (c == 13 && board_ == Board::Arduino) return {2};
        if (c == 60) return {Analog(0)};
        if (c == 58) return {Analog(1)};
        if (c == 211) return {in};
        return {};
    case Board::Sios:
    case Board::CControl:
        if (c == 1) return {static_cast<std::uint8_t>(board_ == Board::Sios ? 10 : 20)};
        // Commands 48 to 51 select channels 0 to 3; for example, 50 answers Analog(2).
        if (c >= 48 && c <= 51) return {Analog(c - 48)};
        if (c == 32) return {in};
        return {};
    case Board::Dl410:
    case Board::Zelle:
        if (c == 12) return {in};
        if (c == 13) return {static_cast<std::uint8_t>(io_.startButtonReply)};
        if (c == 15) return {static_cast<std::uint8_t>(io_.controlPortReply)};
        return {};
    case Board::RsBox:
        if (c == 211) return {in};
        if (c == 176) {
            // rsboxStep_ starts at 3, so 210 answers nothing until 176 has started a read.
            rsboxStep_ = 0;
            return {};
        }
        if (c == 210 && rsboxStep_ < 3) {
            // A status byte first, then B, then A.
            const int step = rsboxStep_++;
            // Step 0 answers 0, step 1 answers Analog(1) (B), and step 2 answers Analog(0) (A); a
            // fourth 210 gets nothing.
            return {step == 0 ? std::uint8_t{0} : Analog(step == 1 ? 1 : 0)};
        }
        return {};
    case Board::Camface:
        if (c == 13) return {33};
        if (c == 48) return {Analog(0)};
        if (c == 50) return {Analog(1)};
        if (c == 64) return {in};
        return {};
    case Board::Mbad210:
        if (c == 1) return {100};
        if (c == 56 || c == 57) {
            // Big-endian pair: 1023 gives 0x03 then 0xFF. Command 56 reads analog[0] and 57 reads
            // analog[1].
            const int v = std::clamp(io_.analog[c - 56], 0, 0xFFFF);
            return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xFF)};
        }
        return {};
    }
    return {};
}

std::vector<std::uint8_t> SerialBoardModel::Parameter(std::uint8_t command, std::uint8_t value) {
    // Checked before the board switch because HasParameter accepts 14 for every board.
    if (command == 14) {
        io_.controlPortOut = value;
        return {};
    }
    switch (board_) {
    case Board::Dl410:
    case Board::Zelle:
        if (command == 7) {
            // Values 1 to 4 pick a channel, so 7 followed by 3 answers Analog(2); any other value
            // gets no reply.
            if (value >= 1 && value <= 4) return {Analog(value - 1)};
            return {};
        }
        io_.outputs = value;
        return {};
    case Board::Sios:
    case Board::CControl:
        if (command == 64 || command == 65) {
            io_.analogOut[command - 64] = value;
            return {};
        }
        io_.outputs = value;
        return {};
    case Board::Camface:
        if (command == 58 || command == 60) {
            io_.analogOut[command == 58 ? 0 : 1] = value;
            return {};
        }
        io_.outputs = value;
        return {};
    default:
        // Covers CompuLab, Arduino and RsBox (81) and Mbad210 (64), whose only parameter commands
        // besides 14 set the outputs.
        io_.outputs = value;
        return {};
    }
}

}  // namespace movrant::boardsim
