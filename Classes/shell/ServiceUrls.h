#pragma once

#include <string>

// Base addresses of the three web services (scheme, host and port, no
// trailing slash). They start from the environment (BUBBLE_RANK_URL,
// BUBBLE_DATA_URL, BUBBLE_ARGV_URL), else the local stand-in on loopback; the
// runner and tests may set them. Main thread only.
class ServiceUrls {
public:
    ServiceUrls() = delete;

    static constexpr const char* DEFAULT_RANK_SERVER_URL = "http://127.0.0.1:8080";
    static constexpr const char* DEFAULT_DATA_SERVER_URL = "http://127.0.0.1:8080";
    static constexpr const char* DEFAULT_ARGV_SERVER_URL = "http://127.0.0.1:8090";

    static std::string getRankServerUrl();
    static std::string getDataServerUrl();
    static std::string getArgvServerUrl();

    // A trailing slash is dropped, since the paths follow the base directly.
    static void setRankServerUrl(const std::string& url);
    static void setDataServerUrl(const std::string& url);
    static void setArgvServerUrl(const std::string& url);

    // Back to the environment or the defaults.
    static void reset();
};
