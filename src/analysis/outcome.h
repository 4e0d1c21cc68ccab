#pragma once
// A result or the German reason there is none. Analyses refuse rather than
// return a number that does not belong to the data.
#include <optional>
#include <string>
#include <utility>

namespace movrant::analysis {

template <typename T>
class Outcome {
public:
    static Outcome Ok(T value) {
        Outcome o;
        o.value_ = std::move(value);
        return o;
    }
    static Outcome Refused(std::string message) {
        Outcome o;
        o.message_ = std::move(message);
        return o;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    // The reason when refused (UTF-8, one sentence or two); empty when ok.
    const std::string& message() const { return message_; }

private:
    Outcome() = default;
    std::optional<T> value_;
    std::string message_;
};

}  // namespace movrant::analysis
