#include "avrboard/avr_board.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <vector>

#include "avrboard/uart_line.h"
#include "avrboard/uno_pins.h"

extern "C" {
#include <avr_adc.h>
#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_hex.h>
}

namespace movrant::avrboard {
namespace {

constexpr std::uint32_t kFrequency = 16000000;
constexpr std::uint32_t kSupplyMillivolts = 5000;
constexpr double kSliceSeconds = 0.0005;
// Further behind real time than this, the emulation gives the time up
// instead of racing to catch up (a loaded machine, a debugger stop).
constexpr double kMaxLagSeconds = 0.05;

// ATmega328P data-space addresses of the registers the board looks at.
constexpr int kEicra = 0x69;
constexpr int kUcsr0a = 0xC0;
constexpr int kUcsr0b = 0xC1;
constexpr int kUcsr0c = 0xC2;
constexpr int kUbrr0l = 0xC4;
constexpr int kUbrr0h = 0xC5;

struct PortRegisters {
    int pin, ddr, port;
};

PortRegisters RegistersOf(char port) {
    switch (port) {
    case 'B': return {0x23, 0x24, 0x25};
    case 'C': return {0x26, 0x27, 0x28};
    default: return {0x29, 0x2A, 0x2B};
    }
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

void QuietLogger(avr_t*, const int level, const char* format, va_list ap) {
    if (level <= LOG_ERROR) {
        std::fputs("simavr: ", stderr);
        std::vfprintf(stderr, format, ap);
    }
}

double BaudOf(speed_t speed) {
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}


// The line setting the host gave the slave, which the master reports.
bool HostLineOf(int master, LineSetting* line) {
    termios t{};
    if (master < 0 || tcgetattr(master, &t) != 0 || BaudOf(cfgetospeed(&t)) <= 0) return false;
    line->baud = BaudOf(cfgetospeed(&t));
    const tcflag_t size = t.c_cflag & CSIZE;
    line->dataBits = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
    line->parity = (t.c_cflag & PARENB) != 0;
    line->stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    return true;
}

}  // namespace

int ConverterReading(double volts) {
    if (volts <= 0) return 0;
    return std::min(1023, static_cast<int>(std::floor(volts * 1024.0 / (kSupplyMillivolts / 1000.0) + 1e-9)));
}

int SimavrMillivoltsFor(double volts) {
    const int reading = ConverterReading(volts);
    // The smallest whole millivolt value that simavr's floor(mV * 1023 / 5000) maps to `reading`.
    return (reading * static_cast<int>(kSupplyMillivolts) + 1022) / 1023;
}

// The simulated chip and both directions of its serial line. Lives on the
// emulation thread only, apart from construction.
class Emulation {
public:
    explicit Emulation(const std::string& firmware) {
        avr_global_logger_set(QuietLogger);
        avr_ = avr_make_mcu_by_name("atmega328p");
        if (!avr_) throw std::runtime_error("simavr kennt den ATmega328P nicht");
        avr_init(avr_);
        avr_->frequency = kFrequency;
        avr_->vcc = avr_->avcc = kSupplyMillivolts;
        Load(firmware);
        avr_->sleep = NoSleep;
        // simavr polls a level-triggered external interrupt on every cycle
        // while its pin is low, enabled or not, and INT0/INT1 (D2, D3) are
        // output pins here. Edge-triggered they cost nothing; the firmware
        // never enables them, so the chip behaves the same.
        avr_->data[kEicra] = 0x0A;

        // No console echo of the firmware's bytes and no sleeping on polls:
        // the bytes belong to the host, and the pacing is ours.
        std::uint32_t flags = 0;
        avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
        for (avr_io_t* io = avr_->io_port; io; io = io->next) {
            if (std::strcmp(io->kind, "uart") == 0 && reinterpret_cast<avr_uart_t*>(io)->name == '0') {
                uart_ = reinterpret_cast<avr_uart_t*>(io);
            }
        }
        if (!uart_) throw std::runtime_error("simavr bietet keine serielle Schnittstelle an");
        avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), OnOutput, this);
    }

    ~Emulation() {
        if (avr_) avr_terminate(avr_);
        std::free(avr_);
    }

    double Now() const { return static_cast<double>(avr_->cycle) / kFrequency; }
    bool Alive() const { return avr_->state != cpu_Crashed && avr_->state != cpu_Done; }

