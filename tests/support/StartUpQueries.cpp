// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/StartUpQueries.h"

#include <algorithm>
#include <utility>

namespace kivo::test {

std::vector<std::string> startUpQueries(const std::vector<int>& rgb)
{
    // The fixed queries that open the bring-up, in wire order.
    std::vector<std::string> queries{"echo\n", "echo off\n",     "hlist 1 27\n", "rgblist\n",
                                     "host\n", "priority all\n", "win all\n"};
    // Every window is asked its input size; an RGB one then its lock and timing too.
    for (int w = 1; w <= 10; ++w) {
        const bool isRgb = std::find(rgb.begin(), rgb.end(), w) != rgb.end();
        // Each window is asked in turn; "rgb " is skipped unless the window is RGB, so with rgb
        // {2} window 2 gets four queries and the others three.
        for (const char* query : {"wdr ", "mwsr ", "rgb ", "wsr "})
            if (std::string_view(query) != "rgb " || isRgb)
                queries.push_back(query + std::to_string(w) + "\n");
    }
    // The flag says whether the level is also asked of RGB windows; saturation, hue, motion and
    // input go only to the others.
    const std::vector<std::pair<const char*, bool>> levels{
        {"bright ", true}, {"contrast ", true}, {"saturation ", false}, {"hue ", false},
        {"gamma ", true},  {"motion ", false},  {"freeze ", true},      {"input ", false}};
    // Ordered level by level, each level over windows 1 to 10.
    for (const auto& [query, askedOfRgb] : levels)
        for (int w = 1; w <= 10; ++w)
            if (askedOfRgb || std::find(rgb.begin(), rgb.end(), w) == rgb.end())
                queries.push_back(query + std::to_string(w) + "\n");
    // The bring-up ends with the baud rate and a last echo.
    queries.insert(queries.end(), {"baud\n", "echo\n"});
    return queries;
}

} // namespace kivo::test
