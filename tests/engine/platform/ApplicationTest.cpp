#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Application.h"

namespace {

using engine::Application;

struct CountingApp : Application {
    int launches = 0;
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
};

TEST(Application, TheLastMadeIsTheInstanceAndAnOlderOneDoesNotClearIt) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    auto older = std::make_unique<CountingApp>();
    EXPECT_EQ(Application::getInstance(), older.get());
    auto newer = std::make_unique<CountingApp>();
    EXPECT_EQ(Application::getInstance(), newer.get());
    older.reset();
    EXPECT_EQ(Application::getInstance(), newer.get());

    EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
    EXPECT_EQ(newer->launches, 1);
    newer.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
