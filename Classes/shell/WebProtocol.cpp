/*
 * Turns game values into request texts and passes them to the HTTP client. The builders only
 * return strings and send nothing; post and get both end in one send helper, which fills in the
 * request and attaches the completion. A caller whose receiver may vanish before the answer wraps
 * its completion with whileAlive first, while keepAlive holds the object instead. Once the answer
 * is there, responseText turns its body into a string.
 */
#include "shell/WebProtocol.h"

#include <climits>
#include <cstdint>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"

namespace {

// Compares plain ASCII ranges, so the result does not depend on the locale as isalnum would.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void writeString(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text) {
    // The explicit length keeps zero bytes inside the text, which the writer then escapes.
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// A null body leaves the request data unset, as get needs; an empty completion leaves the callback
// unset.
void send(engine::HttpRequest::Type type, const std::string& url, const std::string* body,
          const std::string& tag, engine::Ref* keepAlive, engine::HttpResponseCallback completion) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(type);
    if (body) request->setRequestData(body->data(), body->size());
    request->setTag(tag);
    if (completion) {
        if (keepAlive) {
            request->setResponseCallback(keepAlive, std::move(completion));
        } else {
            request->setResponseCallback(std::move(completion));
        }
    }
    engine::HttpClient::getInstance()->send(request);
}

}  // namespace

std::string WebProtocol::percentEncode(const std::string& value) {
    static const char* const digits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (char c : value) {
        // char may be signed. Without the cast a byte such as 0xE7 would be negative, and the
        // shift below would index outside digits.
        auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first, then low: '&' is 0x26 and becomes "%26".
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0F];
        }
    }
    return encoded;
}

std::string WebProtocol::playerUpdateJson(const std::string& gameid, const std::string& channel,
                                          const std::string& imei, const std::string& name,
                                          int total) {
    rapidjson::StringBuffer buffer;
    // The writer keeps a reference to buffer, which must therefore outlive it. Its calls appear in
    // the output in the order made, and each Key must be followed by exactly one value.
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("gameid");
    writeString(writer, gameid);
    writer.Key("channel");
    writeString(writer, channel);
    writer.Key("imei");
    writeString(writer, imei);
    writer.Key("name");
    writeString(writer, name);
    writer.Key("total");
    writer.Int(total);
    writer.Key("score");
    writer.StartArray();
    writer.Int(100);
    writer.Int(200);
    writer.Int(300);
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string WebProtocol::playerUpdateBody(const std::string& json) {
    // The whole JSON text becomes a single form field: {"total":5} is sent as
    // data=%7B%22total%22%3A5%7D.
    return "data=" + percentEncode(json);
}

int WebProtocol::totalBestScore(bool logEachLevel) {
    GameData* data = GameData::shareGameData();
    // Summed in 64 bits, so the total cannot overflow before it is clamped. Two records of
    // 2000000000 make 4000000000, which is returned as INT_MAX.
    std::int64_t total = 0;
    for (int i = 0; i < MAP_LV_MAX; ++i) {
        int best = data->getMapLvRecord(i);
        if (logEachLevel) engine::log("score(%d) = %d", i, best);
        total += best;
    }
    if (total > INT_MAX) return INT_MAX;
    if (total < INT_MIN) return INT_MIN;
    return static_cast<int>(total);
}

std::string WebProtocol::eventInfoUrl(const std::string& address, const std::string& gameid,
                                      const std::string& channel, const std::string& imei) {
    // Only the values are encoded; the separators stay literal. A channel "a&b" arrives as
    // channel=a%26b and adds no field.
    return address + "?gameid=" + percentEncode(gameid) + "&channel=" + percentEncode(channel) +
           "&imei=" + percentEncode(imei);
}

std::string WebProtocol::infoUpdateBody(const std::string& imei, const std::string& channel,
                                        int chapter, const std::string& gameid,
                                        const std::string& phoneType, int total,
                                        const std::string& version) {
    // The two numbers need no encoding, as digits and a minus sign are unreserved. The scene field
    // is fixed at 0.
    return "imei=" + percentEncode(imei) + "&channel=" + percentEncode(channel) + "&scene=0" +
           "&chapter=" + std::to_string(chapter) + "&gameid=" + percentEncode(gameid) +
           "&phonetype=" + percentEncode(phoneType) + "&score=" + std::to_string(total) +
           "&version=" + percentEncode(version);
}

std::string WebProtocol::argvUrl(const std::string& base, const std::string& gameid,
                                 const std::string& channel) {
    // The field names here are gameId and channelId, unlike gameid and channel in the other
    // requests.
    return base + ARGV_PATH + "?gameId=" + percentEncode(gameid) +
           "&channelId=" + percentEncode(channel);
}

void WebProtocol::post(const std::string& url, const std::string& body, const std::string& tag,
                       engine::Ref* keepAlive, engine::HttpResponseCallback completion) {
    send(engine::HttpRequest::Type::POST, url, &body, tag, keepAlive, std::move(completion));
}

void WebProtocol::get(const std::string& url, const std::string& tag, engine::Ref* keepAlive,
                      engine::HttpResponseCallback completion) {
    send(engine::HttpRequest::Type::GET, url, nullptr, tag, keepAlive, std::move(completion));
}

engine::HttpResponseCallback WebProtocol::whileAlive(engine::Ref* receiver,
                                                     engine::HttpResponseCallback completion) {
    // An empty completion must stay empty: wrapped, it would look set to send, and calling it
    // would throw. Without a receiver there is nothing to watch, so the completion is returned as
    // it is and runs unconditionally.
    if (!receiver || !completion) return completion;
    engine::WeakPtr<engine::Ref> weak(receiver);
    return [weak, completion = std::move(completion)](engine::HttpClient* client,
                                                      engine::HttpResponse* response) {
        // Tested when the answer arrives, not when the wrapper is made. If the receiver has gone
        // by then, the answer is dropped silently.
        if (weak.get()) completion(client, response);
    };
}

std::string WebProtocol::responseText(engine::HttpResponse* response) {
    if (!response) return {};
    const std::vector<char>* data = response->getResponseData();
    return std::string(data->begin(), data->end());
}