    void RunUntil(double seconds) {
        const auto target = static_cast<avr_cycle_count_t>(seconds * kFrequency);
        while (avr_->cycle < target && Alive()) {
            DeliverDueInput();
            avr_cycle_count_t step = target;
            if (!input_.empty()) {
                const auto due = static_cast<avr_cycle_count_t>(input_.front().atSeconds * kFrequency);
                step = std::min(step, std::max(avr_->cycle + 1, due));
            }
            // A sleeping chip jumps ahead to its next timer event; a timer of
            // ours at the step's end keeps it from jumping past a byte's arrival.
            avr_cycle_timer_register(avr_, step - avr_->cycle, StepEnd, this);
            while (avr_->cycle < step && Alive()) avr_run(avr_);
            CorrectFrameTime();
        }
        DeliverDueInput();
    }

    // The firmware has switched its receiver on.
    bool Listening() const { return (avr_->data[kUcsr0b] & 0x10) != 0; }

    // The firmware's line setting, from its USART registers.
    LineSetting Line() const {
        LineSetting s;
        const int ubrr = avr_->data[kUbrr0l] | ((avr_->data[kUbrr0h] & 0x0F) << 8);
        const int divisor = (avr_->data[kUcsr0a] & 0x02) ? 8 : 16;
        s.baud = static_cast<double>(kFrequency) / divisor / (ubrr + 1);
        const int size = ((avr_->data[kUcsr0c] >> 1) & 3) | ((avr_->data[kUcsr0b] & 0x04) ? 4 : 0);
        s.dataBits = size <= 3 ? 5 + size : 8;
        s.parity = (avr_->data[kUcsr0c] & 0x20) != 0;
        s.stopBits = (avr_->data[kUcsr0c] & 0x08) ? 2 : 1;
        return s;
    }

    // Bytes the host wrote, starting on the wire at `seconds`.
    void FromHost(const std::vector<std::uint8_t>& bytes, const LineSetting& host, double seconds) {
        const double start = std::max(seconds, inLineFree_);
        inLineFree_ = start + host.FrameSeconds() * static_cast<double>(bytes.size());
        for (const ReceivedByte& r : Receive(bytes, host, Line())) {
            // simavr makes a byte readable one frame after it is handed over,
            // so it is handed over when its start bit begins.
            input_.push_back({start + r.startSeconds, r.value});
        }
    }

    // Bytes the firmware sent that have reached the host by `seconds`.
    std::vector<std::uint8_t> ToHostDue(double seconds) {
        std::vector<std::uint8_t> due;
        while (!output_.empty() && output_.front().atSeconds <= seconds) {
            due.push_back(output_.front().byte);
            output_.pop_front();
        }
        return due;
    }
    double NextOutputSeconds() const { return output_.empty() ? 1e300 : output_.front().atSeconds; }

    void SetHostLine(const LineSetting& host) { host_ = host; }
    void SetWatcher(AvrBoard::Watcher* watcher) { watcher_ = watcher; }

    void ApplyPins(int switches, const std::array<double, 2>& volts) {
        // Switches drive their pins from outside; registered as external
        // levels, so the firmware's pull-ups do not undo a pressed switch.
        for (char port : {'B', 'C'}) {
            avr_ioport_external_t external{};
            external.name = static_cast<unsigned long>(port) & 0x7Fu;
            unsigned mask = 0;
            unsigned value = 0;
            for (int i = 0; i < kWiredInputs; ++i) {
                if (kInputPins[static_cast<std::size_t>(i)].port != port) continue;
                const unsigned bit = 1u << kInputPins[static_cast<std::size_t>(i)].bit;
                mask |= bit;
                if (!((switches >> i) & 1)) value |= bit;
            }
            external.mask = mask & 0xFFu;
            external.value = value & 0xFFu;
            avr_ioctl(avr_, AVR_IOCTL_IOPORT_SET_EXTERNAL(port), &external);
            for (int bit = 0; bit < 8; ++bit) {
                if (!(mask & (1u << bit))) continue;
                const bool high = value & (1u << bit);
                avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(port), bit), high ? 1 : 0);
                const PortRegisters r = RegistersOf(port);
                avr_->data[r.pin] = static_cast<std::uint8_t>(high ? (avr_->data[r.pin] | (1u << bit))
                                                                   : (avr_->data[r.pin] & ~(1u << bit)));
            }
        }
        for (std::size_t i = 0; i < kAnalogChannels.size(); ++i) {
            const auto millivolts = static_cast<std::uint32_t>(SimavrMillivoltsFor(volts[i]));
            avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_ADC_GETIRQ, static_cast<int>(ADC_IRQ_ADC0) + kAnalogChannels[i]),
                          millivolts);
        }
    }

    bool PinHigh(const AvrPin& pin) const {
        const PortRegisters r = RegistersOf(pin.port);
        const unsigned bit = 1u << pin.bit;
        return (avr_->data[r.ddr] & bit) && (avr_->data[r.port] & bit);
    }

