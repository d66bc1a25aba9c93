#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One call made through the host bridge.
struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<std::string> args;

    bool operator==(const HostCall& other) const = default;
};

// The host when no JVM is present (tests, the headless runner): int methods
// answer what was set for their name, and every call is recorded.
class InProcessHost {
public:
    static InProcessHost* getInstance();

    void setIntAnswer(const std::string& method, int value);
    void clearIntAnswers();
    // A copy, so it can be read while other threads call.
    std::vector<HostCall> calls() const;
    void clearCalls();

    // Every method is present unless marked missing here, so a test can play
    // a host that lacks one.
    void setMethodMissing(const std::string& method, bool missing);
    void clearMissingMethods();
    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) const;

    // Unknown int methods answer 0 and log.
    int callStaticIntMethod(const std::string& classPath, const std::string& method,
                            const std::string& signature);
    void callStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature,
                              const std::vector<std::string>& stringArgs);

private:
    InProcessHost() = default;

    mutable std::mutex mutex_;
    std::map<std::string, int> intAnswers_;
    std::vector<HostCall> calls_;
    std::set<std::string> missingMethods_;
};

}  // namespace engine
