// Reading a 100-row level file into the CSV table, as a level start does.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/CSVFile.h"

namespace {

// Even rows get 11 cells and odd rows 10, each a digit from 1 to 5: row 1, cell 2 gives 1 + 13 % 5
// = 4. The last row ends in a line break too.
std::string makeLevelText(int rows) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        int cells = (r % 2 == 0) ? 11 : 10;
        for (int c = 0; c < cells; ++c) {
            if (c > 0) text += ',';
            text += std::to_string(1 + (r * 7 + c * 3) % 5);
        }
        text += "\r\n";
    }
    return text;
}

void BM_CsvReadHundredRowLevel(benchmark::State& state) {
    const std::string text = makeLevelText(100);
    for (auto _ : state) {
        // A new table each round keeps the rows of one parse out of the next.
        CSVFile table(",");
        table.parseText(text);
        benchmark::DoNotOptimize(table.getRows());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CsvReadHundredRowLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
