/*
 * Turns a parsed JSON layout into a tree of widgets. build makes one widget per object and runs
 * fixed steps on it: create by type, report unknown fields, apply content, then geometry, then
 * scroll settings, and last build pages and children by calling itself. The steps depend on that
 * order, since later ones read the size that earlier ones left. A bad object is logged and dropped
 * with everything below it while its siblings go on. picturesOf walks the same JSON without making
 * widgets, to list the pictures it names.
 */
#include "engine/ui/LayoutBuilder.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace engine::ui {
namespace {

// Bounds the names and types quoted in log messages; the widget's own name is not shortened.
constexpr std::size_t MAX_LABEL_BYTES = 64;
constexpr float MAX_FONT_SIZE = 1000;
constexpr int MAX_CELL = 4096;
constexpr int MAX_TEXT_LENGTH = 100000;
// The fields that name a picture, of whichever widget type reads them.
constexpr std::string_view PICTURE_FIELDS[] = {"normal", "pressed",         "disabled",
                                               "image",  "backgroundImage", "charMap"};
// Has to match the arrays that addPages and addChildren descend into, or pictures of nested
// widgets would be left out of the list.
constexpr std::string_view NESTING_FIELDS[] = {"children", "pages"};

// Goes by field names alone and ignores the widget type, unknown types and the widget limit, so
// the list can hold pictures that build never loads. It stops at the same depth as build.
void collectPictures(const rapidjson::Value& object, int depth, std::vector<std::string>* out,
                     std::unordered_set<std::string>* seen) {
    if (!object.IsObject() || depth > LayoutBuilder::MAX_DEPTH) return;
    for (const auto& member : object.GetObject()) {
        const std::string_view key(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsString() && member.value.GetStringLength() > 0 &&
            std::find(std::begin(PICTURE_FIELDS), std::end(PICTURE_FIELDS), key) !=
                std::end(PICTURE_FIELDS)) {
            std::string name(member.value.GetString(), member.value.GetStringLength());
            // insert reports whether the name was new, so a picture used by ten buttons is listed
            // once, at the place where it was first met. The set finds repeats; the vector keeps
            // the order.
            if (seen->insert(name).second) out->push_back(std::move(name));
        } else if (member.value.IsArray() &&
                   std::find(std::begin(NESTING_FIELDS), std::end(NESTING_FIELDS), key) !=
                       std::end(NESTING_FIELDS)) {
            for (const rapidjson::Value& child : member.value.GetArray()) {
                collectPictures(child, depth + 1, out, seen);
            }
        }
    }
}

}  // namespace

// The root is depth 1, the same start as in picturesOf, so both reach equally deep. The flag makes
// the root accept touches by default.
RefPtr<Widget> LayoutBuilder::buildRoot(const rapidjson::Value& root) {
    return build(root, 1, true);
}

std::vector<std::string> LayoutBuilder::picturesOf(const rapidjson::Value& root) {
    std::vector<std::string> pictures;
    std::unordered_set<std::string> seen;
    collectPictures(root, 1, &pictures, &seen);
    return pictures;
}

// Accepts any JSON value, since build asks for the label before it has checked that the value is
// an object. A missing, empty or non-string name gives the placeholder.
std::string LayoutBuilder::labelOf(const rapidjson::Value& object) const {
    if (object.IsObject() && object.HasMember("name")) {
        const rapidjson::Value& name = object["name"];
        if (name.IsString() && name.GetStringLength() > 0) {
            return std::string(name.GetString(),
                               std::min<std::size_t>(name.GetStringLength(), MAX_LABEL_BYTES));
        }
    }
    return "(unnamed)";
}

// The match is exact and case-sensitive, and null stands for an unknown type. A new type also
// needs its fields listed in reportUnknownFields and, if it has content of its own, a branch in
// applyContent.
RefPtr<Widget> LayoutBuilder::createOfType(const std::string& type) {
    if (type == "Layout") return RefPtr<Widget>(Layout::create());
    if (type == "Button") return RefPtr<Widget>(Button::create());
    if (type == "ImageView") return RefPtr<Widget>(ImageView::create());
    if (type == "TextAtlas") return RefPtr<Widget>(TextAtlas::create());
    if (type == "Text") return RefPtr<Widget>(Text::create());
    if (type == "TextField") return RefPtr<Widget>(TextField::create());
    if (type == "ScrollView") return RefPtr<Widget>(ScrollView::create());
    if (type == "PageView") return RefPtr<Widget>(PageView::create());
    if (type == "LoadingBar") return RefPtr<Widget>(LoadingBar::create());
    return nullptr;
}

