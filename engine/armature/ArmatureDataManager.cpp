/*
 * Keeps armature definitions by name and, for each loaded file, the names it contributed, so that
 * the file can be taken out again. A file is read and parsed either on the spot or in a background
 * job whose second function enters the result. Both ways end in addArmatures(), where the first
 * definition of a name wins. loading_ marks files with a background load pending; erasing the mark
 * cancels that load's result.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/ArmatureFileParser.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (files_.count(file)) return;
    std::string contents;
    if (!FileUtils::getInstance()->getContents(file, &contents)) {
        log("ArmatureDataManager: cannot read armature file %s", file.c_str());
        return;
    }
    std::vector<ArmatureData> armatures;
    if (!ArmatureFileParser::parse(contents, file, &armatures)) {
        log("ArmatureDataManager: armature file %s not loaded", file.c_str());
        return;
    }
    files_[file] = addArmatures(std::move(armatures), file);
    // A background load of the same file that finishes later finds its mark gone and drops its
    // copy.
    loading_.erase(file);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file) {
    // insert() reports false in second when the file is already pending, so a repeated request
    // starts no second job.
    if (files_.count(file) || !loading_.insert(file).second) return;
    struct Parse {
        std::vector<ArmatureData> armatures;
        bool clean = false;
    };
    // Shared by the two functions below, so the result lives from the background job until it is
    // entered or dropped.
    auto parse = std::make_shared<Parse>();
    // The bones' pictures come with the file, so that the first armature
    // made of it reads none of them.
    TextureCache::getInstance()->runInBackgroundWithPictures(
        [file, parse] {
            std::string contents;
            std::vector<std::string> problems;
            // Stricter than the direct load: a single reported problem makes the result unusable,
            // even if parsing succeeded.
            parse->clean =
                FileUtils::getInstance()->readQuietly(file, &contents) &&
                ArmatureFileParser::parse(contents, file, &parse->armatures, &problems) &&
                problems.empty();
            std::vector<std::string> pictures;
            if (!parse->clean) return pictures;
            std::set<std::string> seen;
            for (const ArmatureData& armature : parse->armatures) {
                for (const BoneData& bone : armature.bones) {
                    // Bones often share a picture; seen lets each path through once, while the
                    // list keeps the order of first use.
                    if (!bone.picture.empty() && seen.insert(bone.picture).second) {
                        pictures.push_back(bone.picture);
                    }
                }
            }
            return pictures;
        },
        [this, file, parse] {
            // The erase comes first so that the mark goes whatever the outcome, and a failed file
            // can be requested again. A count of 0 means the file was removed, cleared or loaded
            // directly in the meantime.
            if (loading_.erase(file) == 0 || !parse->clean || files_.count(file)) return;
            files_[file] = addArmatures(std::move(parse->armatures), file);
        });
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& /*imagePath*/,
                                              const std::string& /*plistPath*/,
                                              const std::string& configFilePath) {
    // Only the config file is loaded; the image and plist paths have no effect.
    addArmatureFileInfo(configFilePath);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    loading_.erase(file);
    auto it = files_.find(file);
    if (it == files_.end()) return;
    // The list holds just the names this file entered. If A and B both define "hero" and A came
    // first, removing B leaves "hero" in place.
    for (const std::string& name : it->second) armatures_.erase(name);
    files_.erase(it);
}

bool ArmatureDataManager::isFileLoaded(const std::string& file) const {
    return files_.count(file) != 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& name) const {
    auto it = armatures_.find(name);
    // The pointer is shared, so an armature built from the definition keeps it alive after removal
    // or clear().
    return it == armatures_.end() ? nullptr : it->second;
}

std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
    std::vector<std::string> names;
    names.reserve(armatures_.size());
    for (const auto& entry : armatures_) names.push_back(entry.first);
    return names;
}

bool ArmatureDataManager::loadFromString(const std::string& json, const std::string& source) {
    std::vector<ArmatureData> armatures;
    if (!ArmatureFileParser::parse(json, source, &armatures)) return false;
    // The returned names are dropped and files_ gets no entry, so these armatures stay until
    // clear(); removing source as a file does not touch them.
    addArmatures(std::move(armatures), source);
    return true;
}

void ArmatureDataManager::clear() {
    armatures_.clear();
    files_.clear();
    loading_.clear();
}

std::vector<std::string> ArmatureDataManager::addArmatures(std::vector<ArmatureData>&& armatures,
                                                           const std::string& source) {
    std::vector<std::string> taken;
    for (ArmatureData& armature : armatures) {
        // This also catches a name that occurs twice within one file.
        if (armatures_.count(armature.name)) {
            log("ArmatureDataManager: armature \"%s\" of %s is already loaded; the loaded one "
                "stays",
                armature.name.c_str(), source.c_str());
            continue;
        }
        // Copied before the armature is moved from, as the name is still needed for the key and
        // the list.
        std::string name = armature.name;
        armatures_.emplace(name, std::make_shared<const ArmatureData>(std::move(armature)));
        taken.push_back(std::move(name));
    }
    return taken;
}

}  // namespace engine
