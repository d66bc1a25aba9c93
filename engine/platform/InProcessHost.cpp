/*
 * Plays the host in memory: one mutex guards the int answers, the names marked missing and the
 * calls in order of arrival. Answers and missing marks are keyed by method name alone, so methods
 * of the same name in two classes share them. The one instance lives as long as the process, so
 * what is set or recorded stays until the matching clear.
 */
#include "engine/platform/InProcessHost.h"

#include "engine/base/Log.h"

namespace engine {

InProcessHost* InProcessHost::getInstance() {
    // Built on first use; the language makes this initialisation happen once even when threads
    // race to it.
    static InProcessHost instance;
    return &instance;
}

void InProcessHost::setIntAnswer(const std::string& method, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    intAnswers_[method] = value;
}

void InProcessHost::clearIntAnswers() {
    std::lock_guard<std::mutex> lock(mutex_);
    intAnswers_.clear();
}

std::vector<HostCall> InProcessHost::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void InProcessHost::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void InProcessHost::setMethodMissing(const std::string& method, bool missing) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (missing) {
        missingMethods_.insert(method);
    } else {
        missingMethods_.erase(method);
    }
}

void InProcessHost::clearMissingMethods() {
    std::lock_guard<std::mutex> lock(mutex_);
    missingMethods_.clear();
}

bool InProcessHost::hasStaticMethod(const std::string& /*classPath*/, const std::string& method,
                                    const std::string& /*signature*/) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Independent of the int answers: a method with no answer set still counts as present, and
    // marking one missing does not stop calls to it.
    return missingMethods_.count(method) == 0;
}

int InProcessHost::callStaticIntMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature) {
    int answer = 0;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the answer is looked up, so calls without an answer are listed too.
        calls_.push_back({classPath, method, signature, {}});
        auto found = intAnswers_.find(method);
        if (found != intAnswers_.end()) {
            answer = found->second;
            known = true;
        }
    }
    // The flag tells an answer set to 0, which is not logged, from no answer at all. The lock is
    // already released here, so other threads do not wait on the logging.
    if (!known) {
        log("InProcessHost: no answer set for %s.%s, answering 0", classPath.c_str(),
            method.c_str());
    }
    return answer;
}

void InProcessHost::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                         const std::string& signature,
                                         const std::vector<std::string>& stringArgs) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back({classPath, method, signature, stringArgs});
}

}  // namespace engine
