// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/SimulatedQuadrix.h"

#include <sstream>

namespace kivo::test {

std::vector<std::string> loggedCommands(const std::string& log)
{
    std::vector<std::string> commands;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        commands.push_back(line.substr(line.find(' ') + 1));
    return commands;
}

std::unique_ptr<ChildProcess> startSimOnPty(const std::string& link, const std::string& log,
                                            std::vector<std::string> options)
{
    options.insert(options.end(), {"--pty", link, "--log", log});
    auto sim = std::make_unique<ChildProcess>(QUADRIX_SIM_PATH, options);
    waitForPath(link);
    return sim;
}

std::string presentationIni(const std::string& name, const std::vector<int>& msecs,
                            const std::vector<int>& windows)
{
    const std::vector<std::string> rects{"11 19 188 144", "100 100 300 250", "50 50 200 200"};
    std::string ini =
        "[PE]\nloop=0\n[P1INFO]\nname=" + name + "\nshots=" + std::to_string(msecs.size()) + "\n";
    for (std::size_t k = 0; k < msecs.size(); ++k)
        ini += "s" + std::to_string(k + 1) + "=" + std::to_string(msecs[k]) + " Shot " +
               std::to_string(k + 1) + "~ " + std::to_string(windows[k]) + " " + rects[k % 3] +
               "\n";
    return ini;
}

} // namespace kivo::test
