#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

// Deep widget lookups: depth first in drawing order, the root itself first;
// the first match wins. Plain nodes between widgets are searched through.
class Helper {
public:
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);

    // The named widget when it has type T, else null.
    template <typename T>
    static T* seekWidget(Node* root, const std::string& name) {
        return dynamic_cast<T*>(seekWidgetByName(root, name));
    }
};

}  // namespace engine::ui
