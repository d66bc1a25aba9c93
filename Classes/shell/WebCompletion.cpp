/*
 * Sorts a finished request into one of three outcomes and logs it in the caller's own words.
 * Without a response it returns at once; otherwise the tag and status lines come first, then
 * either the error lines or the body. The caller's string is written only on success.
 */
#include "shell/WebCompletion.h"

#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "shell/WebProtocol.h"

WebCompletion::Outcome WebCompletion::handle(engine::HttpResponse* response, const Texts& texts,
                                             std::string* text) {
    if (!response) {
        if (texts.noAnswer) engine::log("%s", texts.noAnswer);
        return Outcome::NO_ANSWER;
    }
    engine::HttpRequest* request = response->getHttpRequest();
    // A response without a request gets an empty tag rather than null, because the tag is
    // dereferenced just below and printed with %s.
    const char* tag = request ? request->getTag() : "";
    if (*tag) engine::log("%s%s%s", texts.tagPrefix, tag, texts.tagSuffix);
    if (texts.statusLine == StatusLine::HTTP_STATUS) {
        engine::log("HTTP Status: %d, tag = %s", static_cast<int>(response->getResponseCode()),
                    tag);
    } else {
        engine::log("response code: %ld", response->getResponseCode());
    }
    if (!response->isSucceed()) {
        engine::log("%s", texts.failure);
        engine::log("error buffer: %s", response->getErrorBuffer());
        if (texts.failureClosing) engine::log("%s", texts.failureClosing);
        return Outcome::FAILED;
    }
    std::string body = WebProtocol::responseText(response);
    engine::log("%s%s", texts.successPrefix, body.c_str());
    // The body is moved out, so this has to follow the log line that still reads it. A null text
    // simply drops the answer.
    if (text) *text = std::move(body);
    return Outcome::SUCCEEDED;
}
