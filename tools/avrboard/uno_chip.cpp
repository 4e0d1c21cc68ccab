#include "avrboard/uno_chip.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>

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

// Bytes from the host still on their way to the chip. A real port holds one
// page between write() and the wire (Linux's serial drivers keep a 4096-byte
// transmit buffer) and makes the writer wait beyond it. The emulator reads the
// pseudo-terminal as fast as it is written and cannot make anyone wait, so
// what does not fit is lost. At 9600 baud this is over four seconds of line;
// the program, which sends one byte and pauses, never comes near it.
constexpr std::size_t kHostBytesInFlight = 4096;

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

void QuietLogger(avr_t*, const int level, const char* format, va_list ap) {
    if (level <= LOG_ERROR) {
        std::fputs("simavr: ", stderr);
        std::vfprintf(stderr, format, ap);
    }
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

class UnoChip::Impl {
public:
    explicit Impl(const std::string& firmware) {
        avr_global_logger_set(QuietLogger);
        avr_ = avr_make_mcu_by_name("atmega328p");
        if (!avr_) throw std::runtime_error("simavr kennt den ATmega328P nicht");
        avr_init(avr_);
        avr_->frequency = kFrequency;
        avr_->vcc = avr_->avcc = kSupplyMillivolts;
        Load(firmware);
        avr_->sleep = NoSleep;
        AfterReset();
        for (avr_io_t* io = avr_->io_port; io; io = io->next) {
            if (std::strcmp(io->kind, "uart") == 0 && reinterpret_cast<avr_uart_t*>(io)->name == '0') {
                uart_ = reinterpret_cast<avr_uart_t*>(io);
            }
        }
        if (!uart_) throw std::runtime_error("simavr bietet keine serielle Schnittstelle an");
        avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), OnOutput, this);
    }

    ~Impl() {
        if (avr_) avr_terminate(avr_);
        std::free(avr_);
    }

    double Now() const { return static_cast<double>(cycleOffset_ + avr_->cycle) / kFrequency; }
    bool Alive() const { return avr_->state != cpu_Crashed && avr_->state != cpu_Done; }

    void RunUntil(double seconds) {
        const avr_cycle_count_t target = CycleAt(seconds);
        if (avr_->cycle < target && Now() < bootedAt_) {
            // In the bootloader: the sketch does not run, its clock does not tick.
            avr_->cycle = std::min(target, CycleAt(bootedAt_));
        }
        while (avr_->cycle < target && Alive()) {
            DeliverDueInput();
            avr_cycle_count_t step = target;
            if (!input_.empty()) step = std::min(step, std::max(avr_->cycle + 1, CycleAt(input_.front().atSeconds)));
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
    // The program sends one byte at a time with a pause after it. Bytes that
    // reach the emulator together (this thread woke late) are still separate
    // frames on the wire: each is resampled on its own, and the next starts
    // only when both ends are done with the one before.
    void FromHost(const std::vector<std::uint8_t>& bytes, const LineSetting& host, double seconds) {
        if (seconds < bootedAt_) return;  // the bootloader has the line and takes them
        const LineSetting chip = Line();
        const double spacing = std::max(host.FrameSeconds(), chip.FrameSeconds());
        for (std::uint8_t byte : bytes) {
            if (input_.size() >= kHostBytesInFlight) return;
            const double start = std::max(seconds, inLineFree_);
            inLineFree_ = start + spacing;
            for (const ReceivedByte& r : Receive({byte}, host, chip)) {
                // simavr makes a byte readable one frame after it is handed
                // over, so it is handed over when its start bit begins.
                input_.push_back({start + r.startSeconds, inLineFree_, r.value});
            }
        }
    }

    // The host let go of the line: what it sent and the chip has not taken is
    // gone with it, and the line is free once the frame on it has ended.
    void DropHostInput() {
        input_.clear();
        inLineFree_ = std::min(inLineFree_, takenLineFree_);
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
    void SetWatcher(const Watcher* watcher) { watcher_ = watcher; }

    // A reset, as the Uno's DTR line gives one when its port opens: the
    // bootloader keeps the sketch from running for `bootSeconds`, bytes
    // meanwhile are lost, and the sketch then starts from the beginning.
    void Reset(double bootSeconds) {
        const double now = Now();
        const avr_cycle_count_t before = cycleOffset_ + avr_->cycle;
        avr_reset(avr_);
        cycleOffset_ = before - avr_->cycle;  // simavr may start counting again at 0
        AfterReset();
        bootedAt_ = now + bootSeconds;
        DropHostInput();
        output_.clear();
        ApplyPins(switches_, volts_);
    }

    void ApplyPins(int switches, const std::array<double, 2>& volts) {
        switches_ = switches;
        volts_ = volts;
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
    struct Incoming {
        double atSeconds;     // its start bit at the chip's pin
        double lineFreeAt;    // the end of the host's frame it came in
        std::uint8_t byte;
    };

    avr_cycle_count_t CycleAt(double seconds) const {
        const auto cycles = static_cast<avr_cycle_count_t>(std::llround(seconds * kFrequency));
        return cycles > cycleOffset_ ? cycles - cycleOffset_ : 0;
    }

    // Settings a reset clears.
    void AfterReset() {
        // simavr polls a level-triggered external interrupt on every cycle
        // while its pin is low, enabled or not, and INT0/INT1 (D2, D3) are
        // output pins here. Edge-triggered they cost nothing; the firmware
        // never enables them, so the chip behaves the same.
        avr_->data[kEicra] = 0x0A;
        // No console echo of the firmware's bytes and no sleeping on polls:
        // the bytes belong to the host, and the pacing is ours.
        std::uint32_t flags = 0;
        avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    }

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

    // Bytes due at the chip's pin, held while the receiver is off (simavr
    // would drop them). While its buffer is full, a due byte waits as in the
    // chip's shift register and is lost when the next one's start bit
    // arrives: a data overrun.
    void DeliverDueInput() {
        const double now = Now();
        while (!input_.empty() && input_.front().atSeconds <= now && Listening()) {
            const bool overrun = ReceiverFull();
            if (overrun && (input_.size() < 2 || input_[1].atSeconds > now)) break;
            const Incoming in = input_.front();
            input_.pop_front();
            takenLineFree_ = std::max(takenLineFree_, in.lineFreeAt);
            if (overrun) continue;
            avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), in.byte);
            if (watcher_ && *watcher_) (*watcher_)(true, in.byte);
        }
    }

    static avr_cycle_count_t StepEnd(avr_t*, avr_cycle_count_t, void*) { return 0; }

    // Real time is kept by the board's own pacing, not by sleeping in simavr.
    static void NoSleep(avr_t*, avr_cycle_count_t) {}

    static void OnOutput(avr_irq_t*, std::uint32_t value, void* param) {
        auto* self = static_cast<Impl*>(param);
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
    std::deque<Incoming> input_;
    std::deque<Timed> output_;
    double inLineFree_ = 0;
    double takenLineFree_ = 0;  // the end of the last host frame the chip took or lost
    avr_cycle_count_t cycleOffset_ = 0;  // cycles before the last reset
    double bootedAt_ = 0;
    int switches_ = 0;
    std::array<double, 2> volts_{};
    double outLineFree_ = 0;
    const Watcher* watcher_ = nullptr;
};


UnoChip::UnoChip(const std::string& firmware) : impl_(std::make_unique<Impl>(firmware)) {}
UnoChip::~UnoChip() = default;

double UnoChip::Now() const { return impl_->Now(); }
bool UnoChip::Alive() const { return impl_->Alive(); }
bool UnoChip::Listening() const { return impl_->Listening(); }
LineSetting UnoChip::Line() const { return impl_->Line(); }
void UnoChip::RunUntil(double seconds) { impl_->RunUntil(seconds); }
void UnoChip::FromHost(const std::vector<std::uint8_t>& bytes, const LineSetting& host, double seconds) {
    impl_->FromHost(bytes, host, seconds);
}
void UnoChip::DropHostInput() { impl_->DropHostInput(); }
std::vector<std::uint8_t> UnoChip::ToHostDue(double seconds) { return impl_->ToHostDue(seconds); }
double UnoChip::NextOutputSeconds() const { return impl_->NextOutputSeconds(); }
void UnoChip::SetHostLine(const LineSetting& host) { impl_->SetHostLine(host); }
void UnoChip::SetWatcher(const Watcher* watcher) { impl_->SetWatcher(watcher); }
void UnoChip::ApplyPins(int switches, const std::array<double, 2>& volts) { impl_->ApplyPins(switches, volts); }
bool UnoChip::PinHigh(const AvrPin& pin) const { return impl_->PinHigh(pin); }
void UnoChip::Reset(double bootSeconds) { impl_->Reset(bootSeconds); }

}  // namespace movrant::avrboard
