/*
 * Routes message boxes, input boxes, font choice and beeps through a replaceable DialogService.
 * The free functions call whichever service setDialogs installed, the Qt-backed one by default.
 * ScriptedDialogs records every call and answers from queued replies without showing anything. The
 * Qt boxes pick the active or last active window as owner, stay on top and application-modal, and
 * keep within the owner's width. useQtTranslation swaps the translator that supplies Qt's own
 * button texts.
 */
#include "toolkit/dialogs.h"

#include <QApplication>
#include <QFontDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <algorithm>
#include <memory>

namespace tk {

namespace {

QtDialogs qtDialogs;
// Never null: setDialogs falls back to the Qt service when given null.
DialogService* current = &qtDialogs;

// Modal boxes stay in front of the program's topmost windows.
void keepInFront(QWidget& box) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowModality(Qt::ApplicationModal);
}

// The window a box belongs to: the active one, or the one that was active
// last (a box that just closed may have left none active yet).
QWidget* owner() {
    // A QPointer clears itself when its window is destroyed, so owner() then returns null.
    static QPointer<QWidget> last;
    if (QWidget* w = QApplication::activeWindow()) last = w;
    return last;
}

// A box is no wider than the window it belongs to (half the screen when it
// belongs to none).
int widthLimit(const QWidget* owner) {
    if (owner) return owner->window()->width();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 640 pixels is used only when no primary screen is available.
    return screen ? screen->availableGeometry().width() / 2 : 640;
}

// Qt sizes a message box by the screen; this one then narrows to its owner's
// width, its text wrapped.
class OwnedMessageBox : public QMessageBox {
public:
    OwnedMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner,
                    StandardButtons buttons = QMessageBox::Ok)
        : QMessageBox(icon, title, text, buttons, owner), limit_(widthLimit(owner)) {}

protected:
    // QMessageBox lays itself out again on every layout request, so the box is narrowed after each
    // one.
    bool event(QEvent* e) override {
        const bool done = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest) narrow();
        return done;
    }
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        narrow();
    }

private:
    void narrow() {
        // Acts only on a box wider than the limit. The label is made to wrap, then the height is
        // taken for the limit width but never below the layout's minimum.
        if (width() <= limit_ || !layout()) return;
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setWordWrap(true);
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(limit_) : this->height();
        setFixedSize(limit_, std::max(height, layout()->totalMinimumSize().height()));
        // Qt's own sizing would otherwise run again and widen it.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    int limit_;
};

// The installed translator, owned here and deleted when replaced.
QTranslator* qtTranslator = nullptr;

}  // namespace

// The previous translator is removed first, so an empty language or English restores English
// texts. Both that case and a missing translation return false.
bool useQtTranslation(const QString& language) {
    if (!QCoreApplication::instance()) return false;
    if (qtTranslator) {
        QCoreApplication::removeTranslator(qtTranslator);
        delete qtTranslator;
        qtTranslator = nullptr;
    }
    if (language.isEmpty() || language == QLatin1String("en")) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;  // not installed: Qt's texts stay English
    qtTranslator = translator.release();
    QCoreApplication::installTranslator(qtTranslator);
    return true;
}

int QtDialogs::MsgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Bits 0x70 choose the icon and the low three bits choose the buttons. Only yes/no gets two
    // buttons; every other button style shows OK alone and returns vbOK.
    switch (style & 0x70) {
    case vbCritical: icon = QMessageBox::Critical; break;
    case vbExclamation: icon = QMessageBox::Warning; break;
    case vbInformation: icon = QMessageBox::Information; break;
    case vbQuestion: icon = QMessageBox::Question; break;
    default: break;
    }
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const bool yesNo = (style & 0x7) == vbYesNo;
    OwnedMessageBox box(icon, title, text, owner(), yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // vbDefaultButton2 makes No the default; otherwise Yes is.
    if (yesNo) box.setDefaultButton((style & vbDefaultButton2) ? QMessageBox::No : QMessageBox::Yes);
    keepInFront(box);
    const int pressed = box.exec();
    if (!yesNo) return vbOK;
    return pressed == QMessageBox::Yes ? vbYes : vbNo;
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    // The prompt wraps; the box keeps to its owner's width.
    QWidget* parent = owner();
    QDialog box(parent);
    box.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(prompt, &box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* edit = new QLineEdit(defaultText, &box);
    label->setBuddy(edit);
    edit->setAccessibleName(label->text());
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    const int limit = widthLimit(parent);
    // The width is the larger of the hint and the minimum, capped at the limit: with a limit of
    // 400 and a hint of 520, the box is 400 wide.
    const int width = std::min(limit, std::max(box.sizeHint().width(), layout->minimumSize().width()));
    box.setMaximumWidth(limit);
    box.resize(width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : box.sizeHint().height());
    keepInFront(box);
    // Cancel returns an empty string, the same as accepting an empty field.
    if (box.exec() != QDialog::Accepted) return QString();
    return edit->text();
}

void QtDialogs::Beep() { QApplication::beep(); }

std::optional<FontChoice> QtDialogs::ShowFont(int /*flags*/, const FontChoice& initial) {
    // Flags are ignored. An empty name starts from the application font's family, and a size of
    // zero or less keeps the default size.
    QFont start(initial.name.isEmpty() ? QApplication::font().family() : initial.name);
    if (initial.size > 0) start.setPointSizeF(initial.size);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    start.setUnderline(initial.underline);
    start.setStrikeOut(initial.strikethru);
    QWidget* parent = owner();
    QFontDialog box(start, parent);
    box.setMaximumWidth(widthLimit(parent));
    keepInFront(box);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    const QFont f = box.selectedFont();
    return FontChoice{f.family(), static_cast<float>(f.pointSizeF()), f.bold(), f.italic(), f.underline(),
                      f.strikeOut()};
}

int ScriptedDialogs::MsgBox(const QString& prompt, int style, const QString& title) {
    calls_.push_back({Kind::MsgBox, prompt, style, title, {}});
    // Any style except yes/no answers vbOK; yes/no with no queued answer gives vbNo.
    if ((style & 0x7) != vbYesNo) return vbOK;
    if (answers_.empty()) return vbNo;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    calls_.push_back({Kind::InputBox, prompt, 0, title, defaultText});
    // With no queued input the answer is empty, as a cancelled box would give.
    if (inputs_.empty()) return QString();
    QString answer = inputs_.front();
    inputs_.pop_front();
    return answer;
}

void ScriptedDialogs::Beep() { calls_.push_back({Kind::Beep, {}, 0, {}, {}}); }

std::optional<FontChoice> ScriptedDialogs::ShowFont(int flags, const FontChoice& /*initial*/) {
    calls_.push_back({Kind::Font, {}, flags, {}, {}});
    if (fonts_.empty()) return std::nullopt;
    auto answer = fonts_.front();
    fonts_.pop_front();
    return answer;
}

// Returns copies of the recorded calls of one kind, in the order they were made.
std::vector<ScriptedDialogs::Call> ScriptedDialogs::callsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

DialogService& dialogs() { return *current; }
// Passing null restores the Qt-backed service.
void setDialogs(DialogService* service) { current = service ? service : &qtDialogs; }

int MsgBox(const QString& prompt, int style, const QString& title) { return current->MsgBox(prompt, style, title); }
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return current->InputBox(prompt, title, defaultText);
}
void Beep() { current->Beep(); }

}  // namespace tk
