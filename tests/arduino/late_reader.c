/* A firmware busy elsewhere: it switches its serial receiver on, then reads
   nothing for 200 ms, then echoes every byte. What it echoes is what the
   chip kept of the bytes that came while nobody read them. */
#include <avr/io.h>
#include <util/delay.h>

int main(void) {
    /* 9600 baud at 16 MHz in double-speed mode, as the Arduino core sets it. */
    UCSR0A = _BV(U2X0);
    UBRR0 = 207;
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
    UCSR0B = _BV(RXEN0) | _BV(TXEN0);
    _delay_ms(200);
    for (;;) {
        loop_until_bit_is_set(UCSR0A, RXC0);
        const uint8_t byte = UDR0;
        loop_until_bit_is_set(UCSR0A, UDRE0);
        UDR0 = byte;
    }
}
