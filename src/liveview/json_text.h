#pragma once
// The few pieces of JSON text the live documents are made of (strings are
// common/json_string.h). Numbers never depend on the C locale.
#include <cstdint>
#include <string>

#include "common/json_string.h"

namespace movrant::live {

// The shortest decimal text that reads back as `value` ("51", "102.3").
std::string JsonNumber(double value);

// `value` with two decimals as the meters and exports round it ("2.49").
std::string JsonTwoDecimals(double value);

}  // namespace movrant::live