// Returns null for anything it skips, and callers simply go on with the next object. The depth and
// count limits are tested before anything is created, so a huge or deeply nested layout cannot
// exhaust the stack or build widgets without end.
RefPtr<Widget> LayoutBuilder::build(const rapidjson::Value& object, int depth, bool isRoot) {
    std::string label = labelOf(object);
    if (!object.IsObject()) {
        log("LayoutReader: %s: a widget must be an object; skipped", source_.c_str());
        return nullptr;
    }
    if (depth > MAX_DEPTH) {
        log("LayoutReader: %s: widget \"%s\" is nested deeper than %d; skipped with its children",
            source_.c_str(), label.c_str(), MAX_DEPTH);
        return nullptr;
    }
    if (widgetCount_ >= MAX_WIDGETS) {
        // Every remaining object ends up here once the limit is reached, so the flag keeps the log
        // to one line.
        if (!countReported_) {
            log("LayoutReader: %s: more than %d widgets; the rest are skipped", source_.c_str(),
                MAX_WIDGETS);
            countReported_ = true;
        }
        return nullptr;
    }
    LayoutFields fields(object, source_, label);
    std::string type;
    if (!fields.has("type")) {
        fields.warn("no \"type\"; skipped with its children");
        return nullptr;
    }
    if (!fields.readString("type", &type)) return nullptr;
    RefPtr<Widget> widget = createOfType(type);
    if (!widget) {
        std::string clipped = type.substr(0, MAX_LABEL_BYTES);
        fields.warn("unknown type \"%s\"; skipped with its children", clipped.c_str());
        return nullptr;
    }
    // Counted before its pages and children are built, so a parent takes its place ahead of them.
    // Objects skipped above do not count.
    ++widgetCount_;
    reportUnknownFields(type, fields);
    // Content comes before geometry because pictures and text give a widget its natural size,
    // which applyGeometry takes as the start for a missing width or height. Scroll settings come
    // after geometry because the inner size defaults to the final content size.
    applyContent(widget.get(), type, fields);
    applyGeometry(widget.get(), fields, isRoot);
    applyContainer(widget.get(), type, fields);
    if (type == "PageView") addPages(static_cast<PageView*>(widget.get()), fields, depth);
    addChildren(widget.get(), fields, depth);
    return widget;
}

// Only reports; an unknown field does not stop the widget from being built. A field that is read
// elsewhere but not listed here would be reported as unknown.
void LayoutBuilder::reportUnknownFields(const std::string& type, const LayoutFields& fields) {
    // The fields each widget type reads, as sets: every field of every
    // widget is checked, and a level's first frame builds dozens of them.
    static const std::unordered_map<std::string_view, LayoutFields::Names> known = [] {
        const std::initializer_list<std::string_view> common = {
            "type",    "name",         "tag",     "x",       "y",
            "width",   "height",       "anchorX", "anchorY", "z",
            "visible", "touchEnabled", "enabled", "bright",  "scaleX",
            "scaleY",  "rotation",     "opacity", "children"};
        auto with = [&](std::initializer_list<std::string_view> own) {
            LayoutFields::Names names(common);
            names.insert(own);
            return names;
        };
        // Built once, on the first call, and shared by all builders. The keys are views of string
        // literals, which live as long as the program, so nothing in the table can dangle.
        std::unordered_map<std::string_view, LayoutFields::Names> byType;
        byType["Layout"] =
            with({"backgroundColor", "backgroundOpacity", "backgroundImage", "clipping"});
        byType["Button"] = with({"normal", "pressed", "disabled", "title", "titleFontSize",
                                 "titleFont", "titleColor", "pressedAction"});
        byType["ImageView"] = with({"image"});
        byType["TextAtlas"] = with({"text", "charMap", "itemWidth", "itemHeight", "startChar"});
        byType["Text"] = with({"text", "fontName", "fontSize", "color"});
        byType["TextField"] = with({"text", "placeholder", "maxLength", "fontName", "fontSize",
                                    "color", "placeholderColor"});
        byType["ScrollView"] = with({"backgroundColor", "backgroundOpacity", "backgroundImage",
                                     "clipping", "innerWidth", "innerHeight", "direction"});
        byType["PageView"] =
            with({"backgroundColor", "backgroundOpacity", "backgroundImage", "clipping", "pages"});
        byType["LoadingBar"] = with({"image", "percent", "direction"});
        return byType;
    }();
    if (auto names = known.find(type); names != known.end()) fields.reportUnknown(names->second);
}

