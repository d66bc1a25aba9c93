/*
 * Exercises HttpCommit, which posts the player's total score to the ranking service and hands the
 * answer to an optional completion. Each test starts a commit, lets finishRequests run it to its
 * end, then looks at what the stub service received and what the callback saw. The cases cover a
 * commit with no callback, a successful one, a failed one, and one whose receiving node is
 * destroyed before the answer arrives.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/HttpResponse.h"
#include "engine/scene/Node.h"
#include "shell/GameData.h"
#include "shell/HttpCommit.h"
#include "shell/WebProtocol.h"
#include "tests/Classes/shell/WebFixture.h"

namespace {

class HttpCommitTest : public testsupport::WebFixture {
protected:
    static GameData* data() { return GameData::shareGameData(); }
};

TEST_F(HttpCommitTest, LostLevelCommitSendsTheNewTotalOnceAndIgnoresTheAnswer) {
    // With a single level record of 777 the total sent is also 777.
    data()->setMapLvRecord(4, 777);
    HttpCommit::shareHttpCommit()->commitData(nullptr);
    ASSERT_TRUE(finishRequests());
    auto commits = stub.received(WebStub::PLAYER_UPDATE_PATH);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].fields["data"], WebProtocol::playerUpdateJson("24", "mm", "999", "", 777));
    // Counts requests to every path, so it also proves that no ranking request follows the commit.
    EXPECT_EQ(stub.received().size(), 1u);
    EXPECT_TRUE(log.contains("translateStrToJson buffer = " +
                             WebProtocol::playerUpdateJson("24", "mm", "999", "", 777)));
    EXPECT_FALSE(log.containsSubstring("completed"));
}

TEST_F(HttpCommitTest, CompletionGetsTheAnswerWithTheCommitTag) {
    int calls = 0;
    std::string tag;
    bool succeeded = false;
    HttpCommit::shareHttpCommit()->commitData(
        [&](engine::HttpClient*, engine::HttpResponse* response) {
            ++calls;
            tag = response->getHttpRequest()->getTag();
            succeeded = response->isSucceed();
        });
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tag, "HttpCommit::commitHttp");
    EXPECT_TRUE(succeeded);
}

TEST_F(HttpCommitTest, FailureStillReachesTheCompletion) {
    expectWebFailures();
    stub.setMode(WebStub::PLAYER_UPDATE_PATH, WebStub::Mode::FAIL);
    int calls = 0;
    long code = 0;
    HttpCommit::shareHttpCommit()->commitData(
        [&](engine::HttpClient*, engine::HttpResponse* response) {
            ++calls;
            code = response->getResponseCode();
        });
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(calls, 1);
    // The callback runs on failure too, so a completion has to look at the response before
    // treating the commit as done.
    EXPECT_EQ(code, 500);
}

TEST_F(HttpCommitTest, AnswerNeverReachesAReceiverThatIsGone) {
    stub.setSlowDelay(std::chrono::milliseconds(100));
    stub.setMode(WebStub::PLAYER_UPDATE_PATH, WebStub::Mode::SLOW);
    int aliveCalls = 0;
    int goneCalls = 0;
    engine::Node* kept = engine::Node::create();
    // The extra reference carries this node past the frame step below, while the other node has no
    // owner but the pool.
    kept->retain();
    engine::Node* gone = engine::Node::create();
    HttpCommit::shareHttpCommit()->commitData(
        kept, [&](engine::HttpClient*, engine::HttpResponse*) { ++aliveCalls; });
    HttpCommit::shareHttpCommit()->commitData(
        gone, [&](engine::HttpClient*, engine::HttpResponse*) { ++goneCalls; });
    step(1);  // the autorelease pool takes `gone`
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(aliveCalls, 1);
    EXPECT_EQ(goneCalls, 0);
    // Both commits were still sent; what is dropped for the destroyed node is the callback, not
    // the request.
    EXPECT_EQ(stub.received(WebStub::PLAYER_UPDATE_PATH).size(), 2u);
    kept->release();
}

}  // namespace
