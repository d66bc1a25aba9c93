#pragma once

#include <string>

namespace engine {
class HttpResponse;
}

// The handling every web completion shares: the tag and status lines, the
// failure lines, and the answer text handed on. Each completion brings its
// own log texts.
class WebCompletion {
public:
    WebCompletion() = delete;

    enum class StatusLine {
        HTTP_STATUS,    // "HTTP Status: %d, tag = %s"
        RESPONSE_CODE,  // "response code: %ld"
    };

    struct Texts {
        const char* noAnswer;  // null: nothing is logged
        // The tag line, written when the tag is not empty: prefix, tag, suffix.
        const char* tagPrefix;
        const char* tagSuffix;
        StatusLine statusLine;
        const char* failure;         // before "error buffer: %s"
        const char* failureClosing;  // after it; null for none
        const char* successPrefix;   // followed by the answer text
    };

    enum class Outcome { NO_ANSWER, FAILED, SUCCEEDED };

    // Logs as `texts` say; on success `text` receives the whole answer body.
    static Outcome handle(engine::HttpResponse* response, const Texts& texts, std::string* text);
};
