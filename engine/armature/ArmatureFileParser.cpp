/*
 * Turns armature JSON text into ArmatureData values, dropping bad items one by one instead of
 * failing the whole text. parse() checks the outer shape and hands each array element to a Reader,
 * which descends to the bones and then to the animations with their events. That order matters,
 * because an event is checked against the bones already read. When a Reader method returns false
 * it has reported the reason, and its caller only skips the item. Problem lines go through
 * report(), whose destination is a thread-local pointer that parse() sets for the length of its
 * own call.
 */
#include "engine/armature/ArmatureFileParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "engine/base/JsonDocument.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using Value = rapidjson::Value;

// Where this thread's parse puts its problem lines: the log, or the caller's
// list when it parses off the main thread (log order stays the main thread's).
thread_local std::vector<std::string>* problemList = nullptr;

// The attribute makes the compiler check the arguments from the second on against the format, as
// it does for printf.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void report(const char* format, ...) {
    // A line longer than 1023 characters is cut to fit, not refused; names from the file can be
    // long enough for that.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (problemList) {
        problemList->emplace_back(text);
    } else {
        // The finished text goes in as an argument, not as the format, because a name from the
        // file may contain a percent sign.
        log("%s", text);
    }
}

// One file's context, so every log line names the file and the item.
class Reader {
public:
    explicit Reader(const std::string& source) : source_(source) {}

    bool readArmature(const Value& json, std::size_t index, ArmatureData* out) const;

private:
    bool readBone(const Value& json, std::size_t index, const std::string& armature,
                  BoneData* out) const;
    bool readAnimation(const Value& json, std::size_t index, const ArmatureData& armature,
                       AnimationData* out) const;
    bool readEvent(const Value& json, std::size_t index, const AnimationData& animation,
                   const ArmatureData& armature, FrameEventData* out) const;

    // A reference, not a copy: the string given to the constructor must outlive the Reader.
    // parse() passes its own parameter, which does.
    const std::string& source_;
};

// A non-empty string member, or false.
bool readName(const Value& json, std::string* out) {
    // FindMember may only be called on a JSON object, so callers test IsObject() first.
    auto it = json.FindMember("name");
    if (it == json.MemberEnd() || !it->value.IsString()) return false;
    // The length is passed along so that a name with an escaped zero character inside is kept
    // whole.
    out->assign(it->value.GetString(), it->value.GetStringLength());
    return !out->empty();
}

// An optional coordinate; false when present but not a sane number.
bool readCoordinate(const Value& json, const char* key, bool allowNegative, float* out) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        *out = 0;
        return true;
    }
    if (!it->value.IsNumber()) return false;
    double v = it->value.GetDouble();
    // The limit is tested on the double, before narrowing to float: -1000000 passes and 1000000.5
    // is refused. On refusal *out is left as it was.
    if (!std::isfinite(v) || std::fabs(v) > ArmatureFileParser::MAX_COORDINATE) return false;
    if (!allowNegative && v < 0) return false;
    *out = static_cast<float>(v);
    return true;
}

// An optional whole number in [low, high]; false when present but not one.
bool readInt(const Value& json, const char* key, int low, int high, int fallback, int* out) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        *out = fallback;
        return true;
    }
    // IsInt() goes by how the number is written as well as by its value: 30 is accepted, while
    // 30.0 and 3e1 are refused, as is a number too large for an int.
    if (!it->value.IsInt()) return false;
    int v = it->value.GetInt();
    if (v < low || v > high) return false;
    *out = v;
    return true;
}

// An optional array member; false when present but not an array.
bool findArray(const Value& json, const char* key, const Value** out) {
    auto it = json.FindMember(key);
    *out = nullptr;
    // An absent array counts as success with *out null, so callers must test the pointer before
    // using it.
    if (it == json.MemberEnd()) return true;
    if (!it->value.IsArray()) return false;
    *out = &it->value;
    return true;
}

