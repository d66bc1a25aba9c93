/*
 * Runs two HTTP servers on loopback that share one handler and one state. Each request other than
 * a control request is logged, then the mode set for its path decides whether the normal answer, a
 * spoilt one or a delayed one goes out. Server threads and the callers of the setters meet in
 * mutex_, which guards the modes, log, players and configuration, while changed_ wakes both those
 * waiting for requests and the answers held back. start must finish before the base URLs are
 * useful, and stop releases held answers before it joins the threads.
 */
#include "tools/webstub/WebStub.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <sys/socket.h>

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kJson = "application/json; charset=utf-8";
// Used for both the "top" and the "range" list, and for keeping the range inside the board.
constexpr int kRowsShown = 3;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Returns -1 for anything but a hex digit, which percentDecode uses to recognise a malformed
// escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Passing the length keeps zero bytes inside the text, which a plain C string would cut off.
void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void writeRow(JsonWriter& writer, const WebStub::Player& player, int rank) {
    writer.StartObject();
    writer.Key("name");
    writeString(writer, player.name);
    writer.Key("score");
    writer.Int(player.total);
    writer.Key("rank");
    writer.Int(rank);
    writer.EndObject();
}

std::string simpleAnswer(int ret) { return "{\"ret\":" + std::to_string(ret) + "}"; }

// Leaves *value untouched when the member is absent or not a string, so callers can treat a member
// as optional by ignoring the result.
bool readString(const rapidjson::Value& object, const char* name, std::string* value) {
    auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsString()) return false;
    value->assign(found->value.GetString(), found->value.GetStringLength());
    return true;
}

}  // namespace

WebStub::WebStub() = default;

// A std::thread that is still joinable when destroyed ends the program, so the servers have to be
// stopped here.
WebStub::~WebStub() { stop(); }

// A second call while running returns true and ignores the ports it is given. Modes, players and
// the request log survive a stop and a new start.
bool WebStub::start(int rankPort, int argvPort) {
    if (running_) return true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Left over from an earlier stop, a true value would end every slow or hanging answer at
        // once.
        stopping_ = false;
    }
    rankServer_ = std::make_unique<httplib::Server>();
    argvServer_ = std::make_unique<httplib::Server>();
    // Routing comes before binding because the socket options set there apply when the socket is
    // created.
    route(*rankServer_);
    route(*argvServer_);

    auto bind = [](httplib::Server& server, int port) {
        if (port == 0) return server.bind_to_any_port(kLoopback);
        return server.bind_to_port(kLoopback, port) ? port : -1;
    };
    rankPort_ = bind(*rankServer_, rankPort);
    // The second port is tried only when the first was bound; if either fails, both servers are
    // dropped and the ports go back to 0.
    argvPort_ = rankPort_ > 0 ? bind(*argvServer_, argvPort) : -1;
    if (rankPort_ <= 0 || argvPort_ <= 0) {
        rankServer_.reset();
        argvServer_.reset();
        rankPort_ = argvPort_ = 0;
        return false;
    }
    // The threads hold plain pointers, which stay valid because stop joins them before it destroys
    // the servers.
    rankThread_ = std::thread([server = rankServer_.get()] { server->listen_after_bind(); });
    argvThread_ = std::thread([server = argvServer_.get()] { server->listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs.
    while (!rankServer_->is_running() || !argvServer_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    running_ = true;
    return true;
}

void WebStub::stop() {
    if (!running_) return;
    {
        // The flag changes under the mutex so that a handler between testing it and going to sleep
        // cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Held answers have been woken by now, so the joins below need not sit out the hang limit, 60
    // seconds by default.
    rankServer_->stop();
    argvServer_->stop();
    rankThread_.join();
    argvThread_.join();
    rankServer_.reset();
    argvServer_.reset();
    running_ = false;
}

std::string WebStub::rankBaseUrl() const {
    return std::string("http://") + kLoopback + ":" + std::to_string(rankPort_);
}

std::string WebStub::argvBaseUrl() const {
    return std::string("http://") + kLoopback + ":" + std::to_string(argvPort_);
}

void WebStub::setMode(const std::string& path, Mode mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clearing first returns any other path to OK; only the four service paths then get the mode.
    // A request already held back keeps the mode it arrived with.
    if (path.empty()) {
        modes_.clear();
        for (const char* known :
             {PLAYER_UPDATE_PATH, EVENT_INFO_PATH, INFO_UPDATE_PATH, ARGV_PATH}) {
            modes_[known] = mode;
        }
    } else {
        modes_[path] = mode;
    }
    changed_.notify_all();
}

WebStub::Mode WebStub::getMode(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = modes_.find(path);
    return found == modes_.end() ? Mode::OK : found->second;
}

void WebStub::setCustomAnswer(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Answer and mode change under one lock, so no request finds the new mode without its answer.
    // The answer stays stored if the mode is changed later.
    customAnswers_[path] = {status, std::move(body)};
    modes_[path] = Mode::CUSTOM;
}

void WebStub::setSlowDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Applies to requests that start waiting from now on; one already waiting keeps its deadline.
    slowDelay_ = delay;
}

void WebStub::setHangLimit(std::chrono::milliseconds limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    hangLimit_ = limit;
}

void WebStub::setConfig(const Config& config) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
}

void WebStub::setPlayer(const Player& player) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replacing in place keeps the player's position in the list, which decides the order among
    // equal totals in eventInfoAnswer.
    auto found = std::find_if(players_.begin(), players_.end(),
                              [&](const Player& p) { return p.imei == player.imei; });
    if (found == players_.end()) {
        players_.push_back(player);
    } else {
        *found = player;
    }
}

