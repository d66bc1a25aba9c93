#pragma once

#include <string>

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
};

}  // namespace engine::ui