// The casts are unchecked: they hold because createOfType made the widget from this same type
// string. The two chains of names have to stay in step.
void LayoutBuilder::applyContent(Widget* widget, const std::string& type,
                                 const LayoutFields& fields) {
    std::string text;
    float size = 0;
    Color4B color;
    // The types createOfType makes of Layout and its kinds (a cast would ask
    // the type tree of each widget).
    if (type == "Layout" || type == "ScrollView" || type == "PageView") {
        applyLayout(widget, fields);
    }
    if (type == "Button") {
        auto* button = static_cast<Button*>(widget);
        // Fields that are absent leave these empty, which loadTextures takes as no picture and
        // does not log.
        std::string normal, pressed, disabled;
        fields.readString("normal", &normal);
        fields.readString("pressed", &pressed);
        fields.readString("disabled", &disabled);
        button->loadTextures(normal, pressed, disabled);
        // Font, size and colour are set before the title text, so the label is made once with its
        // final look. A font name set afterwards would make it a second time.
        if (fields.readString("titleFont", &text)) button->setTitleFontName(text);
        if (fields.readFloat("titleFontSize", 0.01f, MAX_FONT_SIZE, &size)) {
            button->setTitleFontSize(size);
        }
        if (fields.readColor("titleColor", &color)) {
            button->setTitleColor(Color3B(color.r, color.g, color.b));
        }
        if (fields.readString("title", &text)) button->setTitleText(text);
        bool pressedAction = false;
        if (fields.readBool("pressedAction", &pressedAction)) {
            button->setPressedActionEnabled(pressedAction);
        }
    } else if (type == "ImageView") {
        if (fields.readString("image", &text)) static_cast<ImageView*>(widget)->loadTexture(text);
    } else if (type == "TextAtlas") {
        auto* atlas = static_cast<TextAtlas*>(widget);
        std::string charMap;
        int itemWidth = 0, itemHeight = 0, startChar = '0';
        fields.readString("text", &text);
        fields.readInt("itemWidth", 1, MAX_CELL, &itemWidth);
        fields.readInt("itemHeight", 1, MAX_CELL, &itemHeight);
        if (const rapidjson::Value* start = fields.find("startChar")) {
            // The length is in bytes, so a character that takes two bytes in UTF-8 is refused. "A"
            // gives 65, the same as the number 65.
            if (start->IsString() && start->GetStringLength() == 1) {
                // The cast to unsigned keeps bytes above 127 positive where char is signed: byte
                // 0xE9 gives 233, not -23.
                startChar = static_cast<unsigned char>(start->GetString()[0]);
            } else if (start->IsInt() && start->GetInt() >= 0 && start->GetInt() <= 255) {
                startChar = start->GetInt();
            } else {
                fields.warn("\"startChar\" must be one character or a code 0 to 255; '0' used");
            }
        }
        if (fields.readString("charMap", &charMap)) {
            atlas->setProperty(text, charMap, itemWidth, itemHeight, startChar);
        } else {
            fields.warn("no \"charMap\"; the label stays empty");
            atlas->setString(text);
        }
    } else if (type == "Text") {
        auto* label = static_cast<Text*>(widget);
        if (fields.readString("fontName", &text)) label->setFontName(text);
        if (fields.readFloat("fontSize", 0.01f, MAX_FONT_SIZE, &size)) label->setFontSize(size);
        if (fields.readColor("color", &color)) label->setTextColor(color);
        if (fields.readString("text", &text)) label->setString(text);
    } else if (type == "TextField") {
        auto* field = static_cast<TextField*>(widget);
        int maxLength = 0;
        if (fields.readString("fontName", &text)) field->setFontName(text);
        if (fields.readFloat("fontSize", 0.01f, MAX_FONT_SIZE, &size)) field->setFontSize(size);
        if (fields.readColor("color", &color)) field->setTextColor(color);
        if (fields.readColor("placeholderColor", &color)) field->setPlaceHolderColor(color);
        if (fields.readString("placeholder", &text)) field->setPlaceHolder(text);
        // The limit is set before the text below, so that it is already in place when the text
        // arrives. Without the field, the limit is left as the widget has it.
        if (fields.readInt("maxLength", 0, MAX_TEXT_LENGTH, &maxLength)) {
            field->setMaxLength(maxLength);
            field->setMaxLengthEnabled(true);
        }
        if (fields.readString("text", &text)) field->setString(text);
    } else if (type == "LoadingBar") {
        auto* bar = static_cast<LoadingBar*>(widget);
        if (fields.readString("image", &text)) bar->loadTexture(text);
        if (fields.readString("direction", &text)) {
            if (text == "left")
                bar->setDirection(LoadingBar::Direction::LEFT);
            else if (text == "right")
                bar->setDirection(LoadingBar::Direction::RIGHT);
            else
                fields.warn("\"direction\" must be \"left\" or \"right\"; ignored");
        }
        if (fields.readFloat("percent", 0, 100, &size)) bar->setPercent(size);
    }
}