private:
    struct Timed {
        double atSeconds;
        std::uint8_t byte;
    };

    void Load(const std::string& firmware) {
        const bool hex = firmware.size() > 4 && firmware.compare(firmware.size() - 4, 4, ".hex") == 0;
        if (!hex) {
            elf_firmware_t f{};
            if (elf_read_firmware(firmware.c_str(), &f) != 0) {
                throw std::runtime_error("Firmware nicht lesbar: " + firmware);
            }
            f.frequency = kFrequency;
            std::strcpy(f.mmcu, "atmega328p");
            avr_load_firmware(avr_, &f);
            return;
        }
        ihex_chunk_p chunks = nullptr;
        const int count = read_ihex_chunks(firmware.c_str(), &chunks);
        if (count <= 0) throw std::runtime_error("Firmware nicht lesbar: " + firmware);
        for (int i = 0; i < count; ++i) {
            const ihex_chunk_t& c = chunks[i];
            if (c.baseaddr + c.size > avr_->flashend + 1) {
                free_ihex_chunks(chunks);
                throw std::runtime_error("Firmware passt nicht in den Flash-Speicher: " + firmware);
            }
            std::memcpy(avr_->flash + c.baseaddr, c.data, c.size);
            avr_->codeend = std::max<std::uint32_t>(avr_->codeend, c.baseaddr + c.size);
        }
        free_ihex_chunks(chunks);
        avr_->pc = 0;
    }

    // simavr times a frame as if it always had a parity bit, and only when the
    // baud register is written: give the UART the frame time the chip has.
    void CorrectFrameTime() {
        const LineSetting s = Line();
        const auto cycles = static_cast<avr_cycle_count_t>(std::llround(kFrequency * s.FrameSeconds()));
        if (uart_->cycles_per_byte != cycles) uart_->cycles_per_byte = cycles;
    }

    bool ReceiverFull() const {
        return ((uart_->input.write + 1) & (uart_fifo_fifo_size - 1)) == uart_->input.read;
    }

    // Bytes due at the chip's pin, held while the receiver is off or full
    // (simavr would drop them, a real chip's buffer would not be offered them).
    void DeliverDueInput() {
        const double now = Now();
        while (!input_.empty() && input_.front().atSeconds <= now && Listening() && !ReceiverFull()) {
            const std::uint8_t byte = input_.front().byte;
            input_.pop_front();
            avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), byte);
            if (watcher_ && *watcher_) (*watcher_)(true, byte);
        }
    }

    static avr_cycle_count_t StepEnd(avr_t*, avr_cycle_count_t, void*) { return 0; }

    // Real time is kept by the board's own pacing, not by sleeping in simavr.
    static void NoSleep(avr_t*, avr_cycle_count_t) {}

    static void OnOutput(avr_irq_t*, std::uint32_t value, void* param) {
        auto* self = static_cast<Emulation*>(param);
        const std::uint8_t byte = static_cast<std::uint8_t>(value);
        const LineSetting chip = self->Line();
        const double start = std::max(self->Now(), self->outLineFree_);
        self->outLineFree_ = start + chip.FrameSeconds();
        if (self->watcher_ && *self->watcher_) (*self->watcher_)(false, byte);
        for (const ReceivedByte& r : Receive({byte}, chip, self->host_)) {
            // A framing error on the computer's side loses the byte.
            if (!r.framingError) self->output_.push_back({start + r.doneSeconds, r.value});
        }
    }

    avr_t* avr_ = nullptr;
    avr_uart_t* uart_ = nullptr;
    LineSetting host_;
    std::deque<Timed> input_;
    std::deque<Timed> output_;
    double inLineFree_ = 0;
    double outLineFree_ = 0;
    AvrBoard::Watcher* watcher_ = nullptr;
};

AvrBoard::AvrBoard(const std::string& firmware) : emulation_(std::make_unique<Emulation>(firmware)) {
    // Boot before the line is offered: the firmware's receiver is on by the
    // time a host can send anything.
    while (!emulation_->Listening() && emulation_->Now() < 2.0 && emulation_->Alive()) {
        emulation_->RunUntil(emulation_->Now() + 0.001);
    }
    if (!emulation_->Listening()) throw std::runtime_error("Die Firmware schaltet ihre serielle Schnittstelle nicht ein: " + firmware);

    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        CloseFd(master_);
        throw std::runtime_error("kein Pseudo-Terminal frei");
    }
    path_ = ptsname(master_);
    slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ >= 0) {
        termios t{};
        tcgetattr(slave_, &t);
        cfmakeraw(&t);
        cfsetspeed(&t, B9600);
        tcsetattr(slave_, TCSANOW, &t);
    }
    if (pipe2(wake_, O_CLOEXEC) != 0) {
        CloseFd(slave_);
        CloseFd(master_);
        throw std::runtime_error("keine Pipe frei");
    }
    thread_ = std::thread([this] { Run(); });
}

