// Feeds arbitrary bytes through the level-file reader (the same parsing that
// openFile runs on a file's contents) and checks the table it builds: no
// field holds a carriage return and reads outside the table give "".

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "shell/CSVFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CSVFile csv(",");
    csv.parseText(bytes);

    for (int row = 0; row < csv.getRows(); ++row) {
        for (int col = 0; col < csv.getCols(); ++col) {
            if (std::strchr(csv.getData(row, col), '\r') != nullptr) __builtin_trap();
        }
        if (*csv.getData(row, csv.getCols()) != '\0') __builtin_trap();
    }
    if (*csv.getData(csv.getRows(), 0) != '\0' || *csv.getData(-1, 0) != '\0') __builtin_trap();
    return 0;
}
