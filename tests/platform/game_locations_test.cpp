#include "platform/game_locations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "scoped_env.h"

namespace vorlix::platform {
namespace {

// The caller keeps the last existing candidate, so the player's own Wine prefix must come last,
// in the launcher's EU, RU, NA order.
TEST(GameLocations, PlayersWinePrefixComesLast) {
    const test::ScopedEnv home("HOME", "/home/player");
    const std::filesystem::path own_prefix[] = {"/home/player/.wine", "/opt/wot prefix"};
    for (const std::filesystem::path& prefix : own_prefix) {
        const test::ScopedEnv wine_prefix("WINEPREFIX", prefix == "/home/player/.wine"
                                                            ? std::nullopt
                                                            : std::optional(prefix.string()));
        const std::vector<std::filesystem::path> candidates = game_directory_candidates();
        ASSERT_GE(candidates.size(), 3U);
        const std::vector<std::filesystem::path> last_three(candidates.end() - 3, candidates.end());
        EXPECT_EQ(last_three,
                  (std::vector<std::filesystem::path>{prefix / "drive_c/Games/World_of_Tanks_EU",
                                                      prefix / "drive_c/Games/World_of_Tanks_RU",
                                                      prefix / "drive_c/Games/World_of_Tanks_NA"}));
        EXPECT_TRUE(std::all_of(candidates.begin(), candidates.end(),
                                [](const std::filesystem::path& p) { return p.is_absolute(); }));
    }
}

}  // namespace
}  // namespace vorlix::platform
