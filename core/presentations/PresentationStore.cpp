// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/presentations/PresentationStore.h"

#include "core/app/ProgressSink.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/protocol/NumberScan.h"
#include "core/settings/Profile.h"

#include <algorithm>
#include <utility>

namespace kivo {
namespace {

// The Loop flag lives in section "PE" under key "loop"; load treats any nonzero value as on and
// takes 1 when the key is absent.
const char* const loopSection = "PE";
const char* const loopKey = "loop";
// This value is written into a shot key whose shot is gone. At two characters it is shorter than
// any shot line, so parseShotLine turns it down and readShots stops there.
const char* const blankedShot = "-1";

// Rows count from 0 and sections from 1, so row 0 is "P1INFO" and row 19 is "P20INFO".
std::string section(int row) { return "P" + std::to_string(row + 1) + "INFO"; }

// Shot index 0 is key "s1".
std::string shotKey(int index) { return "s" + std::to_string(index + 1); }

// The shot count as stored: anything above the limit (a negative count read as unsigned is)
// is the limit.
int storedShotCount(const std::string& text)
{
    // For example, "7" gives 7, while "250" and "-3" both give 100.
    const long count = integerAt(text, 0);
    return count < 0 || count > PresentationStore::maxShots ? PresentationStore::maxShots
                                                            : static_cast<int>(count);
}

// The shots that read in a run from "s1"; the first key that is not a shot ends them.
std::vector<Shot> readShots(const Profile& profile, const std::string& name, int stored)
{
    std::vector<Shot> shots;
    // The stored count only bounds the scan. With "shots" at 5 and "s3" holding "-1", two shots
    // are read.
    for (int index = 0; index < stored; ++index) {
        const auto shot = parseShotLine(profile.readString(name, shotKey(index)));
        if (!shot)
            break;
        shots.push_back(*shot);
    }
    return shots;
}

// A section named like a presentation's ("P<n>INFO", any case) that loading never reads: n
// past the last row, or written in a way the rows' names are not (P0INFO, P07INFO).
bool isUnreadPresentationSection(const std::string& name)
{
    // Lowercasing lets "p3info" and "P3INFO" be judged alike. A length of 5 or less leaves no room
    // for a digit, as in "pinfo".
    const std::string lower = toLower(name);
    if (!lower.starts_with('p') || !lower.ends_with("info") || lower.size() <= 5)
        return false;
    // These are the characters between the 'p' and "info": "p21info" gives "21".
    const std::string_view digits = std::string_view(lower).substr(1, lower.size() - 5);
    if (!std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    // Only P1INFO..P20INFO are read. "P21INFO" is past the limit, "P07INFO" has a leading zero,
    // and "P100INFO" is ruled out by its length before its number is looked at.
    const bool read = digits.size() <= 2 && digits.front() != '0' &&
                      integerAt(digits, 0) <= PresentationStore::maxPresentations;
    return !read;
}

} // namespace

PresentationStore::PresentationStore(Profile& profile) : profile_(profile) {}

void PresentationStore::load(ProgressSink& progress, int& progressCounter)
{
    rows_.clear();
    loop_ = profile_.readInt(loopSection, loopKey, 1) != 0;
    bool sawEmpty = false;
    gaps_ = false;
    // Only even n moves the bar, to n/2 (1..10). The counter therefore grows by 1+2+…+10 = 55 over
    // a full load.
    for (int n = 1; n <= maxPresentations; ++n) {
        if (n % 2 == 0) {
            progress.setProgressPosition(n / 2);
            progressCounter += n / 2;
        }
        const std::string name = section(n - 1);
        const std::string title = profile_.readString(name, "name");
        // A section without a name is empty. A named section after one sets gaps_, since rows then
        // run behind sections: with P1 and P3 used, P3 becomes row 1.
        if (title.empty()) {
            sawEmpty = true;
            continue;
        }
        gaps_ = gaps_ || sawEmpty;
        progress.showProgressText(formatString(StringId::presentationProgress, n));
        // Names longer than maxNameLength are cut, and the shot count read from "shots" bounds the
        // shots read.
        rows_.push_back(
            {std::string(firstCharacters(title, maxNameLength)),
             readShots(profile_, name, storedShotCount(profile_.readString(name, "shots")))});
    }
    ignoredSections_.clear();
    for (const std::string& name : profile_.sectionNames())
        if (isUnreadPresentationSection(name) && !profile_.readString(name, "name").empty())
            ignoredSections_.push_back(name);
    progress.showProgressText(std::string(loadString(StringId::presentationsLoaded)));
    currentPresentation = -1;
    currentShot = -1;
}

bool PresentationStore::closeGaps()
{
    if (!gaps_)
        return true;
    bool written = true;
    // All 20 sections are visited. The first count() take the rows in order, and later sections
    // that still hold a name are emptied. Each section's own stored count decides which of its
    // keys turn to "-1". Example: with P1 and P3 used, row 1 is written into P2 and P3 is emptied.
    for (int row = 0; row < maxPresentations; ++row) {
        const int keys = storedShotCount(profile_.readString(section(row), "shots"));
        if (row < count())
            written = writeRow(row, keys) && written;
        else if (!profile_.readString(section(row), "name").empty())
            written = writeEmptyRow(row, keys) && written;
    }
    // gaps_ stays set after a failure, so the next call tries again.
    gaps_ = !written;
    return written;
}

std::string PresentationStore::ignoredNote() const
{
    if (ignoredSections_.empty())
        return {};
    std::string names;
    for (const std::string& name : ignoredSections_)
        names += (names.empty() ? "" : ", ") + name;
    return formatString(StringId::presentationsBeyondLimit, names.c_str());
}

const std::string& PresentationStore::writeError() const { return profile_.lastWriteError(); }

bool PresentationStore::setLoop(bool loop)
{
    loop_ = loop;
    return profile_.writeString(loopSection, loopKey, loop ? "1" : "0");
}

bool PresentationStore::writeRow(int row, int keysBefore)
{
    const Presentation& p = at(row);
    // A row's keys go out in one writeStrings call per section: "shots", then "name", then
    // "s1".."s<keys>".
    std::vector<Profile::Entry> entries{{"shots", std::to_string(p.shots.size())},
                                        {"name", p.name}};
    // Example: a row that had 5 shot keys and now has 3 shots gets lines in s1..s3 and "-1" in s4
    // and s5.
    const int keys = std::max(keysBefore, shotCount(row));
    for (int index = 0; index < keys; ++index)
        entries.emplace_back(shotKey(index), index < shotCount(row)
                                                 ? formatShotLine(shot(row, index))
                                                 : std::string(blankedShot));
    return profile_.writeStrings(section(row), entries);
}

bool PresentationStore::writeEmptyRow(int row, int keysBefore)
{
    std::vector<Profile::Entry> entries;
    for (int index = 0; index < keysBefore; ++index)
        entries.emplace_back(shotKey(index), blankedShot);
    entries.emplace_back("shots", "0");
    entries.emplace_back("name", "");
    return profile_.writeStrings(section(row), entries);
}

bool PresentationStore::addPresentation(const Presentation& presentation)
{
    // A full store also returns false, in which case nothing is added or written.
    if (count() >= maxPresentations)
        return false;
    rows_.push_back(presentation);
    return writeRow(count() - 1, 0);
}

bool PresentationStore::renamePresentation(int row, const std::string& name)
{
    mutableRow(row).name = name;
    return writeRow(row, shotCount(row));
}

bool PresentationStore::removePresentation(int row)
{
    // Each row's shot count is taken before the erase, so a row moving up blanks the keys of the
    // row it overwrites. Removing row 1 of counts 4, 2, 6 writes the old row 2 over row 1 with
    // max(2, 6) = 6 keys, then empties the old last section using its 6 keys.
    std::vector<int> keysBefore;
    for (const Presentation& p : rows_)
        keysBefore.push_back(static_cast<int>(p.shots.size()));
    rows_.erase(rows_.begin() + row);
    bool written = true;
    for (int i = row; i < count(); ++i)
        written = writeRow(i, keysBefore[static_cast<std::size_t>(i)]) && written;
    // The section just past the new last row held the old last row, so it is emptied with that
    // row's key count.
    return writeEmptyRow(count(), keysBefore.back()) && written;
}

bool PresentationStore::addShot(int row, const Shot& shot)
{
    if (shotCount(row) >= maxShots)
        return false;
    mutableRow(row).shots.push_back(shot);
    return writeRow(row, shotCount(row));
}

bool PresentationStore::replaceShot(int row, int index, const Shot& shot)
{
    // vector::at throws std::out_of_range for an index past the shots.
    mutableRow(row).shots.at(static_cast<std::size_t>(index)) = shot;
    return writeRow(row, shotCount(row));
}

bool PresentationStore::removeShot(int row, int index)
{
    // The count is taken before the erase, so the freed last key is written as "-1".
    const int keysBefore = shotCount(row);
    auto& shots = mutableRow(row).shots;
    shots.erase(shots.begin() + index);
    return writeRow(row, keysBefore);
}

bool PresentationStore::swapShots(int row, int a, int b)
{
    auto& shots = mutableRow(row).shots;
    std::swap(shots.at(static_cast<std::size_t>(a)), shots.at(static_cast<std::size_t>(b)));
    return writeRow(row, shotCount(row));
}

bool PresentationStore::rotateShots(int row, bool firstToLast)
{
    auto& shots = mutableRow(row).shots;
    // With no shots there is nothing to move or write, and success is reported.
    if (shots.empty())
        return true;
    if (firstToLast)
        std::rotate(shots.begin(), shots.begin() + 1, shots.end());
    else
        std::rotate(shots.rbegin(), shots.rbegin() + 1, shots.rend());
    return writeRow(row, shotCount(row));
}

} // namespace kivo
