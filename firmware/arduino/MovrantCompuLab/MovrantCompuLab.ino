// MovrantCompuLab: an Arduino Uno that answers like a CompuLAB interface
// board, so Movrant Definition finds it ("Hardware suchen"), reads its
// switches and potentiometers and drives its LEDs.
//
// Line: 9600 baud, 8 data bits, no parity, 1 stop bit. The program sends one
// command byte, sometimes followed by one parameter byte:
//
//   13       -> answers 2 (the program's question "are you an Arduino?")
//   211      -> answers the eight inputs as one byte (bit n = input n)
//   60       -> answers analogue input A, 0..255
//   58       -> answers analogue input B, 0..255
//   81, v    -> sets the eight outputs to the bits of v (no answer)
//   14, v    -> control port on (v not 0) or off (v = 0) (no answer)
//
// Every other byte is ignored without an answer: the zeros and the questions
// that the search sends for the other boards reach the Arduino first, and so
// does line noise from questions sent at other speeds. A command whose
// parameter byte does not follow within kParameterTimeoutMs is dropped.
//
// ---------------------------------------------------------------------------
// PIN MAP (the same table is in README.md)
//
//   What                 Arduino pins           Wiring
//   Outputs 0..7         D2 D3 D4 D5 D6 D7 D8 D9 LED + 330 Ohm resistor to GND
//   Inputs 0..6          D10 D11 D12 A2 A3 A4 A5 switch to GND (pressed = 1)
//   Input 7              -                       no pin left, always 0
//   Analogue input A     A0                      potentiometer wiper (ends 5V, GND)
//   Analogue input B     A1                      potentiometer wiper (ends 5V, GND)
//   Control port         D13                     the board's "L" LED shows it
//   Serial line          D0 D1                   USB: leave free
//
// The Uno has 18 free pins and a CompuLAB needs 19. Input 7 gives way to the
// control port by default. Set kInput7OnD13 to true to read input 7 on D13
// instead; the control-port command is then accepted and switches nothing.
// ---------------------------------------------------------------------------

#include <avr/sleep.h>

const bool kInput7OnD13 = false;

const uint8_t kNoPin = 255;
const uint8_t kOutputPins[8] = {2, 3, 4, 5, 6, 7, 8, 9};
const uint8_t kInputPins[8] = {10, 11, 12, A2, A3, A4, A5, kInput7OnD13 ? 13 : kNoPin};
const uint8_t kAnalogA = A0;
const uint8_t kAnalogB = A1;
const uint8_t kControlPortPin = kInput7OnD13 ? kNoPin : 13;

const unsigned long kParameterTimeoutMs = 100;

const uint8_t kCmdIdentify = 13;
const uint8_t kCmdInputs = 211;
const uint8_t kCmdAnalogA = 60;
const uint8_t kCmdAnalogB = 58;
const uint8_t kCmdOutputs = 81;
const uint8_t kCmdControlPort = 14;
const uint8_t kIdentity = 2;

int pendingCommand = -1;  // a command still waiting for its parameter byte
unsigned long pendingSince = 0;

void writeOutputs(uint8_t value) {
  for (uint8_t bit = 0; bit < 8; ++bit) {
    digitalWrite(kOutputPins[bit], (value >> bit) & 1 ? HIGH : LOW);
  }
}

// A switch pulls its pin to GND against the internal pull-up: LOW is pressed.
uint8_t readInputs() {
  uint8_t value = 0;
  for (uint8_t bit = 0; bit < 8; ++bit) {
    if (kInputPins[bit] != kNoPin && digitalRead(kInputPins[bit]) == LOW) value |= 1 << bit;
  }
  return value;
}

// The converter's ten bits, cut to the eight a CompuLAB delivers.
uint8_t readAnalog(uint8_t pin) { return analogRead(pin) >> 2; }

void setControlPort(uint8_t value) {
  if (kControlPortPin != kNoPin) digitalWrite(kControlPortPin, value != 0 ? HIGH : LOW);
}

void finishCommand(uint8_t command, uint8_t parameter) {
  if (command == kCmdOutputs) writeOutputs(parameter);
  if (command == kCmdControlPort) setControlPort(parameter);
}

void startCommand(uint8_t command) {
  switch (command) {
    case kCmdIdentify:
      Serial.write(kIdentity);
      break;
    case kCmdInputs:
      Serial.write(readInputs());
      break;
    case kCmdAnalogA:
      Serial.write(readAnalog(kAnalogA));
      break;
    case kCmdAnalogB:
      Serial.write(readAnalog(kAnalogB));
      break;
    case kCmdOutputs:
    case kCmdControlPort:
      pendingCommand = command;
      pendingSince = millis();
      break;
    default:
      break;  // not ours: stay silent
  }
}

// Nothing to do until the next byte (or the next millisecond tick): the chip
// idles, with the serial receiver and the timers running. Interrupts are
// enabled only by the instruction right before SLEEP, so a byte that arrives
// after the check still wakes the chip instead of waiting for the next tick.
void idleUntilInterrupt() {
  set_sleep_mode(SLEEP_MODE_IDLE);
  cli();
  if (Serial.available() > 0) {
    sei();
    return;
  }
  sleep_enable();
  sei();
  sleep_cpu();
  sleep_disable();
}

void setup() {
  for (uint8_t bit = 0; bit < 8; ++bit) {
    pinMode(kOutputPins[bit], OUTPUT);
    digitalWrite(kOutputPins[bit], LOW);
    if (kInputPins[bit] != kNoPin) pinMode(kInputPins[bit], INPUT_PULLUP);
  }
  if (kControlPortPin != kNoPin) {
    pinMode(kControlPortPin, OUTPUT);
    digitalWrite(kControlPortPin, LOW);
  }
  Serial.begin(9600);
}

void loop() {
  // A parameter that never came: forget the half command, so the next byte
  // is read as a command again.
  if (pendingCommand >= 0 && millis() - pendingSince > kParameterTimeoutMs) pendingCommand = -1;
  if (Serial.available() <= 0) {
    idleUntilInterrupt();
    return;
  }
  const uint8_t received = Serial.read();
  if (pendingCommand >= 0) {
    const uint8_t command = pendingCommand;
    pendingCommand = -1;
    finishCommand(command, received);
  } else {
    startCommand(received);
  }
}
