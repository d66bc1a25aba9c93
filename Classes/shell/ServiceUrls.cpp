/*
 * Hands out three base addresses, each settled on first request and then kept. A getter fills its
 * empty slot from the environment or the default, a setter fills it directly, and reset empties
 * all three so the next getters look again.
 */
#include "shell/ServiceUrls.h"

#include <cstdlib>
#include <optional>

namespace {

struct Addresses {
    std::optional<std::string> rank;
    std::optional<std::string> data;
    std::optional<std::string> argv;
};

Addresses& addresses() {
    static Addresses instance;
    return instance;
}

std::string withoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string fromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // Unset and empty variables both give the fallback, which is returned as it is, without
    // trimming.
    if (!value || !*value) return fallback;
    return withoutTrailingSlashes(value);
}

std::string resolve(std::optional<std::string>& slot, const char* variable, const char* fallback) {
    // The environment is read only while the slot is empty, so an address set earlier wins and
    // later changes to the variable go unseen until reset.
    if (!slot) slot = fromEnvironment(variable, fallback);
    return *slot;
}

}  // namespace

std::string ServiceUrls::getRankServerUrl() {
    return resolve(addresses().rank, "BUBBLE_RANK_URL", DEFAULT_RANK_SERVER_URL);
}

std::string ServiceUrls::getDataServerUrl() {
    return resolve(addresses().data, "BUBBLE_DATA_URL", DEFAULT_DATA_SERVER_URL);
}

std::string ServiceUrls::getArgvServerUrl() {
    return resolve(addresses().argv, "BUBBLE_ARGV_URL", DEFAULT_ARGV_SERVER_URL);
}

void ServiceUrls::setRankServerUrl(const std::string& url) {
    addresses().rank = withoutTrailingSlashes(url);
}

void ServiceUrls::setDataServerUrl(const std::string& url) {
    addresses().data = withoutTrailingSlashes(url);
}

void ServiceUrls::setArgvServerUrl(const std::string& url) {
    addresses().argv = withoutTrailingSlashes(url);
}

void ServiceUrls::reset() { addresses() = Addresses{}; }
