#pragma once

#include <optional>
#include <string>

namespace vorlix::net {

enum class PingColour { lime, yellow, red };

struct PingLabel {
    bool visible = false;
    std::string text;
    PingColour colour = PingColour::lime;
};

// The profile window's ping label for a round trip in milliseconds; no value (the ping failed)
// hides it. Lime below 140 ms, yellow up to 250 ms, red above.
PingLabel ping_label(std::optional<int> round_trip_ms);

}  // namespace vorlix::net