// The widget must be a Layout or a kind of it; applyContent makes sure of that by type name.
void LayoutBuilder::applyLayout(Widget* widget, const LayoutFields& fields) {
    auto* layout = static_cast<Layout*>(widget);
    Color4B color;
    int opacity = 255;
    std::string image;
    bool clipping = false;
    if (fields.readColor("backgroundColor", &color)) {
        layout->setBackGroundColor(Color3B(color.r, color.g, color.b));
        // The colour's alpha becomes the opacity, but a "backgroundOpacity" field is read
        // afterwards and wins: alpha 128 with an opacity of 200 ends at 200. An opacity without a
        // colour paints nothing, as the type stays NONE.
        layout->setBackGroundColorOpacity(color.a);
        layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    }
    if (fields.readInt("backgroundOpacity", 0, 255, &opacity)) {
        layout->setBackGroundColorOpacity(static_cast<std::uint8_t>(opacity));
    }
    if (fields.readString("backgroundImage", &image)) layout->setBackGroundImage(image);
    if (fields.readBool("clipping", &clipping)) layout->setClippingEnabled(clipping);
}

// Each value starts from what the widget already has, so a field that is left out keeps the
// default of its type or the size of its content.
void LayoutBuilder::applyGeometry(Widget* widget, const LayoutFields& fields, bool isRoot) {
    float value = 0;
    int number = 0;
    bool flag = false;
    std::string name;
    Size size = widget->getContentSize();
    bool sized = fields.readFloat("width", 0, MAX_SIZE, &size.width);
    // The read stands before "|| sized" on purpose: the other way round, a given width would
    // short-circuit and the height would never be read. With an 80 by 40 picture and only a width
    // of 200, the size becomes 200 by 40.
    sized = fields.readFloat("height", 0, MAX_SIZE, &size.height) || sized;
    // Called only when a side was given, because setting a size ends a picture widget's habit of
    // following its content.
    if (sized) widget->setContentSize(size);
    Vec2 anchor = widget->getAnchorPoint();
    bool anchored = fields.readFloat("anchorX", -100, 100, &anchor.x);
    // Read first for the same reason as the height.
    anchored = fields.readFloat("anchorY", -100, 100, &anchor.y) || anchored;
    if (anchored) widget->setAnchorPoint(anchor);
    Vec2 position = widget->getPosition();
    fields.readFloat("x", -MAX_COORDINATE, MAX_COORDINATE, &position.x);
    fields.readFloat("y", -MAX_COORDINATE, MAX_COORDINATE, &position.y);
    widget->setPosition(position);
    if (fields.readFloat("scaleX", -1000, 1000, &value)) widget->setScaleX(value);
    if (fields.readFloat("scaleY", -1000, 1000, &value)) widget->setScaleY(value);
    if (fields.readFloat("rotation", -36000, 36000, &value)) widget->setRotation(value);
    // addChildren reads this value back when it attaches the widget to its parent.
    if (fields.readInt("z", INT32_MIN, INT32_MAX, &number)) widget->setLocalZOrder(number);
    if (fields.readInt("tag", INT32_MIN, INT32_MAX, &number)) widget->setTag(number);
    if (fields.readString("name", &name)) widget->setName(name);
    if (fields.readBool("visible", &flag)) widget->setVisible(flag);
    if (fields.readInt("opacity", 0, 255, &number)) {
        widget->setOpacity(static_cast<std::uint8_t>(number));
    }
    if (fields.readBool("enabled", &flag)) widget->setEnabled(flag);
    if (fields.readBool("bright", &flag)) widget->setBright(flag);
    // A window's root takes touches unless its layout says otherwise: that
    // is what keeps touches from reaching what lies under the window.
    bool touch = isRoot || widget->isTouchEnabled();
    // An explicit field overrides both the root's default and the type's own, such as a button's,
    // which is touch-enabled from init.
    fields.readBool("touchEnabled", &touch);
    widget->setTouchEnabled(touch);
}

