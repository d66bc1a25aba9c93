#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

// The store of loaded armature files. Main thread only.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Loads the file (found through FileUtils) once; later calls with the same
    // name do nothing. A missing or unusable file is logged and adds nothing,
    // and a later call tries again.
    void addArmatureFileInfo(const std::string& file);
    // Reads and parses the file on the engine's loader thread and adds it on
    // the main thread, for a screen that prepares the next one. Only a file
    // read and parsed without a single problem is added that way: any other
    // is left for addArmatureFileInfo, which reports what is wrong with it.
    // The pictures its bones show are loaded and cached with it.
    void addArmatureFileInfoAsync(const std::string& file);
    // The form that also names the picture and sprite sheet. Bones name their
    // own pictures in this format, so only the armature file is read.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Drops the armatures that `file` added. Armatures already made keep
    // their data until they are destroyed.
    void removeArmatureFileInfo(const std::string& file);
    bool isFileLoaded(const std::string& file) const;

    // Null when no loaded file defines the armature.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    // Every loaded armature's name, in name order.
    std::vector<std::string> getArmatureNames() const;

    // Parses `json` as the contents of an armature file called `source` and
    // adds its armatures (not recorded as a loaded file). False when the text
    // as a whole is unusable.
    bool loadFromString(const std::string& json, const std::string& source = "(text)");

    // Forgets every file and armature (tests).
    void clear();

private:
    ArmatureDataManager() = default;
    // Adds the armatures; returns the names taken (a name already defined by
    // another file is kept from that file).
    std::vector<std::string> addArmatures(std::vector<ArmatureData>&& armatures,
                                          const std::string& source);

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    // file name -> names of the armatures it added
    std::map<std::string, std::vector<std::string>> files_;
    // Files being read on the loader thread; one dropped from here (removed
    // or cleared meanwhile) is not added when its parse comes back.
    std::set<std::string> loading_;
};

}  // namespace engine
