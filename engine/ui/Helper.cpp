#include "engine/ui/Helper.h"

#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

template <typename Matches>
Widget* seek(Node* node, const Matches& matches) {
    if (!node) return nullptr;
    if (auto* widget = dynamic_cast<Widget*>(node); widget && matches(widget)) return widget;
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&](const Widget* w) { return w->getName() == name; });
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return seek(root, [&](const Widget* w) { return w->getTag() == tag; });
}

}  // namespace engine::ui
