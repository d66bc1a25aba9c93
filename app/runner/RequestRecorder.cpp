/*
 * Hooks a callback into the HTTP client for this object's lifetime and copies what the summary
 * needs out of each finished request, so no entry points back to a request or response.
 */
#include "app/runner/RequestRecorder.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

RequestRecorder::RequestRecorder() {
    engine::HttpClient::setCompletionObserver(
        [this](engine::HttpRequest* request, engine::HttpResponse* response) {
            Entry entry;
            entry.method =
                request->getRequestType() == engine::HttpRequest::Type::POST ? "POST" : "GET";
            entry.url = request->getUrl();
            entry.tag = request->getTag();
            entry.status = response->getResponseCode();
            entry.succeeded = response->isSucceed();
            entry.error = response->getErrorBuffer();
            entry.bytes = response->getResponseData()->size();
            // The flag is read at completion, so earlier entries keep false after markFramesDone.
            entry.afterLastFrame = framesDone_;
            entries_.push_back(std::move(entry));
        });
}

// The callback holds this object's address, so it must be removed before the object goes.
RequestRecorder::~RequestRecorder() { engine::HttpClient::setCompletionObserver(nullptr); }
