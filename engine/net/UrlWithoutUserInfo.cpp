#include "engine/net/UrlWithoutUserInfo.h"

#include <algorithm>

namespace engine {

std::string urlWithoutUserInfo(std::string_view url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    // The authority ends where the path, the query or the fragment begins.
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const std::size_t at = url.substr(start, end - start).rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    std::string shown(url.substr(0, start));
    shown += url.substr(start + at + 1);
    return shown;
}

}  // namespace engine
