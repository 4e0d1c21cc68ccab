// Every JSON document the programs write goes through JsonString: what comes
// out must parse as JSON and give the text back, whatever bytes went in.
#include "common/json_string.h"

#include <gtest/gtest.h>

namespace movrant {
namespace {

TEST(JsonString, EscapesWhatJsonForbidsAndKeepsUtf8) {
    const struct {
        const char* text;
        const char* json;
    } rows[] = {
        {"", "\"\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"Zeile\r\nTab\tEnde", "\"Zeile\\r\\nTab\\tEnde\""},
        {"\b\f\x01\x1F", "\"\\b\\f\\u0001\\u001f\""},
        {"\x1B[2J", "\"\\u001b[2J\""},  // a terminal escape stays inert
        {"\x7F", "\"\\u007f\""},
        {"\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x94\x8C", "\"\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x94\x8C\""},  // ä € and a plug
        // Not UTF-8: a Latin-1 "ü", a cut-off sequence, an overlong "/", a surrogate.
        {"\xFC", "\"\xEF\xBF\xBD\""},
        {"a\xE2\x82", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(JsonString(row.text), row.json);
    }
}

}  // namespace
}  // namespace movrant
