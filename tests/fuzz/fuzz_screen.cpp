// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzPanel.h"

#include "core/link/Link.h"
#include "core/screen/CanvasKeys.h"
#include "core/screen/CanvasMouse.h"
#include "core/screen/CanvasScene.h"
#include "core/screen/VirtualScreen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using kivo::fuzz::check;

namespace {

// A device that takes every command and never answers.
class SinkLink final : public kivo::Link {
public:
    // Every write reports all its bytes as sent, so the panel never sees a short write.
    long write(std::string_view bytes) override { return static_cast<long>(bytes.size()); }
    // No byte is ever delivered, so no command the panel sends gets an answer.
    long read(std::span<char>) override { return 0; }
    int readTimeoutMs() const override { return 10; }
    std::string errorText() const override { return {}; }
    std::size_t purgeReceive() override { return 0; }
    void close() override {}
};

// Reads the input as small signed numbers, then zeros once it runs out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    // Past the end each byte reads as 0, so an input that stops partway still yields complete
    // events.
    int byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Two bytes are joined as a signed 16-bit value, so coordinates run from -32768 to 32767 and
    // include negatives.
    int coordinate() { return static_cast<std::int16_t>(byte() << 8 | byte()); }
    // C++ % keeps the sign, so x lies in -499..499 and y in -399..399.
    kivo::Point point() { return {coordinate() % 500, coordinate() % 400}; }
    // The four coordinates are not bounded, so a rectangle may be empty, inverted or far outside
    // the output.
    kivo::Rect rect() { return {coordinate(), coordinate(), coordinate(), coordinate()}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The windows that are on hold the places 1..m, each once.
bool stackIsWhole(const kivo::DeviceMirror& mirror)
{
    // holders is indexed by priority, and index 10 is reached because windowCount is at most 10
    // here (5 * 2).
    std::array<int, 11> holders{};
    int on = 0;
    for (const kivo::WindowRecord& w : mirror.windows) {
        // A priority outside 0..windowCount fails at once, which also keeps the index below inside
        // holders.
        if (w.priority < 0 || w.priority > static_cast<int>(mirror.windowCount))
            return false;
        // A priority of 0 is a window that is off, so it takes no place.
        if (w.priority > 0) {
            ++on;
            ++holders[static_cast<std::size_t>(w.priority)];
        }
    }
    // With on windows, places 1..on must each be held exactly once. Priorities 1,2,0,3 pass.
    // Priorities 1,1,0,3 fail at place 1, because holders[1] is 2.
    for (int place = 1; place <= on; ++place)
        if (holders[static_cast<std::size_t>(place)] != 1)
            return false;
    return true;
}

kivo::CanvasKeys::Direction direction(Input& in)
{
    // Any byte maps to one of the four directions by its remainder.
    return static_cast<kivo::CanvasKeys::Direction>(in.byte() % 4);
}

// The canvas's keys: choosing a window, then moving, sizing or maximising it.
void pressKey(kivo::CanvasKeys& keys, Input& in)
{
    // Five actions, with remainder 4 falling to the default.
    switch (in.byte() % 5) {
    case 0:
        keys.chooseDigit(in.byte() % 10);
        break;
    case 1:
        // When step returns false, the same press falls back to enter, which reads one more byte.
        if (!keys.step(in.byte() % 2 == 0))
            keys.enter(in.byte() % 2 == 0);
        break;
    case 2:
        keys.move(direction(in), in.byte() % 2 == 0);
        break;
    case 3:
        keys.resize(direction(in), in.byte() % 2 == 0);
        break;
    default:
        keys.toggleMaximize();
    }
}

void runOne(kivo::VirtualScreen& screen, kivo::CanvasMouse& mouse, kivo::CanvasKeys& keys,
            kivo::PanelState& state, Input& in)
{
    // The window byte is read before every action, even the ones that ignore it. The result
    // (1..10) can exceed the device's count: with 2 windows, byte 6 gives window 7.
    const int window = in.byte() % 10 + 1;
    // Fifteen actions; remainder 14 goes to the default case.
    switch (in.byte() % 15) {
    case 0:
        mouse.press(in.point());
        break;
    case 1:
        mouse.move(in.point());
        break;
    case 2:
        mouse.release(in.point());
        break;
    case 3:
        mouse.doubleClick(in.point());
        break;
    case 4:
        mouse.rightPress(in.point());
        break;
    case 5:
        mouse.rightRelease();
        break;
    case 6:
        mouse.escape();
        break;
    case 7:
        mouse.captureLost();
        break;
    case 8:
        screen.arrange(in.byte() % 9);
        break;
    case 9:
        screen.switchWindow(window, in.byte() % 2 == 0);
        break;
    case 10:
        // The apply mode flips before every apply, so applies run in both modes.
        screen.setOnApplyOnly(!screen.onApplyOnly());
        screen.apply();
        break;
    case 11:
        screen.place(window, in.rect());
        break;
    case 12: {
        // A hand-edited arrangement, within the range the ini reader lets through.
        kivo::UserArrangement& a = state.arrangements[static_cast<std::size_t>(window % 4)];
        a.set = true;
        // window - 1 indexes 0..9, so one edit changes a single window's rectangle in the chosen
        // arrangement.
        a.rects[static_cast<std::size_t>(window - 1)] = in.rect();
        // Priorities 0..10 are stored unchecked, so the arrangement may repeat or skip places. The
        // stack check after the action then tests what the screen made of them.
        a.priorities[static_cast<std::size_t>(window - 1)] = in.byte() % 11;
        // window % 4 picked slot 0..3 above; the screen is given the same arrangement numbered
        // 1..4.
        screen.userArrangement(window % 4 + 1);
        break;
    }
    case 13:
        pressKey(keys, in);
        break;
    default:
        // The view rectangle is written straight into the mirror, bypassing the screen's own
        // placement, before it is sent.
        state.mirror.window(window).viewRect = in.rect();
        screen.sendWindowPlacement(window);
    }
}

} // namespace

// The bytes are a device (window count, output size) and a stream of mouse events, keys and
// page actions; after each one the stack must be whole and the canvas must draw.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kivo::fuzz::FuzzPanel panel;
    kivo::PanelSession& session = panel.session();
    // Every command the panel sends goes into the sink and is never answered.
    session.app().serialHandle = std::make_unique<SinkLink>();
    session.app().idle = true;

