/*
 * Maps a measured round trip to the text and colour of a label.
 */
#include "net/ping_label.h"

namespace vorlix::net {

PingLabel ping_label(std::optional<int> round_trip_ms) {
    if (!round_trip_ms) {
        return {};
    }
    const int ms = *round_trip_ms;
    // 139 gives lime, 140 and 250 yellow, 251 red.
    const PingColour colour = ms < 140    ? PingColour::lime
                              : ms <= 250 ? PingColour::yellow
                                          : PingColour::red;
    return {true, "Ping: " + std::to_string(ms), colour};
}

}  // namespace vorlix::net
