#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "shell/GameData.h"
#include "shell/PaihangInfo.h"
#include "shell/ServiceUrls.h"
#include "tests/support/EngineFixture.h"
#include "tools/webstub/WebStub.h"

namespace testsupport {

// The headless engine with the web stand-in on free loopback ports, the
// service addresses pointed at it and the game state's web fields at their
// defaults.
class WebFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetWebState();
        ASSERT_TRUE(stub.start(0, 0));
        ServiceUrls::setRankServerUrl(stub.rankBaseUrl());
        ServiceUrls::setDataServerUrl(stub.rankBaseUrl());
        ServiceUrls::setArgvServerUrl(stub.argvBaseUrl());
    }

    void TearDown() override {
        // Stopping wakes answers held back, so nothing of this test completes
        // into the next one; requests it cuts off fail, and nobody waits for
        // them any more.
        log.stopCheckingErrors();
        stub.stop();
        EXPECT_TRUE(finishRequests());
        engine::HttpClient::getInstance()->setTimeouts(
            engine::HttpClient::DEFAULT_CONNECT_TIMEOUT_MS,
            engine::HttpClient::DEFAULT_TOTAL_TIMEOUT_MS);
        ServiceUrls::reset();
        resetWebState();
        EngineFixture::TearDown();
    }

    static void resetWebState() {
        GameData* data = GameData::shareGameData();
        data->getPaihangInfo() = PaihangInfo();
        data->setGameID("24");
        data->setGameVerson("1.0");
        data->setChannel("mm");
        data->setImei("999");
        data->setPhoneType("0");
        data->setPlayerName("");
        data->setUpLevelUrl("");
        data->setIsOpenVerson(false);
        data->setIsOpenNotice(false);
        data->setIsOpenOther(false);
    }

    // Declares the lines that failing requests write (no service, an error
    // status, a time-out, a garbled answer), for tests of those failures.
    void expectWebFailures() {
        for (const char* text : {") failed: ", "response failed", "error buffer: ", "联网失败",
                                 "is not valid JSON", "GetParseError"}) {
            expectLog(text);
        }
    }

    // Steps frames (letting the transfers run between them) until done()
    // holds; false after a few seconds.
    bool stepUntil(const std::function<bool()>& done, int maxMilliseconds = 10000) {
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step(1);
        }
        return true;
    }

    // Steps until every request sent so far has completed.
    bool finishRequests() {
        return stepUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
    }

    WebStub stub;
};

}  // namespace testsupport
