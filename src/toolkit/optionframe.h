#pragma once
// The answer options of an item, as every activity window shows them: four
// option buttons A to D in a frame, each with its letter beside it, and a
// hidden fifth that clears the visible choice. A mouse click or the keys a to
// d (lower case only) pick an option; both reach one handler by index.
//
// The controls stay members of the window under their design names; the
// frame only knows them:
//
//   OptionFrame choice{Frame3D1, {&Option3D1, ...}, {&Label5, ...}, Option3D5};
//   choice.createRow(font);                 // in design(), after Frame3D1
//   choice.onPick([this](int i) { Option3D_Click(i); });
//   choice.keyPress(KeyAscii);              // in Form_KeyPress

#include <array>
#include <functional>

#include "toolkit/controls.h"

namespace tk {

class OptionFrame {
public:
    OptionFrame(Frame& frame, std::array<OptionButton*, 4> options, std::array<Label*, 4> letters,
                OptionButton& none)
        : frame_(frame), options_(options), letters_(letters), none_(none) {}

    // A to D side by side, each letter after its option (the test and the
    // review); the clearing option hidden at the right.
    void createRow(const Font& letterFont);
    // A and B in the left column, C and D in the right, each letter before
    // its option (the practice).
    void createGrid(const Font& letterFont);

    // One handler for the four options, by index 0 to 3.
    void onPick(std::function<void(int)> handler);
    // The keys a to d select their option exactly as a click does; answers
    // whether the key was one of them.
    bool keyPress(int keyAscii);
    // No visible choice.
    void clear() { none_.setValue(true); }

    OptionButton& option(int index) { return *options_[std::size_t(index)]; }
    Frame& frame() { return frame_; }

private:
    Frame& frame_;
    std::array<OptionButton*, 4> options_;
    std::array<Label*, 4> letters_;
    OptionButton& none_;
};

}  // namespace tk
