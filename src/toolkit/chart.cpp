/*
 * Draws a score line over time and fills a read-only table for toolkit forms. ScorePlot owns the
 * points and a private PlotWidget that reads them through a reference. Painting and the hover tip
 * both map points through the same PlotArea built by frame, so the dot under the mouse is the one
 * named. Grid wraps a single-selection QTableWidget whose rows setRows rebuilds wholesale.
 * setStretchColumn must come after create, which resets it, and before setRows, which applies it.
 */
#include "toolkit/chart.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// pointAt starts its best distance here, so only a point within 8 pixels of the mouse is named.
constexpr int kNear = 8;                   // pixels across a point that still name it
constexpr std::size_t kRoundPoints = 200;  // up to this many, smooth round dots

// Where the plot draws: the margins leave room for the axes' texts.
struct PlotArea {
    QRect area;
    qint64 first = 0, last = 0;

    QPointF place(const PlotPoint& p) const {
        const double span = static_cast<double>(std::max<qint64>(last - first, 1));
        // With area left 40, width 400, first 0 and last 1000 ms, a point at 250 ms lies at 40 +
        // 0.25 * 400 = 140. When all points share one time, the span is held at 1 and they stand
        // in the middle.
        const double x = last == first ? area.center().x()
                                       : area.left() + (p.when.toMSecsSinceEpoch() - first) / span * area.width();
        // Values are clamped to 0..100. With bottom 300 and height 200, a value of 75 lands at
        // 150, and a value of 120 lands at the top, 100.
        const double y = area.bottom() - std::clamp(p.value, 0.0, 100.0) / 100.0 * area.height();
        return {x, y};
    }
};

class PlotWidget : public QWidget {
public:
    PlotWidget(QWidget* parent, const ScorePlot& plot) : QWidget(parent), plot_(plot) {
        // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::TabFocus);
    }

    PlotArea frame() const {
        const QFontMetrics fm(font());
        PlotArea f;
        // The left margin fits the widest label, 100%, plus 8. The top leaves half a line for that
        // label, and the bottom leaves a line for the dates.
        f.area = rect().adjusted(fm.horizontalAdvance(QStringLiteral("100%")) + 8, fm.height() / 2 + 4, -12,
                                 -(fm.height() + 8));
        // first and last come from the vector's front and back, so the x axis runs from the first
        // point in the vector to the last.
        const auto& pts = plot_.points();
        if (!pts.empty()) {
            f.first = pts.front().when.toMSecsSinceEpoch();
            f.last = pts.back().when.toMSecsSinceEpoch();
        }
        return f;
    }

    QString empty;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        p.setRenderHint(QPainter::Antialiasing);
        const PlotArea f = frame();
        const QFontMetrics fm(font());
        const auto& pts = plot_.points();
        // With no points, only the empty text is drawn, and no axes.
        if (pts.empty()) {
            p.setPen(palette().color(QPalette::Text));
            p.drawText(f.area, Qt::AlignCenter | Qt::TextWordWrap, empty);
            return;
        }
        p.setPen(palette().color(QPalette::Mid));
        for (int v : {0, 50, 100}) {
            // The arithmetic is in integers: with height 200, the 50% line sits 100 above the
            // bottom.
            const int y = f.area.bottom() - v * f.area.height() / 100;
            p.drawLine(f.area.left(), y, f.area.right(), y);
            // Labels use the text colour and lines the mid colour, so the pen switches back on
            // each pass.
            p.setPen(palette().color(QPalette::Text));
            const QString label = locale().toString(v) + QLatin1Char('%');
            p.drawText(QRect(0, y - fm.height() / 2, f.area.left() - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                       label);
            p.setPen(palette().color(QPalette::Mid));
        }
        p.setPen(palette().color(QPalette::Text));
        // The first and last dates under the ends of the line.
        const QString from = locale().toString(pts.front().when.date(), QLocale::ShortFormat);
        const QString to = locale().toString(pts.back().when.date(), QLocale::ShortFormat);
        const QRect dates(f.area.left(), f.area.bottom() + 4, f.area.width(), fm.height());
        p.drawText(dates, Qt::AlignLeft | Qt::AlignTop, from);
        // A run within one day shows its date once.
        if (to != from) p.drawText(dates, Qt::AlignRight | Qt::AlignTop, to);

        QPolygonF line;
        line.reserve(static_cast<qsizetype>(pts.size()));
        for (const PlotPoint& pt : pts) line << f.place(pt);
        const QColor ink = palette().color(QPalette::Highlight);
        // Up to 200 points get the smooth line and round dots; more points switch to the cheaper
        // drawing below.
        if (pts.size() <= kRoundPoints) {
            p.setPen(QPen(ink, 2));
            p.drawPolyline(line);
            p.setBrush(ink);
            p.setPen(Qt::NoPen);
            for (const QPointF& at : line) p.drawEllipse(at, 3.5, 3.5);
        } else {
            // Years of tests: a thin line and square dots, drawn without
            // smoothing, keep a paint well within a frame.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(ink, 1));
            p.drawPolyline(line);
            p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::SquareCap));
            p.drawPoints(line);
        }
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const int i = plot_.pointAt(help->pos());
            // A miss hides any tip left from an earlier point, and the event counts as handled
            // either way.
            if (i >= 0)
                QToolTip::showText(help->globalPos(), plot_.points()[static_cast<std::size_t>(i)].tip, this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

private:
    // The ScorePlot must outlive this widget.
    const ScorePlot& plot_;
};

}  // namespace

