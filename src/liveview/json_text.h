#pragma once
// The few pieces of JSON text the live documents are made of. Numbers never
// depend on the C locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace movrant::live {

// `utf8` as a JSON string with its quotes; quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view utf8);

// The shortest decimal text that reads back as `value` ("51", "102.3").
std::string JsonNumber(double value);

// `value` with two decimals as the meters and exports round it ("2.49").
std::string JsonTwoDecimals(double value);

}  // namespace movrant::live
