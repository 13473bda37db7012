// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/SerialSettings.h"

#include "core/app/Strings.h"
#include "core/settings/Profile.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace kivo {
namespace {

// Every key in this file lives in the section whose name comes from the string table, loaded again
// on each call.
std::string section() { return std::string(loadString(StringId::serialPortSection)); }

constexpr const char* reconnectKey = "reconnect";

// Only the low byte of a stored code counts, as in the control block it lands in.
std::uint8_t lowByte(long value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Parity and stop bits are parsed with atol, where unreadable text gives 0, then cut to the low
// byte. Any code above 2 falls back to 0, so "258" keeps its low byte 2 and "3" becomes 0.
std::uint8_t readCode(const Profile& profile, const char* key)
{
    const std::uint8_t code = lowByte(std::atol(profile.readString(section(), key, "0").c_str()));
    return code <= 2 ? code : 0;
}

} // namespace

SerialSettings readSerialSettings(const Profile& profile)
{
    SerialSettings settings;
    // Text strtoul cannot read gives 0, which is below 1200, so the rate falls back to the default
    // 9600. The same happens to "250000", which is above 115200.
    const unsigned long baud =
        std::strtoul(profile.readString(section(), "baudrate", "9600").c_str(), nullptr, 10);
    settings.baudRate = baud >= SerialSettings::slowestBaud && baud <= SerialSettings::fastestBaud
                            ? static_cast<std::uint32_t>(baud)
                            : SerialSettings{}.baudRate;
    settings.parity = readCode(profile, "parity");
    // Only the low byte is judged, so 263 reads as 7. Anything but 7 or 8 becomes 8.
    const std::uint8_t byteSize = lowByte(profile.readInt(section(), "bytesize", 8));
    settings.byteSize = byteSize == 7 || byteSize == 8 ? byteSize : 8;
    settings.stopBits = readCode(profile, "stopbits");
    return settings;
}

void writeSerialSettings(Profile& profile, const SerialSettings& settings)
{
    // One rewrite of the file for the four keys.
    profile.writeStrings(section(), {{"baudrate", std::to_string(settings.baudRate)},
                                     {"parity", std::to_string(settings.parity)},
                                     {"bytesize", std::to_string(settings.byteSize)},
                                     {"stopbits", std::to_string(settings.stopBits)}});
}

std::string readPortName(const Profile& profile) { return profile.readString(section(), "port"); }

bool writePortName(Profile& profile, const std::string& port)
{
    return profile.writeString(section(), "port", port);
}

// Only exactly 1 turns reconnecting on: a stored 2 reads as off.
bool readReconnect(const Profile& profile)
{
    return profile.readInt(section(), reconnectKey, 0) == 1;
}

bool writeReconnect(Profile& profile, bool reconnect)
{
    return profile.writeString(section(), reconnectKey, reconnect ? "1" : "0");
}

// With integer division, 38400 gives q 32, bit_width 6 and button 5. A rate between buttons rounds
// down: 7200 gives q 6 and button 2 (4800). Below 1200, q is 0 and the rate takes 9600's button.
int baudIndex(int rate)
{
    const int q = rate / baudRates.front();
    // Halving q down to 1 takes as many steps as its highest bit is high.
    if (q >= 1 && q <= 32)
        return std::bit_width(static_cast<unsigned>(q)) - 1;
    if (q == 57600 / 1200)
        return 6;
    if (q == 115200 / 1200)
        return 7;
    return 3; // 9600
}

// A rate such as 7200 still gets a button from baudIndex, yet is not a button rate here.
bool isButtonRate(int rate)
{
    return std::find(baudRates.begin(), baudRates.end(), rate) != baudRates.end();
}

} // namespace kivo
