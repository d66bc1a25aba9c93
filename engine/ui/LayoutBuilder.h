#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"

namespace engine::ui {

class LayoutFields;
class PageView;
class Widget;

// Turns the "root" object of a layout file into a widget tree (the format is
// in docs/layout-format.md). Faults are logged with the source name and the
// widget; a bad field is ignored, a widget of unknown type is skipped with
// its subtree, and so is anything nested deeper than MAX_DEPTH or past
// MAX_WIDGETS widgets.
class LayoutBuilder {
public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr int MAX_WIDGETS = 10000;
    static constexpr float MAX_COORDINATE = 1000000;
    static constexpr float MAX_SIZE = 100000;

    explicit LayoutBuilder(const std::string& source) : source_(source) {}

    // Null when the root cannot be built.
    RefPtr<Widget> buildRoot(const rapidjson::Value& root);
    // The pictures the tree under `root` names, each once, in file order;
    // nothing is checked or logged (the build does that).
    static std::vector<std::string> picturesOf(const rapidjson::Value& root);

private:
    RefPtr<Widget> build(const rapidjson::Value& object, int depth, bool isRoot);
    RefPtr<Widget> createOfType(const std::string& type);
    void applyContent(Widget* widget, const std::string& type, const LayoutFields& fields);
    void applyGeometry(Widget* widget, const LayoutFields& fields, bool isRoot);
    void applyLayout(Widget* widget, const LayoutFields& fields);
    void applyContainer(Widget* widget, const std::string& type, const LayoutFields& fields);
    void addChildren(Widget* widget, const LayoutFields& fields, int depth);
    void addPages(PageView* pageView, const LayoutFields& fields, int depth);
    void reportUnknownFields(const std::string& type, const LayoutFields& fields);
    std::string labelOf(const rapidjson::Value& object) const;

    const std::string& source_;
    int widgetCount_ = 0;
    bool countReported_ = false;
};

}  // namespace engine::ui
