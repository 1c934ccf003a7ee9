/*
 * Wraps Qt widgets in Control objects that register with their Form on construction and unregister
 * on destruction. Each create() builds a widget under a Container's widget and passes it to
 * adopt(), which resets caption, visibility and enablement and places the widget in twips
 * converted to pixels. Until adopt() runs, or after detach(), require() throws a not-loaded error,
 * so nearly every accessor needs the window loaded. Captions go through showCaption(), which
 * subclasses override to show marked text while screen readers get the plain caption. Label and
 * image clicks and timer ticks run through Form::fire with a generation number, and Menu keeps its
 * state on a QAction in place of a widget.
 */
#include "toolkit/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "toolkit/caption.h"
#include "core/error.h"
#include "toolkit/twips.h"

namespace tk {

namespace {

// A label or picture that reports a click (button released over it).
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Empty until onClick assigns it; an empty function means a click is not reported.
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        // The base handler runs first; a left-button release counts only inside the label, so
        // pressing, dragging off and releasing does not click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked) clicked();
    }
};

// A radio button that a click never clears: only selecting another option of
// its group does.
class OptionWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // QRadioButton would toggle here; forcing true means clicking a selected option leaves it
    // selected.
    void nextCheckState() override { setChecked(true); }
    // The whole control answers a click, not only its circle and text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The options of a group are exclusive by the toolkit's own rule (select()),
// not Qt's, so that one can still be cleared; Qt would then present them to a
// screen reader as check boxes. They are radio buttons.
class OptionAccessible : public QAccessibleWidget {
public:
    // The role is fixed as RadioButton even though Qt's auto-exclusivity is turned off for these
    // widgets.
    explicit OptionAccessible(OptionWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

    // Checkable and checked come from the button itself, so a reader announces the option's
    // selection state.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        QString str = QAccessibleWidget::text(t);
        // When no accessible name was set, the name falls back to the caption with its marker
        // stripped.
        if (t == QAccessible::Name && str.isEmpty()) str = plainCaption(button()->text());
        return str;
    }
    // The press action is listed first, ahead of the base widget's own actions.
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // Disabled options ignore every action. Press goes through click(), so the clicked signal
    // fires and create()'s handler selects the option and runs its click handler.
    void doAction(const QString& name) override {
        if (!button()->isEnabled()) return;
        if (name == pressAction()) button()->click();
        else QAccessibleWidget::doAction(name);
    }

private:
    // The widget is always the OptionWidget given to the constructor.
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// Returning nullptr for any other object lets Qt fall back to its own accessible interfaces.
QAccessibleInterface* optionAccessible(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<OptionWidget*>(object)) return new OptionAccessible(w);
    return nullptr;
}

// Copies each Font field onto a QFont; the size is set in points and may be fractional.
QFont toQFont(const Font& f) {
    QFont q(f.name);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikethru);
    return q;
}

}  // namespace

// ---------------------------------------------------------------- Container

Container::Container(Form& form) : widget_(form.client()) {
    // A container on a form uses the form's client widget, which is null before the window loads.
    if (!widget_) throw std::logic_error("controls are created while the window loads");
}

// A frame can only act as a container once its own widget exists.
Container::Container(const Control& frame) : widget_(frame.widget()) {
    if (!widget_) throw std::logic_error("a container must be created before its controls");
}

// ---------------------------------------------------------------- Control

Control::Control(Form* owner, const QString& name) : form_(owner), name_(name) { form_->registerControl(this); }

// Unregisters from the form that registered it in the constructor.
Control::~Control() { form_->unregisterControl(this); }

// The single not-loaded gate: throws ErrNotLoaded naming the form whenever no widget is attached.
QWidget* Control::require() const {
    if (!widget_) throw qz::Error(qz::ErrNotLoaded, QStringLiteral("The window %1 is not loaded.").arg(form_->Name()));
    return widget_;
}

