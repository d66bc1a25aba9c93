/*
 * Turns text into rows of string fields, read from disk or taken from an earlier read on the
 * loader thread. preloadAsync parses into a table of its own and hands the rows to a store under
 * the file's name; openFile asks that store first and otherwise reads the file itself. Either way
 * parseText cuts the text into lines and split cuts each line into fields. Rows add up over calls,
 * so several files can be stacked in one table.
 */
#include "shell/CSVFile.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/ReadAheadStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"

namespace {

// A file read and parsed on the loader thread, for the next openFile of its
// name with the same separators.
struct ParsedAhead {
    std::string separator;
    std::vector<std::vector<std::string>> rows;
    int cols = 0;
};

// Never destroyed: the loader thread may hand one in at exit.
engine::ReadAheadStore<ParsedAhead>& readAheads() {
    static auto* store = new engine::ReadAheadStore<ParsedAhead>();
    return *store;
}

}  // namespace

CSVFile::CSVFile(const std::string& separator) : separator_(separator) {}

void CSVFile::preloadAsync(const std::string& name, const std::string& separator) {
    if (name.empty()) return;
    readAheads().started(name);
    // Taken when the preload is requested, not when the job runs: if the search paths change in
    // between, the number no longer matches the one openFile asks with, and the file is read
    // afresh.
    const std::uint64_t generation = engine::FileUtils::getInstance()->getSearchPathGeneration();
    engine::TextureCache::getInstance()->runInBackground(
        [name, separator, generation] {
            std::string bytes;
            if (!engine::FileUtils::getInstance()->readQuietly(name, &bytes)) {
                readAheads().failed(name);
                return;
            }
            CSVFile table(separator);
            table.parseText(bytes);
            readAheads().finished(name, generation,
                                  ParsedAhead{separator, std::move(table.rows_), table.cols});
        },
        nullptr);
}

bool CSVFile::openFile(const char* name) {
    if (name == nullptr) {
        engine::log("CSVFile::openFile  no file name");
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Rows parsed with other separators would have other fields, so they are passed over and the
    // file is read below.
    if (auto ahead = readAheads().take(name, files->getSearchPathGeneration());
        ahead && ahead->separator == separator_) {
        rows_.insert(rows_.end(), std::make_move_iterator(ahead->rows.begin()),
                     std::make_move_iterator(ahead->rows.end()));
        cols = std::max(cols, ahead->cols);
        return true;
    }
    const std::string path = files->fullPathForFilename(name);
    // Absolute paths come back unchecked; a folder is no file either.
    if (path.empty() || !engine::FileUtils::isRegularFile(path)) {
        engine::log("CSVFile::openFile  file not found: %s", name);
        return false;
    }
    std::string bytes;
    if (!files->getContents(path, &bytes)) {
        engine::log("CSVFile::openFile  cannot read file: %s", path.c_str());
        return false;
    }
    parseText(bytes);
    return true;
}

void CSVFile::parseText(const std::string& bytes) {
    std::string_view text(bytes);
    text = text.substr(0, text.find('\0'));
    // Lines are views into the text, not copies.
    std::vector<std::string_view> lines;
    // Runs of carriage returns count as one, so "a\r\rb" gives two rows, not three. Lines are cut
    // before quotes are looked at, so a quoted field cannot hold a carriage return.
    StringSplit(text, "\r", lines);
    for (const std::string_view line : lines) {
        std::vector<std::string> fields;
        // Rows are mostly as wide as the one before (a level's 10 or 11).
        fields.reserve(rows_.empty() ? 0 : std::min<std::size_t>(rows_.back().size(), 64));
        split(line, fields);
        if (static_cast<int>(fields.size()) > cols) cols = static_cast<int>(fields.size());
        rows_.push_back(std::move(fields));
    }
}

const char* CSVFile::getData(int row, int col) const {
    if (row < 0 || row >= getRows()) return "";
    const std::vector<std::string>& fields = rows_[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<int>(fields.size())) return "";
    // Later appends may move the inner vectors but not the strings they own, so pointers given out
    // earlier stay valid.
    return fields[static_cast<std::size_t>(col)].c_str();
}

void CSVFile::StringSplit(const std::string& text, const std::string& separators,
                          std::vector<std::string>& tokens) {
    std::vector<std::string_view> views;
    StringSplit(std::string_view(text), std::string_view(separators), views);
    tokens.insert(tokens.end(), views.begin(), views.end());
}

void CSVFile::StringSplit(std::string_view text, std::string_view separators,
                          std::vector<std::string_view>& tokens) {
    // One separator (a table's carriage return) is searched as a character:
    // the general search looks each character up in the set.
    const bool one = separators.size() == 1;
    auto skip = [&](std::size_t from) {
        return one ? text.find_first_not_of(separators[0], from)
                   : text.find_first_not_of(separators, from);
    };
    auto next = [&](std::size_t from) {
        return one ? text.find(separators[0], from) : text.find_first_of(separators, from);
    };
    // With "," the text ",,a,b" goes: skip to 2, end at 3, token "a"; skip to 4, no end found,
    // token "b". In that last case end - start is huge and substr trims it to the rest.
    std::size_t start = skip(0);
    while (start != std::string_view::npos) {
        const std::size_t end = next(start);
        tokens.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = skip(end);
    }
}

// Unlike StringSplit this keeps empty fields: "a,,b" gives three, and an empty line gives one. For
// "a," the first stop is 1, below the size 2, so a second pass starts at 2 and adds "". A pass
// starts at the size at most, which substr still accepts.
void CSVFile::split(std::string_view line, std::vector<std::string>& fields) const {
    std::size_t i = 0;
    std::size_t stop = 0;
    do {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            stop = advquoted(line, field, i + 1);
        } else {
            stop = advplain(line, field, i);
        }
        fields.push_back(std::move(field));
        i = stop + 1;
    } while (stop < line.size());
}

std::size_t CSVFile::advplain(std::string_view line, std::string& field, std::size_t start) const {
    std::size_t stop = line.find_first_of(separator_, start);
    if (stop == std::string_view::npos) stop = line.size();
    field.assign(line.substr(start, stop - start));
    return stop;
}

// Starts after the opening quote. For "x,""y"""z,1 it keeps the comma, turns each doubled quote
// into one and adds the z after the closing quote: the field is x,"y"z. Without a closing quote
// the field runs to the end of the line.
std::size_t CSVFile::advquoted(std::string_view line, std::string& field, std::size_t start) const {
    field.clear();
    std::size_t j = start;
    for (; j < line.size(); ++j) {
        if (line[j] == '"') {
            if (j + 1 < line.size() && line[j + 1] == '"') {
                field += '"';
                ++j;
                continue;
            }
            // Closing quote: the rest up to the next separator is kept as it is.
            ++j;
            std::size_t stop = line.find_first_of(separator_, j);
            if (stop == std::string_view::npos) stop = line.size();
            field.append(line.substr(j, stop - j));
            return stop;
        }
        field += line[j];
    }
    return j;
}