std::vector<WebStub::Player> WebStub::players() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return players_;
}

std::vector<WebStub::Received> WebStub::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<WebStub::Received> WebStub::received(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Received> found;
    for (const Received& r : received_) {
        if (r.path == path) found.push_back(r);
    }
    return found;
}

void WebStub::clearReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
}

bool WebStub::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts the whole log since the last clearReceived, not just requests arriving during the
    // call. Requests are logged before they are answered, so success does not mean the answers
    // have been sent.
    return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

bool WebStub::parseMode(const std::string& text, Mode* mode) {
    // CUSTOM has no name here because it needs a status and body, so the control path cannot
    // select it.
    static const std::map<std::string, Mode> names = {
        {"ok", Mode::OK},           {"fail", Mode::FAIL},
        {"garbage", Mode::GARBAGE}, {"wrongtype", Mode::WRONG_TYPE},
        {"slow", Mode::SLOW},       {"hang", Mode::HANG},
    };
    auto found = names.find(text);
    if (found == names.end()) return false;
    *mode = found->second;
    return true;
}

std::string WebStub::percentDecode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // The bounds test keeps both digits inside the text. "%41+%zz" becomes "A %zz", and a
            // lone "%4" at the end is copied as it stands.
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

std::map<std::string, std::string> WebStub::parseFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // Splitting comes before decoding, so an encoded "%26" or "%3D" stays part of its value.
    // "a=b=c&d&&a=2" gives a as "b=c" and d as an empty string: only the first "=" separates,
    // empty pairs are skipped and emplace keeps the first a.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(start, end - start);
        if (!pair.empty()) {
            std::size_t equals = pair.find('=');
            std::string name = percentDecode(pair.substr(0, equals));
            std::string value = equals == std::string::npos
                                    ? std::string()
                                    : percentDecode(pair.substr(equals + 1));
            fields.emplace(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return fields;
}

// Both servers get the same catch-all handler, so each path is answered on either port.
void WebStub::route(httplib::Server& server) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    // SO_REUSEADDR only: the default also sets SO_REUSEPORT, which would let a
    // second stub share a port already in use instead of failing to start.
    server.set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.Get(".*", handler);
    server.Post(".*", handler);
    // One request per connection, so stop() never waits on an idle keep-alive.
    server.set_keep_alive_max_count(1);
}

