#pragma once

namespace engine {

// Source and destination blend factors, as the GL enumerations' values
// (e.g. 0x0302 source alpha, 0x0304 destination alpha). Headless nothing is
// blended; the factors are kept for whoever asks.
struct BlendFunc {
    unsigned int src = 1;       // one
    unsigned int dst = 0x0303;  // one minus source alpha

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

}  // namespace engine
