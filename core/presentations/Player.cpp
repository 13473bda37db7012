// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/presentations/Player.h"

#include "core/app/Clock.h"
#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/presentations/PresentationStore.h"
#include "core/presentations/ShotDisplay.h"

namespace kivo {
namespace {

// A plain membership test of `state` in the listed states.
bool in(PlayerState state, std::initializer_list<PlayerState> states)
{
    for (PlayerState s : states)
        if (s == state)
            return true;
    return false;
}

} // namespace

Player::Player(PresentationStore& store, ShotDisplay& display, Clock& clock, Prompter& prompter)
    : store_(store), display_(display), clock_(clock), prompter_(prompter)
{
}

bool Player::playing() const
{
    // Rewinding and fast-forwarding count as playing, so editing is refused in all three states.
    return in(state_, {PlayerState::playing, PlayerState::rewinding, PlayerState::fastForward});
}

bool Player::editingAllowed() const { return !playing(); }

bool Player::chosen() const
{
    // A currentPresentation of -1 means no presentation is chosen.
    return store_.currentPresentation >= 0 && store_.currentPresentation < store_.count();
}

int Player::shotCount() const
{
    return chosen() ? store_.shotCount(store_.currentPresentation) : 0;
}

// With no shots shotCount() - 1 is -1, so a currentShot of -1 then counts as the last shot.
bool Player::lastShot() const { return store_.currentShot == shotCount() - 1; }

bool Player::firstShot() const { return store_.currentShot <= 0; }

int Player::holdTime() const
{
    return store_.shot(store_.currentPresentation, store_.currentShot).msecs;
}

void Player::showCurrent()
{
    // An out-of-range shot index starts the presentation over from its first shot.
    if (store_.currentShot < 0 || store_.currentShot >= shotCount())
        store_.currentShot = 0;
    display_.applyShot(store_.shot(store_.currentPresentation, store_.currentShot));
}

void Player::settle()
{
    // With Loop on a run never stands still at either end.
    if (store_.loop())
        return;
    // Playing or fast-forwarding stops on the last shot, rewinding on the first; the shot already
    // shown stays on the device.
    const bool forwardAtEnd =
        in(state_, {PlayerState::playing, PlayerState::fastForward}) && lastShot();
    const bool backAtStart = state_ == PlayerState::rewinding && firstShot();
    if (forwardAtEnd || backAtStart)
        state_ = PlayerState::paused;
}

void Player::updateProgress()
{
    const int hold = holdTime();
    // Below minMsecs the percentage is left as it was; 1500 ms spent of a 3000 ms hold gives 50.
    if (hold >= Shot::minMsecs)
        progressPercent_ = static_cast<int>(elapsedMs_ * 100 / hold);
}

void Player::play()
{
    if (!chosen()) {
        prompter_.tell(formatString(StringId::invalidPresentation, store_.currentPresentation));
        return;
    }
    if (shotCount() == 0)
        return;
    state_ = PlayerState::playing;
    showCurrent();
    // Playing again resumes the time saved by pause, unless it already exceeds the hold time, in
    // which case the shot starts over.
    if (elapsedMs_ > holdTime())
        elapsedMs_ = 0;
    updateProgress();
    // The start is back-dated by the time already spent: 1200 ms spent at now = 10000 gives a
    // start of 8800, so tick sees the shot as 1200 ms in.
    shotStartMs_ = clock_.nowMs() - elapsedMs_;
    settle();
    display_.sendConfiguration();
}

void Player::pause()
{
    state_ = PlayerState::paused;
    // Saved so a later play holds the shot only for the rest of its time.
    elapsedMs_ = clock_.nowMs() - shotStartMs_;
}

bool Player::accepted(std::int64_t& lastClick)
{
    const std::int64_t now = clock_.nowMs();
    // The first clicks pass because the last-click times start at -801: at now = 0 the difference
    // is 801, which is more than 800.
    if (now - lastClick <= debounceMs)
        return false;
    lastClick = now;
    return true;
}

void Player::step(int shot)
{
    // Wraps both ways: with 5 shots, -1 becomes 4 and 5 becomes 0; every caller makes sure there
    // is at least one shot.
    store_.currentShot = (shot + shotCount()) % shotCount();
    // Settling after the move pauses a run that has just reached its end, leaving that shot shown.
    settle();
    display_.applyShot(store_.shot(store_.currentPresentation, store_.currentShot));
    elapsedMs_ = 0;
    shotStartMs_ = clock_.nowMs();
    display_.sendConfiguration();
}

void Player::previous()
{
    if (shotCount() > 0 && accepted(lastPreviousMs_))
        step(store_.currentShot - 1);
}

void Player::next()
{
    if (shotCount() > 0 && accepted(lastNextMs_))
        step(store_.currentShot + 1);
}

void Player::rewind() { scan(PlayerState::rewinding); }

void Player::fast() { scan(PlayerState::fastForward); }

void Player::scan(PlayerState direction)
{
    if (shotCount() == 0)
        return;
    state_ = direction;
    showCurrent();
    settle();
    display_.sendConfiguration();
}

void Player::tick()
{
    if (!playing() || shotCount() == 0 || store_.currentShot < 0)
        return;
    const std::int64_t inShot = clock_.nowMs() - shotStartMs_;
    // Playing waits out the shot's hold time; rewinding and fast-forwarding move every 800 ms.
    const bool due = state_ == PlayerState::playing ? inShot > holdTime() : inShot > scanStepMs;
    if (due)
        step(state_ == PlayerState::rewinding ? store_.currentShot - 1 : store_.currentShot + 1);
    // Only plain playing tracks elapsed time and progress; scanning leaves both as they were.
    if (state_ == PlayerState::playing) {
        elapsedMs_ = clock_.nowMs() - shotStartMs_;
        updateProgress();
    }
}

void Player::setLoop(bool loop)
{
    store_.setLoop(loop);
    // Turning Loop off while at an end pauses a run there at once.
    if (chosen())
        settle();
}

PlayerButtons Player::buttons() const
{
    using S = PlayerState;
    // c: more than one shot; a: at the first shot without Loop; z: at the last shot without Loop.
    const bool c = shotCount() > 1;
    const bool loop = store_.loop();
    const bool a = !loop && store_.currentShot <= 0;
    const bool z = c && !loop && lastShot();
    PlayerButtons b;
    // Play stays off at the end of a run without Loop, since settle would pause it again at once.
    b.play = c && !z && in(state_, {S::building, S::paused, S::rewinding, S::fastForward});
    b.pause = c && in(state_, {S::playing, S::rewinding, S::fastForward});
    b.next = c && !z && in(state_, {S::paused, S::playing});
    b.previous = c && !a && in(state_, {S::paused, S::playing});
    b.rewind = c && !a && in(state_, {S::paused, S::playing, S::fastForward});
    b.fast = c && !z && in(state_, {S::building, S::paused, S::playing, S::rewinding});
    return b;
}

std::string Player::infoText() const
{
    const auto shotInfo = [&](StringId word) {
        return formatString(StringId::playerShotInfo, std::string(loadString(word)).c_str(),
                            store_.currentShot + 1);
    };
    switch (state_) {
    case PlayerState::playing:
        return shotInfo(StringId::playingWord);
    case PlayerState::rewinding:
        return shotInfo(StringId::rewindingWord);
    case PlayerState::fastForward:
        return shotInfo(StringId::fastForwardWord);
    case PlayerState::paused:
        // Paused on the last shot without Loop reads as done rather than paused.
        return shotInfo(!store_.loop() && chosen() && lastShot() ? StringId::doneWord
                                                                 : StringId::pausedWord);
    default:
        // Reached in the noPresentation and building states.
        if (!chosen())
            return std::string(loadString(StringId::noPresentationSelected));
        return formatString(shotCount() <= 1 ? StringId::presentationBuilding
                                             : StringId::presentationPaused,
                            store_.currentPresentation + 1);
    }
}

} // namespace kivo