void WebStub::handle(const httplib::Request& request, httplib::Response& response) {
    // Control requests are handled first, so they are neither logged nor affected by a mode, and a
    // stub set to fail can still be switched back.
    if (request.path == CONTROL_PATH) {
        control(request, response);
        return;
    }
    Received received;
    received.method = request.method;
    received.path = request.path;
    // The query is cut from the raw target, so the log keeps it undecoded.
    std::size_t question = request.target.find('?');
    if (question != std::string::npos) received.query = request.target.substr(question + 1);
    received.body = request.body;
    received.fields = parseFields(received.query);
    if (request.method == "POST") {
        // emplace does not overwrite, so a field in the query wins over one of the same name in
        // the body.
        for (auto& [name, value] : parseFields(received.body)) received.fields.emplace(name, value);
    }
    Mode mode;
    {
        // Logging and reading the mode share one lock, but it has to be released before applyMode,
        // which locks the same non-recursive mutex and may wait.
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(received);
        auto found = modes_.find(received.path);
        mode = found == modes_.end() ? Mode::OK : found->second;
    }
    changed_.notify_all();
    if (!applyMode(mode, received.path, response)) return;

    if (received.path == PLAYER_UPDATE_PATH && request.method == "POST") {
        response.set_content(playerUpdate(received), kJson);
    } else if (received.path == EVENT_INFO_PATH && request.method == "GET") {
        // A missing imei is looked up as an empty string, which gives ret 3 unless a player is
        // stored under it.
        response.set_content(eventInfoAnswer(received.fields["imei"]), kJson);
    } else if (received.path == INFO_UPDATE_PATH && request.method == "POST") {
        // The report is only acknowledged; its content can be read back from the request log.
        response.set_content(simpleAnswer(0), kJson);
    } else if (received.path == ARGV_PATH && request.method == "GET") {
        response.set_content(argvAnswer(), kJson);
    } else {
        response.status = 404;
        response.set_content("not found", "text/plain");
    }
}

bool WebStub::applyMode(Mode mode, const std::string& path, httplib::Response& response) {
    switch (mode) {
    case Mode::OK:
        return true;
    case Mode::FAIL:
        response.status = 500;
        response.set_content("internal error", "text/plain");
        return false;
    case Mode::GARBAGE:
        response.set_content("<html>\x01\xff not json {", "text/html");
        return false;
    case Mode::WRONG_TYPE:
        response.set_content(wrongTypeAnswer(path), kJson);
        return false;
    case Mode::SLOW: {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waiting releases the mutex, so other requests and the setters carry on. The predicate
        // ignores wake-ups meant for others; a stop cuts the delay short and the normal answer
        // still goes out.
        changed_.wait_for(lock, slowDelay_, [this] { return stopping_; });
        return true;
    }
    case Mode::CUSTOM: {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = customAnswers_.find(path);
        // A path put in this mode without a stored answer gets its normal one.
        if (found == customAnswers_.end()) return true;
        response.status = found->second.first;
        response.set_content(found->second.second, "application/octet-stream");
        return false;
    }
    case Mode::HANG: {
        std::unique_lock<std::mutex> lock(mutex_);
        // Unlike SLOW, the wait ends in a 504 whether the limit has passed or the stub is
        // stopping.
        changed_.wait_for(lock, hangLimit_, [this] { return stopping_; });
        response.status = 504;
        response.set_content("gave up", "text/plain");
        return false;
    }
    }
    return true;
}

// Expects a form or query field "data" holding a JSON object with a string "imei"; anything else
// gives ret 1 and stores nothing.
std::string WebStub::playerUpdate(const Received& received) {
    auto data = received.fields.find("data");
    if (data == received.fields.end()) return simpleAnswer(1);
    rapidjson::Document commit;
    commit.Parse(data->second.data(), data->second.size());
    Player player;
    if (commit.HasParseError() || !commit.IsObject() || !readString(commit, "imei", &player.imei)) {
        return simpleAnswer(1);
    }
    // Name and total are optional, but the whole player is replaced: leaving one out resets it to
    // an empty name or a total of 0. A total that is not an int counts as left out.
    readString(commit, "name", &player.name);
    if (commit.HasMember("total") && commit["total"].IsInt())
        player.total = commit["total"].GetInt();
    setPlayer(player);
    return simpleAnswer(0);
}