// The widget already has its Qt parent from create(), so the Container is unused here. Caption and
// flags are reset to drop state left by an earlier widget, and Move runs last because it goes
// through require().
void Control::adopt(QWidget* w, const Container& /*parent*/, double left, double top, double width, double height) {
    widget_ = w;
    w->setObjectName(name_);
    caption_.clear();
    visible_ = true;
    enabled_ = true;
    Move(left, top, width, height);
}

// Only forgets the pointer; the widget itself is not deleted here.
void Control::detach() { widget_ = nullptr; }

// The raw caption is kept so subclasses can show it again when a display setting changes
// (setUseMnemonic, setDescription).
void Control::setCaption(const QString& caption) {
    caption_ = caption;
    showCaption(caption);
}

// Default display: only the accessible name is set, using the caption without its marker.
void Control::showCaption(const QString& caption) { require()->setAccessibleName(plainCaption(caption)); }

// Public properties forward to virtual flag methods, which Menu and Timer override.
bool Control::Visible() const { return isVisibleFlag(); }
void Control::setVisible(bool visible) { applyVisible(visible); }
bool Control::Enabled() const { return isEnabledFlag(); }
void Control::setEnabled(bool enabled) { applyEnabled(enabled); }

// Returns the flag last set, not QWidget::isVisible, which would be false while a parent is
// hidden.
bool Control::isVisibleFlag() const {
    require();
    return visible_;
}

void Control::applyVisible(bool visible) {
    require()->setVisible(visible);
    visible_ = visible;
}

bool Control::isEnabledFlag() const {
    require();
    return enabled_;
}

void Control::applyEnabled(bool enabled) {
    require()->setEnabled(enabled);
    enabled_ = enabled;
}

// Positions and sizes are reported in twips, converted from pixels separately for each axis.
double Control::Left() const { return toTwipsX(require()->x()); }
double Control::Top() const { return toTwipsY(require()->y()); }
double Control::Width() const { return toTwipsX(require()->width()); }
double Control::Height() const { return toTwipsY(require()->height()); }