    Input in(data, size);
    kivo::DeviceMirror& mirror = session.mirror();
    // The window count is even, from 2 to 10: byte 7 gives (7 % 5 + 1) * 2 = 6.
    mirror.windowCount = static_cast<unsigned>(in.byte() % 5 + 1) * 2;
    mirror.firmwareRevision = in.byte() % 2 == 0 ? 3.1 : 2.9;
    // The output size is any signed 16-bit value, 0 and negatives included, and is set in both the
    // timing and the mirror.
    mirror.outputTiming.HACT = mirror.outputWidth = in.coordinate();
    mirror.outputTiming.VACT = mirror.outputHeight = in.coordinate();
    // Windows 1..windowCount start on, at places 1..n, so the stack is whole before the first
    // event.
    for (int n = 1; n <= static_cast<int>(mirror.windowCount); ++n) {
        mirror.window(n).present = true;
        mirror.window(n).priority = n;
    }
    kivo::VirtualScreen& screen = session.screen();
    kivo::CanvasMouse mouse(mirror, session.app(), screen);
    kivo::CanvasKeys keys(mirror, mouse);
    // Each runOne reads at least two bytes, so the loop ends once the input is used up.
    while (in.more()) {
        runOne(screen, mouse, keys, session.state(), in);
        // The check runs after each action, so a broken stack is caught at the action that broke
        // it.
        check(stackIsWhole(mirror), "every window that is on holds one place of the stack");
        // The scene is built and discarded; building it must simply not fail on whatever state the
        // action left.
        kivo::buildCanvasScene(mirror, {});
    }
    return 0;
}
