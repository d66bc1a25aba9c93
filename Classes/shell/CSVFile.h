#pragma once

#include <string>
#include <string_view>
#include <vector>

// A comma-separated text file as a table of text fields. Lines end at a
// carriage return (a line feed alone ends none); quoted fields may hold
// separators and doubled quotes.
class CSVFile {
public:
    // Any one character of `separator` ends a field.
    explicit CSVFile(const std::string& separator);

    // Reads the named resource and appends its rows. False (logged, nothing
    // appended) when the file cannot be found or read.
    bool openFile(const char* name);
    // Has the named resource read and parsed on the engine's loader thread,
    // for a screen that prepares the next one: the next openFile of the name
    // takes those rows (when the search paths and the separators are still
    // the same) instead of going to the disk. A file that cannot be read there
    // is left for openFile, which reports it.
    static void preloadAsync(const std::string& name, const std::string& separator);
    // Appends the rows of a file's bytes; the text ends at a NUL byte.
    void parseText(const std::string& bytes);

    // The field at (row, col), or "" outside the table. Valid while the table lives.
    const char* getData(int row, int col) const;
    int getRows() const { return static_cast<int>(rows_.size()); }
    // Field count of the widest row.
    int getCols() const { return cols; }

    // Splits at every character of `separators`; runs of them count as one
    // and give no empty token.
    static void StringSplit(const std::string& text, const std::string& separators,
                            std::vector<std::string>& tokens);
    // The same, as views into `text`.
    static void StringSplit(std::string_view text, std::string_view separators,
                            std::vector<std::string_view>& tokens);

private:
    void split(std::string_view line, std::vector<std::string>& fields) const;
    // Each reads one field starting at `start` and returns where reading
    // stopped: at a separator or the end of the line.
    std::size_t advplain(std::string_view line, std::string& field, std::size_t start) const;
    std::size_t advquoted(std::string_view line, std::string& field, std::size_t start) const;

    std::vector<std::vector<std::string>> rows_;
    std::string separator_;
    int cols = 0;
};
