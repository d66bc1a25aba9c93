// Feeds arbitrary bytes through the armature file reader (the parsing that
// addArmatureFileInfo runs on a file's contents) and checks what it keeps:
// names are set, lengths are in range, events lie inside their animation in
// frame order. Then it clears the store for the next input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileParser.h"
#include "engine/base/Log.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkArmature(const engine::ArmatureData& armature) {
    check(!armature.name.empty());
    for (const engine::BoneData& bone : armature.bones) {
        check(!bone.name.empty());
        check(bone.box.size.width >= 0 && bone.box.size.height >= 0);
    }
    for (const engine::AnimationData& animation : armature.animations) {
        check(!animation.name.empty());
        check(animation.length >= 1 && animation.length <= engine::ArmatureFileParser::MAX_LENGTH);
        check(animation.durationTo >= 0);
        int previous = 0;
        for (const engine::FrameEventData& event : animation.events) {
            check(!event.name.empty());
            check(event.frame >= previous && event.frame < animation.length);
            check(event.bone.empty() || armature.findBone(event.bone));
            previous = event.frame;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::LogSinks::setConsoleEnabled(false), true);
    (void)quiet;
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool usable = manager->loadFromString(text, "fuzz");
    for (const std::string& name : manager->getArmatureNames()) {
        auto armature = manager->getArmatureData(name);
        check(armature != nullptr && armature->name == name);
        checkArmature(*armature);
    }
    check(usable || manager->getArmatureNames().empty());
    manager->clear();
    return 0;
}
