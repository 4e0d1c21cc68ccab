/*
 * Wraps another ProgramHardware: each board operation is carried out on the inner object first and
 * then reported to the sink as one text line, so the trace follows the access and a read can carry
 * its result.
 */
#include "program/tracing_hardware.h"

#include <initializer_list>
#include <string>

namespace movrant {
namespace {

// Joins the operation name and its arguments with single blanks, e.g. Call("WriteAnalog", {2, 17})
// gives "WriteAnalog 2 17"; with no arguments the name stands alone.
std::string Call(std::string_view name, std::initializer_list<int> args) {
    std::string line(name);
    for (int a : args) line += ' ' + std::to_string(a);
    return line;
}

// Appends " -> " and the returned value to a call line, e.g. "ReadInputs -> 37".
std::string Result(std::string line, int result) { return line + " -> " + std::to_string(result); }

}  // namespace

int TracingHardware::ReadAnalog(int channel) {
    // The inner read runs before the report so that the line can include the value it returned.
    const int v = inner_.ReadAnalog(channel);
    sink_(Result(Call("ReadAnalog", {channel}), v));
    return v;
}

int TracingHardware::ReadInputs() {
    const int v = inner_.ReadInputs();
    sink_(Result(Call("ReadInputs", {}), v));
    return v;
}

void TracingHardware::WriteOutputs(int value) {
    // Writes return nothing, so their lines hold only the name and the arguments.
    inner_.WriteOutputs(value);
    sink_(Call("WriteOutputs", {value}));
}

void TracingHardware::WriteAnalog(int channel, int value) {
    inner_.WriteAnalog(channel, value);
    sink_(Call("WriteAnalog", {channel, value}));
}

void TracingHardware::WriteControlPort(int value) {
    inner_.WriteControlPort(value);
    sink_(Call("WriteControlPort", {value}));
}

int TracingHardware::ReadControlPort() {
    const int v = inner_.ReadControlPort();
    sink_(Result(Call("ReadControlPort", {}), v));
    return v;
}

int TracingHardware::ReadStartButton() {
    const int v = inner_.ReadStartButton();
    sink_(Result(Call("ReadStartButton", {}), v));
    return v;
}

}  // namespace movrant