std::string WebStub::eventInfoAnswer(const std::string& imei) const {
    // Works on a copy, so sorting neither holds the mutex nor disturbs the stored order.
    std::vector<Player> ranked = players();
    // The stable sort ranks equal totals by the order in which the players were first stored.
    // Ranks follow position, so ties still get different ranks.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Player& a, const Player& b) { return a.total > b.total; });
    auto mine =
        std::find_if(ranked.begin(), ranked.end(), [&](const Player& p) { return p.imei == imei; });
    if (mine == ranked.end()) return simpleAnswer(3);
    int count = static_cast<int>(ranked.size());
    int myIndex = static_cast<int>(mine - ranked.begin());

    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("ret");
    writer.Int(0);
    writer.Key("title");
    writer.String("weekly");
    writer.Key("timer");
    writer.Int(86400);
    writer.Key("my");
    writeRow(writer, *mine, myIndex + 1);

    const Player& above = myIndex > 0 ? ranked[myIndex - 1] : *mine;
    // Points needed to pass the player above, hence the extra 1: with totals 50, 40, 10, the last
    // player gets 40 - 10 + 1 = 31. The leader gets 0. The 64-bit difference cannot overflow and
    // is capped at INT_MAX when written.
    std::int64_t add = myIndex > 0 ? std::int64_t(above.total) - mine->total + 1 : 0;
    writer.Key("next");
    writer.StartObject();
    writer.Key("rank");
    // The zero-based index of this player equals the one-based rank of the player above. The
    // leader is given rank 1 and their own score.
    writer.Int(myIndex > 0 ? myIndex : 1);
    writer.Key("score");
    writer.Int(above.total);
    writer.Key("add");
    writer.Int(static_cast<int>(std::min<std::int64_t>(add, INT_MAX)));
    writer.Key("over");
    // How many players rank below this one.
    writer.Int(count - myIndex - 1);
    writer.EndObject();

    writer.Key("top");
    writer.StartArray();
    for (int i = 0; i < count && i < kRowsShown; ++i) writeRow(writer, ranked[i], i + 1);
    writer.EndArray();

    // The player and the neighbours on either side, kept inside the board.
    int first = std::max(0, std::min(myIndex - 1, count - kRowsShown));
    // With five players, the last has index 4, so first is min(3, 2) = 2 and ranks 3 to 5 are
    // shown; the leader gets ranks 1 to 3. With fewer than three players first is 0 and all are
    // listed.
    writer.Key("range");
    writer.StartArray();
    for (int i = first; i < count && i < first + kRowsShown; ++i) {
        writeRow(writer, ranked[i], i + 1);
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string WebStub::argvAnswer() const {
    Config config;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copying under the lock gives one consistent configuration even if setConfig runs while
        // the answer is being written.
        config = config_;
    }
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("version");
    writeString(writer, config.version);
    writer.Key("popNotice");
    writer.Int(config.popNotice);
    writer.Key("popOther");
    writer.Int(config.popOther);
    writer.Key("upLevelUrl");
    writeString(writer, config.upLevelUrl);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Each answer parses as JSON but breaks the types of the normal one: for ARGV_PATH, version is a
// number and popNotice a string. Paths without a case of their own get an array where an object is
// expected.
std::string WebStub::wrongTypeAnswer(const std::string& path) {
    if (path == ARGV_PATH) {
        return R"({"version":1.1,"popNotice":"1","popOther":true,"upLevelUrl":7})";
    }
    if (path == EVENT_INFO_PATH) {
        return R"({"ret":"0","next":[1],"title":5,"timer":"9","my":"me",)"
               R"("top":{"name":"A"},"range":[1,"x",null]})";
    }
    return R"(["ret",0])";
}

void WebStub::control(const httplib::Request& request, httplib::Response& response) {
    rapidjson::Document command;
    command.Parse(request.body.data(), request.body.size());
    std::string modeName;
    std::string path;
    Mode mode;
    // The order matters: members may be read only once the text is known to be an object, and mode
    // has a value only after parseMode succeeds.
    if (command.HasParseError() || !command.IsObject() || !readString(command, "mode", &modeName) ||
        !parseMode(modeName, &mode)) {
        response.status = 400;
        response.set_content(simpleAnswer(1), kJson);
        return;
    }
    // Without a string "path" the variable stays empty, and setMode then changes all the service
    // paths: {"mode":"fail"} makes all four fail.
    readString(command, "path", &path);
    setMode(path, mode);
    response.set_content(simpleAnswer(0), kJson);
}
