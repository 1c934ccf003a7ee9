/*
 * Builds the How-to window: two word-wrapped light-yellow labels hold the two parts of the help
 * text in the working language, and an OK button unloads the window. Form_Load centres the window
 * and keeps it above other windows.
 */
#include "app/form3.h"

#include "app/form3_texts.h"
#include "app/qz_test.h"
#include "i18n/texts.h"
#include "toolkit/winapi.h"

void Form3::design() {
    setClientSize(8295, 5475);
    setCaption(QStringLiteral("How to ..."));
    setMinButton(false);
    setMaxButton(false);
    const tk::Font help{QStringLiteral("Times New Roman"), 9.75};
    const QColor lightYellow = tk::RGB(255, 255, 192);
    // The help in the working language (English when none is chosen yet).
    const char* part1 = form3_texts::kPart1English;
    const char* part2 = form3_texts::kPart2English;
    // Any other language value, Spanish excepted, keeps the English pair.
    if (qz_test::LangBase == i18n::kHungarian) {
        part1 = form3_texts::kPart1;
        part2 = form3_texts::kPart2;
    } else if (qz_test::LangBase == i18n::kSpanish) {
        part1 = form3_texts::kPart1Spanish;
        part2 = form3_texts::kPart2Spanish;
    }
    Label1.create(*this, 120, 120, 8055, 2175, QString::fromUtf8(part1))
        .setWordWrap(true)
        .setBackColor(lightYellow)
        .setFont(help);
    Label2.create(*this, 120, 2280, 8055, 2535, QString::fromUtf8(part2))
        .setWordWrap(true)
        .setBackColor(lightYellow)
        .setFont(help);
    Command1.create(*this, 3360, 4920, 1335, 495, QStringLiteral("OK")).setDefault(true).onClick([this] {
        Command1_Click();
    });
}

void Form3::Form_Load() {
    centreOnScreen();
    // With SWP_NOMOVE and SWP_NOSIZE the zero position and size are ignored; only the topmost
    // order changes.
    tk::SetWindowPos(hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
}

void Form3::Command1_Click() { Unload(); }
