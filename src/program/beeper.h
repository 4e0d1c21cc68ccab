#pragma once
// "SignalTon": the system's default beep, played by the front end.
namespace movrant {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

}  // namespace movrant