void LayoutBuilder::applyContainer(Widget* widget, const std::string& type,
                                   const LayoutFields& fields) {
    if (type != "ScrollView") return;
    auto* view = static_cast<ScrollView*>(widget);
    // Starting from the content size means a missing side does not scroll: a 300 by 200 view with
    // only an inner height of 900 gets 300 by 900.
    Size inner = view->getContentSize();
    fields.readFloat("innerWidth", 0, MAX_SIZE, &inner.width);
    fields.readFloat("innerHeight", 0, MAX_SIZE, &inner.height);
    view->setInnerContainerSize(inner);
    std::string direction;
    if (fields.readString("direction", &direction)) {
        if (direction == "vertical")
            view->setDirection(ScrollView::Direction::VERTICAL);
        else if (direction == "horizontal")
            view->setDirection(ScrollView::Direction::HORIZONTAL);
        else if (direction == "both")
            view->setDirection(ScrollView::Direction::BOTH);
        else if (direction == "none")
            view->setDirection(ScrollView::Direction::NONE);
        else
            fields.warn("\"direction\" must be vertical, horizontal, both or none; ignored");
    }
}

void LayoutBuilder::addPages(PageView* pageView, const LayoutFields& fields, int depth) {
    const rapidjson::Value* pages = fields.readArray("pages");
    if (!pages) return;
    for (const rapidjson::Value& object : pages->GetArray()) {
        // Pages sit one level below their PageView and count towards the widget limit, even those
        // rejected below.
        RefPtr<Widget> page = build(object, depth + 1, false);
        if (!page) continue;
        auto* layout = dynamic_cast<Layout*>(page.get());
        // The second test is needed because a ScrollView is itself a Layout and would pass the
        // first.
        if (!layout || dynamic_cast<ScrollView*>(layout)) {
            fields.warn("a page must be a Layout; page \"%s\" skipped",
                        page->getName().substr(0, MAX_LABEL_BYTES).c_str());
            continue;
        }
        pageView->addPage(layout);
    }
}

// Runs for every widget type, not just panels, and for a PageView in addition to its pages.
void LayoutBuilder::addChildren(Widget* widget, const LayoutFields& fields, int depth) {
    const rapidjson::Value* children = fields.readArray("children");
    if (!children) return;
    for (const rapidjson::Value& object : children->GetArray()) {
        RefPtr<Widget> child = build(object, depth + 1, false);
        // A skipped child is left out and its siblings are still added. The z order is passed on
        // explicitly so that the one from the layout is used when the child is attached.
        if (child) widget->addChild(child.get(), child->getLocalZOrder());
    }
}

}  // namespace engine::ui
