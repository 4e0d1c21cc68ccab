#pragma once
// Paths of the reader fixtures, and whole files as bytes for tests that
// rewrite them.
#include <fstream>
#include <iterator>
#include <string>

namespace movrant::test {

inline std::string DefinitionFixture(const std::string& name) {
    return std::string(MOVRANT_TEST_DATA) + "/definitions/" + name;
}

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace movrant::test
