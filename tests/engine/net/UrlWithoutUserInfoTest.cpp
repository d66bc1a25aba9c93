#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/UrlWithoutUserInfo.h"

namespace {

TEST(UrlWithoutUserInfo, DropsTheUserInformationOnly) {
    struct Case {
        std::string url;
        std::string logged;
    };
    const std::vector<Case> cases{
        {"http://user:secret@host/a/b?x=1", "http://host/a/b?x=1"},
        {"https://user@host:8443/p", "https://host:8443/p"},
        {"http://user:se@cret@host", "http://host"},
        {"http://:secret@[::1]:80/", "http://[::1]:80/"},
        {"http://@host/", "http://host/"},
        // An '@' past the authority is no user information.
        {"http://host/path@x?mail=a@b#c@d", "http://host/path@x?mail=a@b#c@d"},
        {"http://host?q=a@b", "http://host?q=a@b"},
        {"http://u:p@host?q=a@b", "http://host?q=a@b"},
        {"http://host:8080/qzt_rank/1/EventInfo?gameid=24",
         "http://host:8080/qzt_rank/1/EventInfo?gameid=24"},
        {"user:secret@host/a", "host/a"},
        {"not a url", "not a url"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::urlWithoutUserInfo(c.url), c.logged) << c.url;
}

}  // namespace
