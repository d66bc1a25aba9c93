#include "engine/ui/Helper.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// The name or tag is tested before the type: a screen's layout has hundreds
// of nodes, the map looks up several per level, and only a match pays for
// the cast.
template <typename Matches>
Widget* seek(Node* node, const Matches& matches) {
    if (!node) return nullptr;
    if (matches(node)) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&](const Node* node) { return node->getName() == name; });
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return seek(root, [&](const Node* node) { return node->getTag() == tag; });
}

}  // namespace engine::ui