AvrBoard::~AvrBoard() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    (void)!write(wake_[1], "x", 1);
    thread_.join();
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
    CloseFd(slave_);
    CloseFd(master_);
}

void AvrBoard::SetSwitches(int pressed) {
    {
        std::lock_guard lock(mutex_);
        switches_ = pressed & 0xFF;
        pinsDirty_ = true;
    }
    (void)!write(wake_[1], "p", 1);
}

void AvrBoard::SetVoltage(int input, double volts) {
    if (input < 0 || input > 1) return;
    {
        std::lock_guard lock(mutex_);
        volts_[static_cast<std::size_t>(input)] = std::clamp(volts, 0.0, 5.0);
        pinsDirty_ = true;
    }
    (void)!write(wake_[1], "p", 1);
}

int AvrBoard::Outputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

int AvrBoard::ControlPort() const {
    std::lock_guard lock(mutex_);
    return controlPort_;
}

bool AvrBoard::WaitForOutputs(int value, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return outputs_ == value; });
}

bool AvrBoard::WaitForControlPort(int value, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return controlPort_ == value; });
}

void AvrBoard::Unplug() {
    {
        std::lock_guard lock(mutex_);
        unplug_ = true;
    }
    (void)!write(wake_[1], "u", 1);
}

void AvrBoard::OnTraffic(Watcher watcher) {
    std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
}

double AvrBoard::SecondsBehind() const {
    std::lock_guard lock(mutex_);
    return secondsBehind_;
}

void AvrBoard::Run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    const double simStart = emulation_->Now();
    double dropped = 0;  // emulated time given up to stay with real time
    Watcher watcher;
    emulation_->SetWatcher(&watcher);
    const auto simNow = [&] {
        return simStart + std::chrono::duration<double>(Clock::now() - wallStart).count() - dropped;
    };

    for (;;) {
        int switches = 0;
        std::array<double, 2> volts{};
        bool applyPins = false;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            if (unplug_ && master_ >= 0) {
                CloseFd(slave_);
                CloseFd(master_);
            }
            watcher = watcher_;
            applyPins = pinsDirty_;
            pinsDirty_ = false;
            switches = switches_;
            volts = volts_;
        }
        if (applyPins) emulation_->ApplyPins(switches, volts);

        if (LineSetting host; HostLineOf(master_, &host)) emulation_->SetHostLine(host);

        double target = simNow();
        if (target - emulation_->Now() > kMaxLagSeconds) {
            dropped += target - emulation_->Now() - kSliceSeconds;
            target = simNow();
            std::lock_guard lock(mutex_);
            secondsBehind_ = dropped;
        }
        emulation_->RunUntil(target);

        int outputs = 0;
        for (std::size_t i = 0; i < kOutputPins.size(); ++i) {
            if (emulation_->PinHigh(kOutputPins[i])) outputs |= 1 << i;
        }
        const int control = emulation_->PinHigh(kControlPortPin) ? 1 : 0;
        {
            std::lock_guard lock(mutex_);
            if (outputs != outputs_ || control != controlPort_) {
                outputs_ = outputs;
                controlPort_ = control;
                changed_.notify_all();
            }
        }

        const std::vector<std::uint8_t> answer = emulation_->ToHostDue(simNow());
        if (!answer.empty() && master_ >= 0) (void)!write(master_, answer.data(), answer.size());

        // Sleep until the next slice or the next answer byte is due, or the host writes.
        const double untilNext =
            std::min(kSliceSeconds, std::max(0.0, emulation_->NextOutputSeconds() - simNow()));
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {master_, POLLIN, 0}};
        const nfds_t watched = master_ >= 0 ? 2 : 1;
        const timespec wait{0, static_cast<long>(untilNext * 1e9)};
        if (ppoll(fds, watched, &wait, nullptr) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            (void)!read(wake_[0], drain, sizeof drain);
        }
        if (watched == 2 && (fds[1].revents & POLLIN)) {
            std::uint8_t buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                LineSetting host;
                HostLineOf(master_, &host);
                emulation_->FromHost(std::vector<std::uint8_t>(buffer, buffer + n), host, simNow());
            }
        } else if (watched == 2 && (fds[1].revents & (POLLHUP | POLLERR))) {
            // Nobody holds the line open: nothing to hear until someone does.
            const timespec pause{0, 2000000};
            ppoll(nullptr, 0, &pause, nullptr);
        }
    }
}

}  // namespace movrant::avrboard
