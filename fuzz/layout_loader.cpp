// Feeds arbitrary bytes to the layout loader as a layout file's text and
// checks the tree it builds stays within the loader's limits (depth and
// widget count); whatever was built is released before the next input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

// Widgets in the subtree; traps when one lies deeper than the loader allows
// (a scroll view's inner container counts as one level of its own).
int countWidgets(const engine::Node* node, int depth) {
    if (depth > 2 * engine::ui::LayoutBuilder::MAX_DEPTH + 1) __builtin_trap();
    int count = dynamic_cast<const engine::ui::Widget*>(node) ? 1 : 0;
    for (const engine::Node* child : node->getChildren()) count += countWidgets(child, depth + 1);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSinks::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::Widget* root = engine::ui::LayoutReader::createWidgetFromString(text, "fuzz");
    if (root) {
        // Scroll and page views add one inner container per view.
        int widgets = countWidgets(root, 1);
        if (widgets > 2 * engine::ui::LayoutBuilder::MAX_WIDGETS) __builtin_trap();
        engine::ui::Helper::seekWidgetByName(root, "Button_0");
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
