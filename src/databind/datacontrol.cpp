/*
 * Implements a data-bound navigator: four arrow buttons around a caption label, tied to one
 * dynaset of an item bank. Refresh opens the file named by setDatabaseName and the table named by
 * setRecordSource, or requeries when that file is already open, then registers itself with the
 * record set through setBinding. Through aboutToUpdate and rowChanged the record set lets it copy
 * typed text into the row and refill the bound controls with showRow. loadFinished opens the view
 * at form load and passes a failure to onError or to a stop box.
 */
#include "databind/datacontrol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "toolkit/dialogs.h"
#include "toolkit/runtime.h"
#include "core/error.h"

namespace tk {

DataControl::~DataControl() {
    // Recordset() hands out shared pointers, so the record set may outlive this control;
    // unregistering stops callbacks into a destroyed object.
    if (rs_) rs_->setBinding(nullptr);
}

DataControl& DataControl::create(const Container& parent, double left, double top, double width, double height,
                                 const QString& caption) {
    auto* w = new QWidget(parent.widget());
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Indices 0 to 3 are First, Previous, Next and Last, the same numbers arrow() switches on.
    const char* arrows[] = {"|<", "<", ">", ">|"};
    const char* names[] = {"First", "Previous", "Next", "Last"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(w);
        b->setText(QLatin1String(arrows[i]));
        b->setAccessibleName(QLatin1String(names[i]));
        b->setObjectName(name_ + QLatin1Char('_') + QLatin1String(names[i]));
        b->setFocusPolicy(Qt::NoFocus);
        // The caption label goes in before the third button, giving |< < caption > >|, and its
        // stretch of 1 takes the spare width.
        if (i == 2) {
            auto* label = new QLabel(w);
            label->setObjectName(name_ + QStringLiteral("_caption"));
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            layout->addWidget(label, 1);
        }
        layout->addWidget(b);
        connectEvent(b, &QToolButton::clicked, [this, i] { arrow(i); });
    }
    adopt(w, parent, left, top, width, height);
    // Creating clears every binding, handler and source name, so a control created again starts
    // bare.
    bound_.clear();
    openError_.clear();
    onError_ = nullptr;
    onStore_ = nullptr;
    connect_.clear();
    recordSource_.clear();
    databaseName_.clear();
    setCaption(caption);
    return *this;
}

void DataControl::showCaption(const QString& caption) {
    QWidget* w = require();
    if (auto* label = w->findChild<QLabel*>(name_ + QStringLiteral("_caption"))) label->setText(caption);
    w->setAccessibleName(caption);
}

DataControl& DataControl::setConnect(const QString& connect) {
    connect_ = connect;
    return *this;
}

DataControl& DataControl::setRecordSource(const QString& table) {
    recordSource_ = table;
    return *this;
}

DataControl& DataControl::setDatabaseName(const QString& path) {
    databaseName_ = path;
    return *this;
}

DataControl& DataControl::onError(std::function<void(const qz::Error&)> handler) {
    onError_ = std::move(handler);
    return *this;
}

DataControl& DataControl::onStore(std::function<void(db::Recordset&)> check) {
    onStore_ = std::move(check);
    return *this;
}

void DataControl::bind(Control* control, const QString& field) { bound_.push_back({control, field}); }

void DataControl::Refresh() {
    require();
    // Only the same file is requeried; a changed database name closes the old view and opens anew.
    if (rs_ && db_ && db_->Name() == databaseName_) {
        rs_->Requery();
        return;
    }
    // If either open throws, the control is left with no view, and Recordset() then refuses.
    close();
    auto database = db::DBEngine::OpenDatabase(databaseName_);
    auto rs = database->OpenDynaset(recordSource_);
    // db_ and rs_ are set only after both opens succeeded.
    db_ = std::move(database);
    rs_ = std::move(rs);
    rs_->setBinding(this);
    openError_.clear();
    showRow();
}

std::shared_ptr<db::Recordset> DataControl::Recordset() const {
    if (!rs_)
        throw qz::Error(qz::ErrInvalidCall, openError_.isEmpty()
                                                ? QStringLiteral("%1 has no open record set.").arg(name_)
                                                : openError_);
    return rs_;
}

std::shared_ptr<db::Database> DataControl::Database() const {
    // Called for its throw alone: a control with no record set refuses Database as well.
    Recordset();
    return db_;
}

void DataControl::loadFinished() {
    // Nothing is opened before the widget exists or while either name is empty.
    if (!widget_ || databaseName_.isEmpty() || recordSource_.isEmpty()) return;
    try {
        Refresh();
    } catch (const qz::Error& e) {
        openError_ = e.message();
        if (onError_) onError_(e);
        else MsgBox(e.message(), vbCritical, form_->Caption());
    }
}

void DataControl::beforeDiscard() {
    if (!rs_) return;
    try {
        aboutToLeaveRow(*rs_);
    } catch (const qz::Error& e) {
        // What was typed could not be stored: say so, unless the program is ending.
        if (!Runtime::instance().ended()) MsgBox(e.message(), vbCritical, form_->Caption());
    }
}

void DataControl::detach() {
    close();
    bound_.clear();
    Control::detach();
}

void DataControl::close() {
    if (rs_) rs_->setBinding(nullptr);
    rs_.reset();
    db_.reset();
}

bool DataControl::copyEdits(db::Recordset& rs) {
    bool any = false;
    for (const Bound& b : bound_) {
        auto* box = dynamic_cast<TextBox*>(b.control);
        // Only live text boxes whose text changed are copied; other bound controls only display.
        if (!box || !box->widget() || !box->DataChanged()) continue;
        rs.setField(b.field, db::Value(box->Text()));
        any = true;
    }
    return any;
}

void DataControl::aboutToLeaveRow(db::Recordset& rs) {
    // A nested call, such as one reached from inside Update, returns at once; the flag is cleared
    // on both the normal and the throwing path.
    if (saving_) return;
    saving_ = true;
    try {
        bool typed = false;
        for (const Bound& b : bound_)
            if (auto* box = dynamic_cast<TextBox*>(b.control); box && box->widget() && box->DataChanged()) typed = true;
        // Edit starts only when something was typed and a current row exists; an AddNew already
        // under way is left alone and Update stores it.
        if (rs.EditMode() == db::dbEditNone && typed && rs.hasCurrentRow()) rs.Edit();
        if (rs.EditMode() != db::dbEditNone) rs.Update();  // copies the typed text first
    } catch (...) {
        saving_ = false;
        throw;
    }
    saving_ = false;
}

void DataControl::aboutToUpdate(db::Recordset& rs) {
    if (onStore_) onStore_(rs);
    // The check runs before the typed text is copied, so it sees the row without the new text, and
    // a throw from it stops the copy.
    copyEdits(rs);
}

void DataControl::rowChanged(db::Recordset&) { showRow(); }

void DataControl::showRow() {
    for (const Bound& b : bound_) {
        if (!b.control->widget()) continue;
        QString text;
        if (rs_ && rs_->hasCurrentRow()) {
            try {
                text = rs_->field(b.field).toString();
            } catch (const qz::Error&) {
                text.clear();  // a row deleted through another view shows nothing
            }
        }
        if (auto* box = dynamic_cast<TextBox*>(b.control)) box->showValue(text);
        else b.control->setCaption(text);
    }
}

void DataControl::arrow(int which) {
    // An empty record set leaves every arrow without effect.
    if (!rs_ || rs_->RecordCount() == 0) return;
    switch (which) {
    case 0: rs_->MoveFirst(); break;
    case 1:
        // At the first row, Previous moves to BOF and MoveFirst brings it back, so the view stays
        // on the first row; Next does the same at the last.
        if (!rs_->isBOF()) rs_->MovePrevious();
        if (rs_->isBOF()) rs_->MoveFirst();
        break;
    case 2:
        if (!rs_->isEOF()) rs_->MoveNext();
        if (rs_->isEOF()) rs_->MoveLast();
        break;
    default: rs_->MoveLast(); break;
    }
}

}  // namespace tk