void Control::Move(double left, double top, double width, double height) {
    require()->setGeometry(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

// Automatic background fill is switched on because otherwise many widgets would not paint the
// palette's back color.
void Control::setBackColor(const QColor& color) {
    QWidget* w = require();
    QPalette p = w->palette();
    p.setColor(backRole(), color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QColor Control::BackColor() const { return require()->palette().color(backRole()); }

void Control::setForeColor(const QColor& color) {
    QWidget* w = require();
    QPalette p = w->palette();
    p.setColor(foreRole(), color);
    w->setPalette(p);
}

// Controls whose hasFont() is false reject font changes with ErrNoSuchProperty.
void Control::setFont(const Font& font) {
    if (!hasFont()) throw qz::Error(qz::ErrNoSuchProperty, QStringLiteral("%1 has no font.").arg(name_));
    require()->setFont(toQFont(font));
}

Font Control::font() const {
    if (!hasFont()) throw qz::Error(qz::ErrNoSuchProperty, QStringLiteral("%1 has no font.").arg(name_));
    const QFont q = require()->font();
    return Font{q.family(), q.pointSizeF(), q.bold(), q.italic(), q.underline(), q.strikeOut()};
}

// Reads the whole current font, changes one field and writes it back. Names match exactly, and an
// unknown name throws before anything changes; a control without a font throws already in font().
void Control::setFontProperty(const QString& property, const QVariant& value) {
    Font f = font();
    if (property == QLatin1String("FontName")) f.name = value.toString();
    else if (property == QLatin1String("FontSize")) f.size = value.toDouble();
    else if (property == QLatin1String("FontBold")) f.bold = value.toBool();
    else if (property == QLatin1String("FontItalic")) f.italic = value.toBool();
    else if (property == QLatin1String("FontUnderline")) f.underline = value.toBool();
    else if (property == QLatin1String("FontStrikethru")) f.strikethru = value.toBool();
    else throw qz::Error(qz::ErrNoSuchProperty, QStringLiteral("%1 has no property %2.").arg(name_, property));
    setFont(f);
}

// Checks the stored flags, so a control hidden through its parent can still be asked to take the
// focus.
void Control::SetFocus() {
    QWidget* w = require();
    if (!visible_ || !enabled_)
        throw qz::Error(qz::ErrInvalidCall,
                        QStringLiteral("%1 cannot take the focus while it is hidden or disabled.").arg(name_));
    w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- Label

Label& Label::create(const Container& parent, double left, double top, double width, double height,
                     const QString& caption) {
    // A ClickLabel is used so that onClick can later attach a handler to it.
    auto* w = new ClickLabel(parent.widget());
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    adopt(w, parent, left, top, width, height);
    // The width given at creation; fit() never makes the label narrower than this.
    designWidth_ = w->width();
    click_ = nullptr;
    dataField_.clear();
    useMnemonic_ = true;
    setCaption(caption);
    return *this;
}

Label& Label::setUseMnemonic(bool use) {
    useMnemonic_ = use;
    showCaption(caption_);
    return *this;
}

// A label bound to data shows its values literally, so an ampersand in the data is not taken as a
// marker.
Label& Label::setDataSource(DataSource& data, const QString& field) {
    dataField_ = field;
    setUseMnemonic(false);
    data.bind(this, field);
    return *this;
}

// Only a left-aligned label that does not wrap grows to its text. With a design width of 100
// pixels, text needing 140 widens it to 140, while text needing 60 leaves it at 100.
void Label::fit() {
    auto* w = static_cast<QLabel*>(require());
    int width = designWidth_;
    if (!w->wordWrap() && (w->alignment() & Qt::AlignLeft)) width = std::max(width, w->sizeHint().width());
    if (width != w->width()) w->resize(width, w->height());
}

Label& Label::setFont(const Font& f) {
    Control::setFont(f);
    fit();
    return *this;
}

// Without mnemonics the caption shows exactly as given. With a marker it is shown as rich text;
// otherwise it is plain text. Each case ends by refitting the width.
void Label::showCaption(const QString& caption) {
    auto* w = static_cast<QLabel*>(require());
    if (!useMnemonic_) {
        w->setTextFormat(Qt::PlainText);
        w->setText(caption);
        w->setAccessibleName(caption);
    } else if (hasMarker(caption)) {
        w->setTextFormat(Qt::RichText);
        w->setText(labelRichText(caption));
        w->setAccessibleName(plainCaption(caption));
    } else {
        w->setTextFormat(Qt::PlainText);
        w->setText(caption);
        w->setAccessibleName(plainCaption(caption));
    }
    fit();
}

Label& Label::setAlignment(Align align) {
    auto* w = static_cast<QLabel*>(require());
    Qt::Alignment h = align == Align::Center ? Qt::AlignHCenter : align == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
    w->setAlignment(h | Qt::AlignTop);
    fit();
    return *this;
}

Label& Label::setWordWrap(bool wrap) {
    static_cast<QLabel*>(require())->setWordWrap(wrap);
    fit();
    return *this;
}

// Captures the form and its current generation; Form::fire gets both at click time, together with
// the handler. A second call replaces the earlier handler.
Label& Label::onClick(std::function<void()> handler) {
    auto* w = static_cast<ClickLabel*>(require());
    Form* form = form_;
    const unsigned generation = form_->generation();
    w->clicked = [form, generation, handler] { form->fire(generation, handler); };
    w->setCursor(Qt::PointingHandCursor);
    return *this;
}

// ---------------------------------------------------------------- CommandButton

CommandButton& CommandButton::create(const Container& parent, double left, double top, double width, double height,
                                     const QString& caption) {
    // Auto-default is off, so focus alone never makes a button the default; only setDefault does.
    auto* w = new QPushButton(parent.widget());
    w->setAutoDefault(false);
    adopt(w, parent, left, top, width, height);
    setCaption(caption);
    return *this;
}

void CommandButton::showCaption(const QString& caption) {
    auto* w = static_cast<QPushButton*>(require());
    w->setText(shownCaption(caption));
    w->setAccessibleName(plainCaption(caption));
}

CommandButton& CommandButton::onClick(std::function<void()> handler) {
    connectEvent(static_cast<QPushButton*>(require()), &QPushButton::clicked, std::move(handler));
    return *this;
}

// Clears Qt's default flag on the form's previous default button if its widget still exists, then
// records this button. The form therefore holds at most one default.
CommandButton& CommandButton::setDefault(bool isDefault) {
    auto* w = static_cast<QPushButton*>(require());
    if (isDefault) {
        if (auto* old = form_->defaultButton(); old && old != this && old->widget())
            static_cast<QPushButton*>(old->widget())->setDefault(false);
        form_->setDefaultButton(this);
    } else if (form_->defaultButton() == this) {
        form_->setDefaultButton(nullptr);
    }
    w->setDefault(isDefault);
    return *this;
}

bool CommandButton::Default() const { return form_->defaultButton() == this; }

// A hidden or disabled button ignores click() silently, judged by the stored flags.
void CommandButton::click() {
    auto* w = static_cast<QPushButton*>(require());
    if (visible_ && enabled_) w->click();
}

// ---------------------------------------------------------------- TextBox

TextBox& TextBox::setDataSource(DataSource& data, const QString& field) {
    dataField_ = field;
    data.bind(this, field);
    return *this;
}

TextBox& TextBox::create(const Container& parent, double left, double top, double width, double height,
                         bool multiLine) {
    // The multi-line flag decides which widget type Text() and showValue() cast to later, so it
    // must stay in step with the widget built here.
    multiLine_ = multiLine;
    dataChanged_ = false;
    dataField_.clear();
    QWidget* w = nullptr;
    if (multiLine) {
        auto* edit = new QPlainTextEdit(parent.widget());
        edit->setTabChangesFocus(true);
        // textChanged also fires when text is set from code, so the qz_setting property set in
        // showValue() keeps those changes from counting as edits.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
            if (!edit->property("qz_setting").toBool()) dataChanged_ = true;
        });
        w = edit;
    } else {
        auto* edit = new QLineEdit(parent.widget());
        // textEdited fires only on user edits, so no guard is needed for the single-line editor.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { dataChanged_ = true; });
        w = edit;
    }
    adopt(w, parent, left, top, width, height);
    return *this;
}

QString TextBox::Text() const {
    QWidget* w = require();
    if (multiLine_) return static_cast<QPlainTextEdit*>(w)->toPlainText();
    return static_cast<QLineEdit*>(w)->text();
}

TextBox& TextBox::setText(const QString& text) {
    // Text set from code counts as an edit, as typing does.
    showValue(text);
    // Set after showValue(), which clears the flag.
    dataChanged_ = true;
    return *this;
}

// Shows a value without counting it as an edit: dataChanged_ ends up false whichever editor is
// used.
void TextBox::showValue(const QString& text) {
    QWidget* w = require();
    if (multiLine_) {
        auto* edit = static_cast<QPlainTextEdit*>(w);
        edit->setProperty("qz_setting", true);
        edit->setPlainText(text);
        edit->setProperty("qz_setting", false);
    } else {
        static_cast<QLineEdit*>(w)->setText(text);
    }
    dataChanged_ = false;
}

// ---------------------------------------------------------------- Frame, Panel

Frame& Frame::create(const Container& parent, double left, double top, double width, double height,
                     const QString& caption) {
    auto* w = new QGroupBox(parent.widget());
    adopt(w, parent, left, top, width, height);
    setCaption(caption);
    return *this;
}

void Frame::showCaption(const QString& caption) {
    auto* w = static_cast<QGroupBox*>(require());
    w->setTitle(shownCaption(caption));
    w->setAccessibleName(plainCaption(caption));
}

Panel& Panel::create(const Container& parent, double left, double top, double width, double height) {
    // A raised panel frame with a two-pixel line.
    auto* w = new QFrame(parent.widget());
    w->setFrameStyle(QFrame::Panel | QFrame::Raised);
    w->setLineWidth(2);
    adopt(w, parent, left, top, width, height);
    return *this;
}

// ---------------------------------------------------------------- OptionButton

OptionButton& OptionButton::create(const Container& parent, double left, double top, double width, double height,
                                   const QString& caption) {
    // The accessibility factory is installed once per process, when the first option is created.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(optionAccessible);
        return true;
    }();
    (void)factoryInstalled;
    auto* w = new OptionWidget(parent.widget());
    // Qt's grouping is off; select() clears the options that share this one's parent widget.
    w->setAutoExclusive(false);
    adopt(w, parent, left, top, width, height);
    click_ = nullptr;
    description_.clear();
    setCaption(caption);
    // A click first selects this option and clears its siblings, then runs the handler.
    connectEvent(w, &QRadioButton::clicked, [this] {
        select();
        if (click_) click_();
    });
    return *this;
}

void OptionButton::showCaption(const QString& caption) {
    auto* w = static_cast<QRadioButton*>(require());
    w->setText(shownCaption(caption));
    // A description, when set, replaces the caption as the name read aloud.
    w->setAccessibleName(description_.isEmpty() ? plainCaption(caption) : description_);
}

OptionButton& OptionButton::setDescription(const QString& description) {
    description_ = description;
    showCaption(caption_);
    return *this;
}

OptionButton& OptionButton::onClick(std::function<void()> handler) {
    click_ = std::move(handler);
    return *this;
}

bool OptionButton::Value() const { return static_cast<QRadioButton*>(require())->isChecked(); }

// Clearing touches only this option and runs no handler. Setting selects it and runs the handler,
// as a click would.
void OptionButton::setValue(bool value) {
    auto* w = static_cast<QRadioButton*>(require());
    if (!value) {
        w->setChecked(false);
        return;
    }
    select();
    if (click_) click_();
}

// The group is every OptionButton of the same form with a loaded widget under the same parent
// widget; this one is checked last.
void OptionButton::select() {
    QWidget* w = require();
    for (Control* c : form_->controls()) {
        auto* other = dynamic_cast<OptionButton*>(c);
        if (other && other != this && other->widget() && other->widget()->parentWidget() == w->parentWidget())
            static_cast<QRadioButton*>(other->widget())->setChecked(false);
    }
    static_cast<QRadioButton*>(w)->setChecked(true);
}

// ---------------------------------------------------------------- Image

Image& Image::create(const Container& parent, double left, double top, double width, double height) {
    auto* w = new ClickLabel(parent.widget());
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    adopt(w, parent, left, top, width, height);
    picture_ = QPixmap();
    // The control's name serves as the accessible name until setDescription gives another.
    w->setAccessibleName(name_);
    return *this;
}

Image& Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    static_cast<QLabel*>(require())->setPixmap(picture);
    return *this;
}

Image& Image::setStretch(bool stretch) {
    static_cast<QLabel*>(require())->setScaledContents(stretch);
    return *this;
}

Image& Image::setDescription(const QString& description) {
    require()->setAccessibleName(description);
    return *this;
}

Image& Image::onClick(std::function<void()> handler) {
    auto* w = static_cast<ClickLabel*>(require());
    Form* form = form_;
    const unsigned generation = form_->generation();
    w->clicked = [form, generation, handler] { form->fire(generation, handler); };
    w->setCursor(Qt::PointingHandCursor);
    return *this;
}

// ---------------------------------------------------------------- Menu

Menu& Menu::attachAction(QAction* action, const QString& caption) {
    // A Menu has no widget; its caption, flags and mark live on the action, so the cached flags
    // are reset here.
    action_ = action;
    action->setObjectName(name_);
    checked_ = false;
    visible_ = true;
    enabled_ = true;
    setCaption(caption);
    return *this;
}

Menu& Menu::createMenu(Form& form, const QString& caption) {
    // A top-level menu goes on the form's menu bar.
    menu_ = form.menuBar()->addMenu(caption);
    menu_->setObjectName(name_);
    return attachAction(menu_->menuAction(), caption);
}

Menu& Menu::createMenu(Menu& parent, const QString& caption) {
    if (!parent.menu_) throw std::logic_error("a submenu needs a menu as its parent");
    menu_ = parent.menu_->addMenu(caption);
    menu_->setObjectName(name_);
    return attachAction(menu_->menuAction(), caption);
}

Menu& Menu::createItem(Menu& parent, const QString& caption) {
    if (!parent.menu_) throw std::logic_error("a menu item needs a menu as its parent");
    // Items keep menu_ null, which showCaption uses to choose between setting a title and setting
    // the action text.
    menu_ = nullptr;
    return attachAction(parent.menu_->addAction(caption), caption);
}

// Forgets both pointers; afterwards isVisibleFlag throws not-loaded.
void Menu::detach() {
    action_ = nullptr;
    menu_ = nullptr;
}

void Menu::showCaption(const QString& caption) {
    if (!action_) throw qz::Error(qz::ErrNotLoaded, QStringLiteral("The window %1 is not loaded.").arg(form_->Name()));
    if (menu_) menu_->setTitle(shownCaption(caption));
    else action_->setText(shownCaption(caption));
}

// Also serves as the loaded check for the other Menu methods, which call it first.
bool Menu::isVisibleFlag() const {
    if (!action_) throw qz::Error(qz::ErrNotLoaded, QStringLiteral("The window %1 is not loaded.").arg(form_->Name()));
    return visible_;
}

void Menu::applyVisible(bool visible) {
    isVisibleFlag();
    action_->setVisible(visible);
    visible_ = visible;
}

bool Menu::isEnabledFlag() const {
    isVisibleFlag();
    return enabled_;
}

void Menu::applyEnabled(bool enabled) {
    isVisibleFlag();
    action_->setEnabled(enabled);
    enabled_ = enabled;
}

Menu& Menu::setChecked(bool checked) {
    isVisibleFlag();
    checked_ = checked;
    // Only a checked item is checkable, so that unchecked items show no box.
    action_->setCheckable(checked);
    action_->setChecked(checked);
    return *this;
}

Menu& Menu::onClick(std::function<void()> handler) {
    isVisibleFlag();
    QAction* a = action_;
    // A click never toggles the mark by itself: the handler decides.
    QObject::connect(a, &QAction::triggered, a, [this, a] { a->setChecked(checked_); });
    connectEvent(a, &QAction::triggered, std::move(handler));
    return *this;
}

// Like CommandButton::click, a hidden or disabled item ignores trigger().
void Menu::trigger() {
    isVisibleFlag();
    if (visible_ && enabled_) action_->trigger();
}

// ---------------------------------------------------------------- Timer

Timer& Timer::create(Form& form, int intervalMs, bool enabled) {
    // The QTimer is parented to the form's window, which must already exist.
    if (!form.window()) throw std::logic_error("timers are created while the window loads");
    auto* t = new QTimer(form.window());
    t->setObjectName(name_);
    timer_ = t;
    interval_ = intervalMs;
    on_ = enabled;
    tick_ = nullptr;
    // The lambda reads tick_ at each timeout, so onTimer may be called after create().
    connectEvent(t, &QTimer::timeout, [this] {
        if (tick_) tick_();
    });
    restart();
    return *this;
}

Timer& Timer::onTimer(std::function<void()> handler) {
    tick_ = std::move(handler);
    return *this;
}

Timer& Timer::setInterval(int ms) {
    interval_ = ms;
    restart();
    return *this;
}

void Timer::applyEnabled(bool enabled) {
    on_ = enabled;
    restart();
}

// A zero or negative interval stops the timer even when enabled. With interval 0 and on_ true it
// stays stopped until setInterval(500) starts it.
void Timer::restart() {
    if (!timer_) return;
    if (on_ && interval_ > 0) timer_->start(interval_);
    else timer_->stop();
}

bool Timer::running() const { return timer_ && timer_->isActive(); }

// Runs the handler through the form with its current generation, whether or not the timer is
// running.
void Timer::tick() {
    if (timer_ && tick_) form_->fire(form_->generation(), tick_);
}

// Stops the timer and clears the enabled flag before dropping the pointer.
void Timer::detach() {
    if (timer_) timer_->stop();
    timer_ = nullptr;
    on_ = false;
}

}  // namespace tk