ScorePlot& ScorePlot::create(const Container& parent, double left, double top, double width, double height) {
    // A new widget starts with no points.
    points_.clear();
    auto* w = new PlotWidget(parent.widget(), *this);
    adopt(w, parent, left, top, width, height);
    return *this;
}

// The locale formats the axis percentages and the dates, and update schedules a repaint.
ScorePlot& ScorePlot::setPoints(std::vector<PlotPoint> points, const QLocale& locale) {
    points_ = std::move(points);
    QWidget* w = require();
    w->setLocale(locale);
    w->update();
    return *this;
}

ScorePlot& ScorePlot::setEmptyText(const QString& text) {
    static_cast<PlotWidget*>(require())->empty = text;
    require()->update();
    return *this;
}

int ScorePlot::pointAt(const QPoint& place) const {
    const auto* w = static_cast<const PlotWidget*>(require());
    const PlotArea f = w->frame();
    int best = -1;
    double bestDistance = kNear;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const QPointF at = f.place(points_[i]);
        const double d = std::hypot(at.x() - place.x(), at.y() - place.y());
        // Because of <=, a later point at the same distance wins, and a point at exactly 8 pixels
        // still counts.
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Grid& Grid::create(const Container& parent, double left, double top, double width, double height) {
    // Any stretch column is forgotten here, so setStretchColumn must follow create.
    stretch_ = -1;
    auto* w = new QTableWidget(parent.widget());
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->verticalHeader()->setVisible(false);
    // Columns fit the rows in view and a few more, not years of rows.
    w->horizontalHeader()->setResizeContentsPrecision(64);
    w->horizontalHeader()->setHighlightSections(false);
    w->setWordWrap(false);
    w->setTabKeyNavigation(false);
    adopt(w, parent, left, top, width, height);
    return *this;
}

Grid& Grid::setColumns(const QStringList& headers) {
    auto* w = static_cast<QTableWidget*>(require());
    w->setColumnCount(static_cast<int>(headers.size()));
    w->setHorizontalHeaderLabels(headers);
    return *this;
}

Grid& Grid::setRows(const std::vector<QStringList>& rows, bool numbersRight) {
    auto* w = static_cast<QTableWidget*>(require());
    // Updates stay off while every row is rebuilt, so the table repaints once.
    w->setUpdatesEnabled(false);
    w->clearContents();
    w->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& row = rows[static_cast<std::size_t>(r)];
        // Cells past the column count set by setColumns are dropped.
        for (int c = 0; c < std::min<int>(static_cast<int>(row.size()), w->columnCount()); ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            // Right alignment needs numbersRight, a column after the first, a column other than
            // the stretch column, and a cell that starts with a digit or QChar(0x2013). In the row
            // {"Test", "85", "n/a"}, only 85 is aligned right.
            const bool figure = !row[c].isEmpty() && (row[c].at(0).isDigit() || row[c].at(0) == QChar(0x2013));
            if (numbersRight && c > 0 && c != stretch_ && figure)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == stretch_) item->setToolTip(row[c]);  // the column that may be cut short
            w->setItem(r, c, item);
        }
    }
    w->verticalHeader()->setDefaultSectionSize(w->fontMetrics().height() + 6);
    w->resizeColumnsToContents();
    // The stretch column, when it is in range, takes the spare width; otherwise the last column
    // does.
    if (stretch_ >= 0 && stretch_ < w->columnCount())
        w->horizontalHeader()->setSectionResizeMode(stretch_, QHeaderView::Stretch);
    else
        w->horizontalHeader()->setStretchLastSection(true);
    w->setUpdatesEnabled(true);
    return *this;
}

Grid& Grid::setStretchColumn(int column) {
    stretch_ = column;
    return *this;
}

int Grid::rowCount() const { return static_cast<const QTableWidget*>(require())->rowCount(); }

QString Grid::cell(int row, int column) const {
    const QTableWidgetItem* item = static_cast<const QTableWidget*>(require())->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace tk
