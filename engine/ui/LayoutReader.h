#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine::ui {

class Widget;

// Builds widget trees from the project's layout files (JSON, "*.json"; the
// format is in docs/layout-format.md). Both entry points return the root
// widget, autoreleased, or null with a log line when the file is missing,
// is not valid JSON, has no "version" 1 or no usable "root". Faults inside
// the tree are logged and skipped (see LayoutBuilder); nothing here throws
// or crashes on bad input. A missing picture is logged and its widget stays,
// empty.
class LayoutReader {
public:
    static Widget* createWidgetFromFile(const std::string& name);
    // `source` names the text in log lines.
    static Widget* createWidgetFromString(const std::string& json,
                                          const std::string& source = "<string>");
    // Reads and parses the file on the engine's loader thread, with the
    // pictures it names, for a screen that prepares the next one: the next
    // createWidgetFromFile of the name builds from that reading (when the
    // search paths are still the same) instead of the disk. A file that
    // cannot be read or parsed there is left for that call, which reports it.
    static void preloadAsync(const std::string& name);
    // Whether a reading of the name is held for its next build.
    static bool holdsReadAheadForTests(const std::string& name);

private:
    static Widget* createWidgetFromDocument(const rapidjson::Document& document,
                                            const std::string& source);
};

}  // namespace engine::ui
