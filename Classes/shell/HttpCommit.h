#pragma once

#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/scene/Node.h"

// The commit client: sends the player's name and total best score (after a
// lost level, after a typed name) and hands the answer to the caller's
// completion. Never added to a scene.
class HttpCommit : public engine::Node {
public:
    // The run's instance, made on first use.
    static HttpCommit* shareHttpCommit();
    // A new instance, held for the rest of the run, that shareHttpCommit returns.
    static HttpCommit* createHttpCommit();
    ~HttpCommit() override;

    // PlayerUpdate from the game state. An empty completion ignores the answer.
    void commitData(engine::HttpResponseCallback completion);
    // The same, with the completion run only while `receiver` still exists.
    void commitData(engine::Ref* receiver, engine::HttpResponseCallback completion);
    std::string translateStrToJson(const std::string& gameid, const std::string& channel,
                                   const std::string& imei, const std::string& name, int total);
    void commitHttp(const std::string& url, const std::string& json,
                    engine::HttpResponseCallback completion);

private:
    HttpCommit() = default;

    static HttpCommit* s_sharedHttpCommit;
};
