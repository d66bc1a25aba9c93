#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

Widget* LayoutReader::createWidgetFromFile(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    if (name.empty() || !files->isFileExist(name)) {
        log("LayoutReader: layout file \"%s\" not found", name.c_str());
        return nullptr;
    }
    std::string text;
    if (!files->getContents(name, &text)) {
        log("LayoutReader: layout file \"%s\" cannot be read", name.c_str());
        return nullptr;
    }
    return createWidgetFromString(text, name);
}

Widget* LayoutReader::createWidgetFromString(const std::string& json, const std::string& source) {
    rapidjson::Document document;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        log("LayoutReader: %s: invalid JSON at byte %zu: %s", source.c_str(),
            document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
        return nullptr;
    }
    if (!document.IsObject()) {
        log("LayoutReader: %s: the layout must be a JSON object", source.c_str());
        return nullptr;
    }
    // (HasMember and [] rather than FindMember: its iterators compare
    // ambiguously under C++20 with clang.)
    if (!document.HasMember("version") || !document["version"].IsInt() ||
        document["version"].GetInt() != 1) {
        log("LayoutReader: %s: \"version\" must be 1", source.c_str());
        return nullptr;
    }
    if (!document.HasMember("root") || !document["root"].IsObject()) {
        log("LayoutReader: %s: no \"root\" widget object", source.c_str());
        return nullptr;
    }
    LayoutBuilder builder(source);
    RefPtr<Widget> widget = builder.buildRoot(document["root"]);
    if (!widget) {
        log("LayoutReader: %s: the root widget could not be built", source.c_str());
        return nullptr;
    }
    // Every widget is created autoreleased; the pool keeps the root alive
    // for the caller until the end of the frame.
    return widget.get();
}

}  // namespace engine::ui