// Fails only when the name or the two arrays have the wrong form. An armature whose bones and
// animations were all skipped, or never given, is still returned as valid.
bool Reader::readArmature(const Value& json, std::size_t index, ArmatureData* out) const {
    if (!json.IsObject() || !readName(json, &out->name)) {
        report("armature file %s: armature %zu skipped: not an object with a name", source_.c_str(),
               index);
        return false;
    }
    const Value* bones = nullptr;
    const Value* animations = nullptr;
    if (!findArray(json, "bones", &bones) || !findArray(json, "animations", &animations)) {
        report(
            "armature file %s: armature \"%s\" skipped: \"bones\" and \"animations\" must be "
            "arrays",
            source_.c_str(), out->name.c_str());
        return false;
    }
    std::set<std::string> seen;
    for (rapidjson::SizeType i = 0; bones && i < bones->Size(); ++i) {
        BoneData bone;
        if (!readBone((*bones)[i], i, out->name, &bone)) continue;
        // The name is noted only after the bone was read successfully, so a malformed bone does
        // not reserve it: a broken "arm" followed by a good "arm" yields the good one.
        if (!seen.insert(bone.name).second) {
            report(
                "armature file %s: bone \"%s\" of \"%s\" appears twice; the later one is skipped",
                source_.c_str(), bone.name.c_str(), out->name.c_str());
            continue;
        }
        // Bones keep the order of the file, which decides the first bone, the one used for events
        // that name none.
        out->bones.push_back(std::move(bone));
    }
    // The set is reused for animations. Without clearing it, an animation that shares its name
    // with a bone would be dropped as a duplicate.
    seen.clear();
    for (rapidjson::SizeType i = 0; animations && i < animations->Size(); ++i) {
        AnimationData animation;
        // Passes the armature with its bones complete, since readEvent() looks bone names up in
        // it.
        if (!readAnimation((*animations)[i], i, *out, &animation)) continue;
        if (!seen.insert(animation.name).second) {
            report(
                "armature file %s: animation \"%s\" of \"%s\" appears twice; the later one is "
                "skipped",
                source_.c_str(), animation.name.c_str(), out->name.c_str());
            continue;
        }
        out->animations.push_back(std::move(animation));
    }
    return true;
}

bool Reader::readBone(const Value& json, std::size_t index, const std::string& armature,
                      BoneData* out) const {
    if (!json.IsObject() || !readName(json, &out->name)) {
        report("armature file %s: bone %zu of \"%s\" skipped: not an object with a name",
               source_.c_str(), index, armature.c_str());
        return false;
    }
    float x = 0, y = 0, width = 0, height = 0;
    // Absent values read as 0, so a bone with only a name gets an empty box at (0, 0). A negative
    // x or y is fine, but a negative size refuses the bone.
    if (!readCoordinate(json, "x", true, &x) || !readCoordinate(json, "y", true, &y) ||
        !readCoordinate(json, "width", false, &width) ||
        !readCoordinate(json, "height", false, &height)) {
        report(
            "armature file %s: bone \"%s\" of \"%s\" skipped: x, y, width and height must be "
            "numbers (sizes not negative)",
            source_.c_str(), out->name.c_str(), armature.c_str());
        return false;
    }
    out->box = Rect(x, y, width, height);
    auto picture = json.FindMember("picture");
    // No picture leaves the string empty, while one of the wrong type costs the whole bone, not
    // just its picture.
    if (picture != json.MemberEnd()) {
        if (!picture->value.IsString()) {
            report("armature file %s: bone \"%s\" of \"%s\" skipped: \"picture\" must be a string",
                   source_.c_str(), out->name.c_str(), armature.c_str());
            return false;
        }
        out->picture.assign(picture->value.GetString(), picture->value.GetStringLength());
    }
    return true;
}

