/*
 * These tests drive the shared TextureCache against picture files in a temporary folder and check
 * which texture a name gives, when reports arrive and what is logged. A synchronous load returns
 * its texture directly, while an asynchronous one is read on a loader thread and reported on the
 * main thread during a frame. Tests therefore wait for the loader and then call step, together or
 * apart, to look at the state in between. The cache outlives each test, so the fixture empties it
 * at the start and drains pending loads at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureFolder.h"
#include "tests/support/PngWriter.h"

namespace {

using engine::Texture2D;
using engine::TextureCache;

class TextureCacheTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Textures left by an earlier test would otherwise answer for names that this one is about
        // to write.
        cache()->removeAllTextures();
        pictures_ = std::make_unique<testsupport::PictureFolder>();
    }
    void TearDown() override {
        // Pending requests may still need the files, so they are finished before the folder goes,
        // and the engine is torn down last.
        finishLoads();
        pictures_.reset();
        EngineFixture::TearDown();
    }

    static TextureCache* cache() { return TextureCache::getInstance(); }
    // Lets the decoder finish, then runs the frame that delivers the reports.
    void finishLoads() {
        // The wait comes first: a frame run while the loader is still busy could pass before there
        // is anything to deliver.
        cache()->waitForLoaderIdleForTests();
        step();
    }
    testsupport::PictureFolder& folder() { return *pictures_; }

private:
    // Held by pointer so that the folder is made after the base SetUp and dropped before the base
    // TearDown.
    std::unique_ptr<testsupport::PictureFolder> pictures_;
};

// Counts reports per request and remembers what each one got.
struct Reports {
    // The outer index is the request, in the order of the request() calls; the inner list holds
    // one entry per report, null for a failed load.
    std::vector<std::vector<Texture2D*>> got;
    TextureCache::LoadCallback request() {
        std::size_t index = got.size();
        got.emplace_back();
        // Captures the index and not a reference to the slot, because later requests can make the
        // outer vector reallocate. The object itself must stay in place until its last callback
        // has run.
        return [this, index](Texture2D* texture) { got[index].push_back(texture); };
    }
};

// Adds nothing to Ref; it only serves as a target whose lifetime a request can follow.
struct Receiver : engine::Ref {};

TEST_F(TextureCacheTest, SyncLoadIsKeyedByFullPathAndFoundByName) {
    std::string full = folder().writePng("ball.png", 42, 44);
    Texture2D* texture = cache()->addImage("ball.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 42);
    EXPECT_EQ(texture->getPixelsHigh(), 44);
    EXPECT_EQ(texture->getContentSize(), engine::Size(42, 44));
    EXPECT_EQ(texture->getPath(), full);
    // The short name and the full path lead to the same entry, so the count stays at one after all
    // these lookups.
    EXPECT_EQ(cache()->addImage("ball.png"), texture);
    EXPECT_EQ(cache()->addImage(full), texture);
    EXPECT_EQ(cache()->getTextureForKey("ball.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey(full), texture);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(texture->getReferenceCount(), 1u);  // the cache's only
    // With no pending autorelease, the texture stays until the cache lets it go and does not
    // vanish at the end of a frame.
    EXPECT_FALSE(engine::AutoreleasePool::instance().contains(texture));
}

TEST_F(TextureCacheTest, NameStaysFindableAfterItsFileIsGone) {
    folder().writePng("gone.png", 3, 3);
    Texture2D* texture = cache()->addImage("gone.png");
    ASSERT_NE(texture, nullptr);
    folder().remove("gone.png");
    // The name can no longer be resolved on disk, so the cache has to remember which path it stood
    // for.
    EXPECT_EQ(cache()->getTextureForKey("gone.png"), texture);
    EXPECT_EQ(cache()->addImage("gone.png"), texture);
}

TEST_F(TextureCacheTest, NameFollowsTheSearchPathsThatHoldItNow) {
    folder().writePng("same.png", 4, 4);
    Texture2D* first = cache()->addImage("same.png");
    testsupport::PictureFolder front;  // now searched before folder_
    front.writePng("same.png", 8, 8);
    // The name now resolves to the file in front, which is not cached yet, so the 4-pixel texture
    // must not be handed out for it.
    EXPECT_EQ(cache()->getTextureForKey("same.png"), nullptr);
    Texture2D* second = cache()->addImage("same.png");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPixelsWide(), 8);
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureGivesNullAndOneLogLine) {
    expectLog("TextureCache: cannot load ");
    std::string good = testsupport::PngWriter::solid(4, 4);
    // The cut has to fall inside the header: without a renderer only the header is read, and a cut
    // in the pixels would load without complaint.
    folder().write("cut.png", good.substr(0, 20));  // inside the header
    folder().write("text.png", "not a picture");
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"nope.png", "TextureCache: cannot load nope.png: file not found"},
                          Case{"text.png", "TextureCache: cannot load text.png: not a PNG file"},
                          Case{"cut.png", "TextureCache: cannot load cut.png: truncated data"},
                          Case{"", "TextureCache: cannot load : file not found"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_EQ(cache()->addImage(c.name), nullptr);
        // Comparing the whole list proves both the wording and that a failure logs a single line.
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
    // A failed load leaves no entry behind.
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

// Headless the pixels are never decoded, so damage in them goes unseen; with
// a renderer attached every picture is decoded whole, in both ways of loading.
TEST_F(TextureCacheTest, PixelsAreDecodedOnlyWhileARendererIsAttached) {
    const std::string good = testsupport::PngWriter::solid(6, 3);
    const std::size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The header is whole and the pixel data is cut after four bytes, so the outcome depends only
    // on whether pixels are decoded.
    folder().write("cut.png", good.substr(0, idat + 8));
    engine::RecordingRenderer renderer;
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "renderer" : "headless");
        // Forces the next load to read the file under the new renderer setting.
        cache()->removeAllTextures();
        director()->setRenderer(drawn ? &renderer : nullptr);
        EXPECT_EQ(cache()->decodesPixels(), drawn);
        log.clear();
        Texture2D* now = cache()->addImage("cut.png");
        EXPECT_EQ(now != nullptr, !drawn);
        if (now) {
            EXPECT_EQ(now->getPixelsWide(), 6);
        }
        // In the headless round the picture was just cached and would be reported at once,
        // bypassing the loader that is to be tested.
        cache()->removeAllTextures();
        Reports reports;
        cache()->addImageAsync("cut.png", reports.request());
        finishLoads();
        ASSERT_EQ(reports.got[0].size(), 1u);
        EXPECT_EQ(reports.got[0][0] != nullptr, !drawn);
        // With a renderer both loads fail, one line from addImage and one from addImageAsync;
        // headless neither does.
        EXPECT_EQ(log.count("TextureCache: cannot load cut.png: truncated data"), drawn ? 2u : 0u);
    }
    // The renderer is a local object, so the director has to let go of it before the test returns.
    director()->setRenderer(nullptr);
    EXPECT_FALSE(cache()->decodesPixels());
}

TEST_F(TextureCacheTest, CachedPictureReportsAtOnceInsideTheRequest) {
    folder().writePng("here.png", 5, 6);
    Texture2D* texture = cache()->addImage("here.png");
    Reports reports;
    cache()->addImageAsync("here.png", reports.request());
    // Checked before any frame has run: the callback was called inside addImageAsync, so nothing
    // is pending and the later frame adds no second report.
    EXPECT_EQ(reports.got[0], std::vector<Texture2D*>{texture});
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
    finishLoads();
    EXPECT_EQ(reports.got[0].size(), 1u);
}

TEST_F(TextureCacheTest, AsyncLoadReportsOnceOnTheMainThreadWhenTheQueueDrains) {
    folder().writePng("later.png", 7, 9);
    Reports reports;
    std::thread::id reportedOn;
    cache()->addImageAsync("later.png", [&](Texture2D* texture) {
        reportedOn = std::this_thread::get_id();
        // No slot is reserved here, so the size of got is itself the number of reports.
        reports.got.push_back({texture});
    });
    EXPECT_TRUE(reports.got.empty());
    EXPECT_EQ(cache()->pendingAsyncCount(), 1u);
    cache()->waitForLoaderIdleForTests();
    EXPECT_TRUE(reports.got.empty());  // only the main-thread queue delivers
    step();
    ASSERT_EQ(reports.got.size(), 1u);
    ASSERT_NE(reports.got[0][0], nullptr);
    EXPECT_EQ(reports.got[0][0]->getPixelsHigh(), 9);
    // The test thread counts as the main thread, since it is the one calling step.
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    EXPECT_EQ(cache()->getTextureForKey("later.png"), reports.got[0][0]);
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
    // One more frame, to catch a report delivered twice.
    finishLoads();
    EXPECT_EQ(reports.got.size(), 1u);
}

// Work that finds the pictures it needs (an armature or layout file read in
// the background) has them cached by the time its own report runs.
TEST_F(TextureCacheTest, PicturesFoundInTheBackgroundAreCachedBeforeTheWorkReports) {
    folder().writePng("found.png", 4, 3);
    folder().writePng("held.png", 2, 2);
    Texture2D* held = cache()->addImage("held.png");
    std::thread::id workedOn;
    bool foundAtReport = false;
    log.clear();
    cache()->runInBackgroundWithPictures(
        [&] {
            workedOn = std::this_thread::get_id();
            // Covers a new picture, a missing one, one already cached and a repeated name in a
            // single list.
            return std::vector<std::string>{"found.png", "absent.png", "held.png", "found.png"};
        },
        [&] { foundAtReport = cache()->getTextureForKey("found.png") != nullptr; });
    // The whole job counts as one request, however many pictures it turns up.
    EXPECT_EQ(cache()->pendingAsyncCount(), 1u);
    cache()->waitForLoaderIdleForTests();
    EXPECT_EQ(cache()->getTextureForKey("found.png"), nullptr) << "cached on the main thread only";
    step();
    // workedOn is written on the loader thread; reading it is fine here because the loader has
    // been waited for.
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_TRUE(foundAtReport);
    ASSERT_NE(cache()->getTextureForKey("found.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("found.png")->getPixelsWide(), 4);
    EXPECT_EQ(cache()->getTextureForKey("held.png"), held) << "a cached picture stays as it is";
    EXPECT_EQ(cache()->getTextureForKey("absent.png"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "a picture that is not there is left to the load asking "
                                        "for it";
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
    // Only a direct request for the absent picture produces the log line that the background job
    // held back.
    expectLog("TextureCache: cannot load absent.png");
    EXPECT_EQ(cache()->addImage("absent.png"), nullptr);
    EXPECT_TRUE(log.containsSubstring("TextureCache: cannot load absent.png"));
}

// A frame that needs a picture the loader has read, before the frame's
// turn to take the reports, uses that reading instead of the file.
TEST_F(TextureCacheTest, ALoadAfterTheLoaderReadThePictureDoesNotReadItAgain) {
    folder().writePng("early.png", 8, 5);
    Reports reports;
    cache()->addImageAsync("early.png", reports.request());
    cache()->waitForLoaderIdleForTests();
    folder().remove("early.png");
    // The sizes differ so that the width tells which reading was used: 8 for the loader's, 1 for a
    // second read of the file.
    folder().writePng("early.png", 1, 1);  // what a second read would find
    Texture2D* texture = cache()->addImage("early.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_TRUE(reports.got[0].empty()) << "the report still comes in its own turn";
    step();
    // The late report hands out the texture that addImage already made, not a second one from the
    // same data.
    EXPECT_EQ(reports.got[0], std::vector<Texture2D*>{texture});

    // Once the report has run, a picture dropped from the cache is read anew.
    cache()->removeTexture(texture);
    ASSERT_NE(cache()->addImage("early.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("early.png")->getPixelsWide(), 1);
}

TEST_F(TextureCacheTest, ReportArrivesInTheFrameAfterThatFramesCallbacks) {
    folder().writePng("f.png", 1, 1);
    std::vector<std::string> events;
    int probe = 0;
    engine::Scheduler* scheduler = director()->getScheduler();
    // The interval 0 runs the callback every frame, and the address of probe serves only as the
    // key for unscheduling.
    scheduler->schedule([&](float) { events.push_back("tick"); }, &probe, 0, false, "probe");
    cache()->addImageAsync("f.png", [&](Texture2D*) { events.push_back("loaded"); });
    cache()->waitForLoaderIdleForTests();
    // The picture is ready before the first of the two frames, so its report falls between the two
    // ticks.
    step(2);
    // The callback refers to events, a local, so it has to be removed before the test ends.
    scheduler->unscheduleAllForTarget(&probe);
    EXPECT_EQ(events, (std::vector<std::string>{"tick", "loaded", "tick"}));
}

TEST_F(TextureCacheTest, EveryRequestReportsOnceInRequestOrderDuplicatesAndFailuresIncluded) {
    folder().writePng("a.png", 1, 1);
    folder().writePng("b.png", 2, 2);
    folder().write("bad.png", "junk");
    const std::vector<std::string> names = {"a.png",       "bad.png", "b.png", "a.png",
                                            "missing.png", "b.png",   "a.png"};
    std::vector<std::string> order;
    Reports reports;
    for (const std::string& name : names) {
        auto record = reports.request();
        // name and record are copied because both end with the loop body, long before the report;
        // order outlives the loads and is taken by reference.
        cache()->addImageAsync(name, [&order, name, record](Texture2D* texture) {
            order.push_back(name);
            record(texture);
        });
    }
    // Repeated names count separately: seven requests are pending for four different files.
    EXPECT_EQ(cache()->pendingAsyncCount(), names.size());
    finishLoads();
    EXPECT_EQ(order, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(reports.got[i].size(), 1u);
        // Works for failures too, since a name that could not be loaded looks up as null.
        EXPECT_EQ(reports.got[i][0], cache()->getTextureForKey(names[i]));
    }
    EXPECT_EQ(reports.got[0][0], reports.got[3][0]);
    EXPECT_EQ(reports.got[1][0], nullptr);
    EXPECT_EQ(reports.got[4][0], nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 2u);
    EXPECT_EQ(log.count("TextureCache: cannot load bad.png: not a PNG file"), 1u);
    EXPECT_EQ(log.count("TextureCache: cannot load missing.png: file not found"), 1u);
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, ReleasedTargetGetsNoReportLiveTargetDoes) {
    expectLog("cannot load nothing.png");
    folder().writePng("t.png", 3, 3);
    auto* gone = new Receiver();
    auto* kept = new Receiver();
    int goneReports = 0;
    int keptReports = 0;
    // Both targets ask for the same file, so dropping one request must not take the other along.
    cache()->addImageAsync(
        "t.png", [&](Texture2D*) { ++goneReports; }, gone);
    cache()->addImageAsync(
        "t.png", [&](Texture2D*) { ++keptReports; }, kept);
    cache()->addImageAsync(
        "nothing.png", [&](Texture2D*) { ++goneReports; }, gone);
    // Gives up the only reference while two requests for this target are pending, one that would
    // succeed and one that would fail.
    gone->release();
    finishLoads();
    EXPECT_EQ(goneReports, 0);
    EXPECT_EQ(keptReports, 1);
    // The picture still arrived for everyone else.
    EXPECT_NE(cache()->getTextureForKey("t.png"), nullptr);
    // Requests whose target is gone still have to be counted off.
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
    kept->release();
}

TEST_F(TextureCacheTest, ManyRequestsEachReportExactlyOnce) {
    const int pictures = 12;
    for (int i = 0; i < pictures; ++i) folder().writePng(std::to_string(i) + ".png", i + 1, 2);
    std::vector<int> counts(pictures * 4, 0);
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < pictures; ++i) {
            // Each request has its own slot: round 2, picture 5 is 2 * 12 + 5 = 29.
            int slot = round * pictures + i;
            // A texture adds 1 and a null adds 100, so a final value of 1 means exactly one
            // successful report, while 2 would be a repeat and 100 a failure.
            cache()->addImageAsync(std::to_string(i) + ".png",
                                   [&counts, slot](Texture2D* t) { counts[slot] += t ? 1 : 100; });
        }
        // Later rounds may then find some pictures cached and others still loading, and both must
        // report once.
        if (round == 1) step();  // a frame mid-way
    }
    finishLoads();
    EXPECT_EQ(counts, std::vector<int>(pictures * 4, 1));
    EXPECT_EQ(cache()->getTextureCount(), static_cast<std::size_t>(pictures));
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyPicturesNobodyElseHolds) {
    folder().writePng("used.png", 2, 2);
    folder().writePng("idle.png", 2, 2);
    Texture2D* used = cache()->addImage("used.png");
    ASSERT_NE(cache()->addImage("idle.png"), nullptr);
    // This second reference is what keeps the picture; idle.png is held by the cache alone.
    used->retain();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey("used.png"), used);
    EXPECT_EQ(cache()->getTextureForKey("idle.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    used->release();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(cache()->getTextureForKey("used.png"), nullptr);
}

TEST_F(TextureCacheTest, RemovedPictureLivesOnWithItsHoldersAndReloadsFresh) {
    folder().writePng("r.png", 2, 2);
    engine::RefPtr<Texture2D> held = cache()->addImage("r.png");
    cache()->removeTextureForKey("r.png");
    EXPECT_EQ(cache()->getTextureForKey("r.png"), nullptr);
    // The cache has given up its reference, leaving only the one in held.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(held->getPixelsWide(), 2);
    Texture2D* again = cache()->addImage("r.png");
    // held keeps the old texture alive, so its address cannot be reused and the comparison is
    // meaningful.
    EXPECT_NE(again, held.get());
    cache()->removeTexture(again);
    // A null texture is accepted and changes nothing.
    cache()->removeTexture(nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

}  // namespace
