/*
 * Lays out the four answer options and their letters inside the frame, either in one row or as a
 * two-by-two grid, and sends clicks and the keys a to d to the option with that index.
 */
#include "toolkit/optionframe.h"

namespace tk {

namespace {
// Index 0 gives "A" and 3 gives "D".
QString letterOf(int index) { return QString(QChar(u'A' + index)); }
}  // namespace

void OptionFrame::createRow(const Font& letterFont) {
    for (int i = 0; i < 4; ++i) {
        // The options stand 960 units apart. For index 2, the option is at 2220 and its letter at
        // 2540.
        option(i).create(frame_, 300 + i * 960, 240, 300, 300).setDescription(letterOf(i));
        letters_[std::size_t(i)]->create(frame_, 620 + i * 960, 285, 300, 300, letterOf(i)).setFont(letterFont);
    }
    none_.create(frame_, 3900, 240, 150, 300).setVisible(false);
}

void OptionFrame::createGrid(const Font& letterFont) {
    for (int i = 0; i < 4; ++i) {
        const double left = i < 2 ? 180 : 1380;
        const double top = i % 2 == 0 ? 150 : 540;
        letters_[std::size_t(i)]->create(frame_, left, top, 300, 300, letterOf(i)).setFont(letterFont);
        option(i).create(frame_, left + 330, top - 30, 600, 360).setDescription(letterOf(i));
    }
    none_.create(frame_, 2160, 150, 240, 360).setVisible(false);
}

void OptionFrame::onPick(std::function<void(int)> handler) {
    // Each option keeps its own copy of the handler, together with its own index.
    for (int i = 0; i < 4; ++i) option(i).onClick([handler, i] { handler(i); });
}

bool OptionFrame::keyPress(int keyAscii) {
    const int i = letterIndex(keyAscii, 'a', 4);
    if (i < 0) return false;
    option(i).setValue(true);
    return true;
}

}  // namespace tk