bool Reader::readAnimation(const Value& json, std::size_t index, const ArmatureData& armature,
                           AnimationData* out) const {
    if (!json.IsObject() || !readName(json, &out->name)) {
        report("armature file %s: animation %zu of \"%s\" skipped: not an object with a name",
               source_.c_str(), index, armature.name.c_str());
        return false;
    }
    auto length = json.FindMember("length");
    // readInt() accepts an absent key, so presence is tested separately; otherwise a missing
    // length would pass as the fallback of 1.
    if (length == json.MemberEnd() ||
        !readInt(json, "length", 1, ArmatureFileParser::MAX_LENGTH, 1, &out->length)) {
        report(
            "armature file %s: animation \"%s\" of \"%s\" skipped: \"length\" must be a whole "
            "number from 1 to %d",
            source_.c_str(), out->name.c_str(), armature.name.c_str(),
            ArmatureFileParser::MAX_LENGTH);
        return false;
    }
    auto loop = json.FindMember("loop");
    if (loop != json.MemberEnd() && !loop->value.IsBool()) {
        report(
            "armature file %s: animation \"%s\" of \"%s\" skipped: \"loop\" must be true or false",
            source_.c_str(), out->name.c_str(), armature.name.c_str());
        return false;
    }
    // Absent means no looping. The presence test must come first, because the end iterator has no
    // value to read.
    out->loop = loop != json.MemberEnd() && loop->value.GetBool();
    if (!readInt(json, "durationTo", 0, ArmatureFileParser::MAX_LENGTH, 0, &out->durationTo)) {
        report(
            "armature file %s: animation \"%s\" of \"%s\" skipped: \"durationTo\" must be a "
            "whole number from 0 to %d",
            source_.c_str(), out->name.c_str(), armature.name.c_str(),
            ArmatureFileParser::MAX_LENGTH);
        return false;
    }
    const Value* events = nullptr;
    if (!findArray(json, "events", &events)) {
        report("armature file %s: animation \"%s\" of \"%s\" skipped: \"events\" must be an array",
               source_.c_str(), out->name.c_str(), armature.name.c_str());
        return false;
    }
    for (rapidjson::SizeType i = 0; events && i < events->Size(); ++i) {
        FrameEventData event;
        // A bad event is dropped alone and the animation stays. out->length must be set by now, as
        // it bounds the event's frame.
        if (readEvent((*events)[i], i, *out, armature, &event)) {
            out->events.push_back(std::move(event));
        }
    }
    // The sort is stable so that events on the same frame stay in file order: frames 5, 2, 5
    // become 2, then the first 5, then the second.
    std::stable_sort(
        out->events.begin(), out->events.end(),
        [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    return true;
}

bool Reader::readEvent(const Value& json, std::size_t index, const AnimationData& animation,
                       const ArmatureData& armature, FrameEventData* out) const {
    if (!json.IsObject() || !readName(json, &out->name)) {
        report("armature file %s: event %zu of \"%s\" skipped: not an object with a name",
               source_.c_str(), index, animation.name.c_str());
        return false;
    }
    // Frames count from 0, so a length of 10 admits 0 to 9. The key is required, hence the
    // separate presence test.
    if (json.FindMember("frame") == json.MemberEnd() ||
        !readInt(json, "frame", 0, animation.length - 1, 0, &out->frame)) {
        report(
            "armature file %s: event \"%s\" of \"%s\" skipped: \"frame\" must be a whole number "
            "from 0 to %d",
            source_.c_str(), out->name.c_str(), animation.name.c_str(), animation.length - 1);
        return false;
    }
    auto bone = json.FindMember("bone");
    if (bone != json.MemberEnd()) {
        if (bone->value.IsString()) {
            out->bone.assign(bone->value.GetString(), bone->value.GetStringLength());
        }
        // A wrong bone does not cost the event. This also catches a bone the file does list but
        // readBone() refused, since only accepted bones are in the armature.
        if (!bone->value.IsString() || !armature.findBone(out->bone)) {
            report(
                "armature file %s: event \"%s\" of \"%s\" names no bone of \"%s\"; it is sent "
                "with the first bone",
                source_.c_str(), out->name.c_str(), animation.name.c_str(), armature.name.c_str());
            // Drops the unmatched name, because an empty one is what stands for the first bone.
            out->bone.clear();
        }
    }
    return true;
}

}  // namespace

bool ArmatureFileParser::parse(const std::string& json, const std::string& source,
                               std::vector<ArmatureData>* out, std::vector<std::string>* problems) {
    // Redirects report() for this call and restores the previous destination on every return path.
    // It must be built before the first report(); a null list sends the lines to the log.
    struct Collect {
        explicit Collect(std::vector<std::string>* list) : saved(problemList) {
            problemList = list;
        }
        ~Collect() { problemList = saved; }
        std::vector<std::string>* saved;
    } collect(problems);
    JsonDocument parsed(json.size());
    rapidjson::Document& document = parsed.get();
    // Iterative parsing: nesting depth cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        report("armature file %s: not valid JSON (%s at offset %zu)", source.c_str(),
               rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return false;
    }
    const Value* armatures = nullptr;
    // findArray() succeeds on an absent key, so the last test is what refuses an object without
    // the array. IsObject() comes first because the lookup needs an object.
    if (!document.IsObject() || !findArray(document, "armatures", &armatures) || !armatures) {
        report("armature file %s: no \"armatures\" array", source.c_str());
        return false;
    }
    Reader reader(source);
    std::set<std::string> seen;
    std::vector<ArmatureData> found;
    for (rapidjson::SizeType i = 0; i < armatures->Size(); ++i) {
        ArmatureData armature;
        if (!reader.readArmature((*armatures)[i], i, &armature)) continue;
        // Duplicates are looked for within this text only; armatures that *out already holds are
        // not compared.
        if (!seen.insert(armature.name).second) {
            report("armature file %s: armature \"%s\" appears twice; the later one is skipped",
                   source.c_str(), armature.name.c_str());
            continue;
        }
        found.push_back(std::move(armature));
    }
    // Appends after whatever *out holds, moving the armatures instead of copying them. This also
    // returns true when all of them were skipped.
    out->insert(out->end(), std::make_move_iterator(found.begin()),
                std::make_move_iterator(found.end()));
    return true;
}

}  // namespace engine
