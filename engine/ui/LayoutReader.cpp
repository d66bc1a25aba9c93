#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/JsonDocument.h"
#include "engine/base/Log.h"
#include "engine/base/ReadAheadStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// Layouts read and parsed on the loader thread, for the next build of their
// names. Never destroyed: the loader thread may hand one in at exit.
ReadAheadStore<std::unique_ptr<JsonDocument>>& readAheads() {
    static auto* store = new ReadAheadStore<std::unique_ptr<JsonDocument>>();
    return *store;
}

std::unique_ptr<JsonDocument> parse(const std::string& json) {
    auto parsed = std::make_unique<JsonDocument>(json.size());
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    parsed->get().Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    return parsed;
}

}  // namespace

void LayoutReader::preloadAsync(const std::string& name) {
    if (name.empty()) return;
    readAheads().started(name);
    const std::uint64_t generation = FileUtils::getInstance()->getSearchPathGeneration();
    TextureCache::getInstance()->runInBackgroundWithPictures(
        [name, generation] {
            std::string text;
            std::unique_ptr<JsonDocument> parsed;
            if (FileUtils::getInstance()->readQuietly(name, &text)) parsed = parse(text);
            // What cannot be read or parsed is left for the build, which
            // reports it.
            if (!parsed || parsed->get().HasParseError()) {
                readAheads().failed(name);
                return std::vector<std::string>();
            }
            std::vector<std::string> pictures;
            const rapidjson::Document& document = parsed->get();
            if (document.IsObject() && document.HasMember("root")) {
                pictures = LayoutBuilder::picturesOf(document["root"]);
            }
            readAheads().finished(name, generation, std::move(parsed));
            return pictures;
        },
        nullptr);
}

bool LayoutReader::holdsReadAheadForTests(const std::string& name) {
    return readAheads().holds(name);
}

Widget* LayoutReader::createWidgetFromFile(const std::string& name) {
    const std::uint64_t generation = FileUtils::getInstance()->getSearchPathGeneration();
    if (auto document = readAheads().take(name, generation)) {
        return createWidgetFromDocument((*document)->get(), name);
    }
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
    const std::unique_ptr<JsonDocument> parsed = parse(json);
    const rapidjson::Document& document = parsed->get();
    if (document.HasParseError()) {
        log("LayoutReader: %s: invalid JSON at byte %zu: %s", source.c_str(),
            document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
        return nullptr;
    }
    return createWidgetFromDocument(document, source);
}

Widget* LayoutReader::createWidgetFromDocument(const rapidjson::Document& document,
                                               const std::string& source) {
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
