#pragma once
// Two read-only controls for figures: a plot of scores over time (one point
// per value, a line through them, the point under the mouse named in a
// tooltip) and a table. A plot's figures go in a table beside it too, for
// screen readers and for anyone who would rather read than look.

#include <QDateTime>
#include <QStringList>
#include <vector>

#include "toolkit/controls.h"

namespace tk {

struct PlotPoint {
    QDateTime when;
    double value = 0;  // 0 to 100
    QString tip;       // what the tooltip says of it
};

class ScorePlot : public ControlOf<ScorePlot> {
public:
    using ControlOf::ControlOf;
    ScorePlot& create(const Container& parent, double left, double top, double width, double height);
    // The points, oldest first; dates and numbers on the axes in the locale.
    ScorePlot& setPoints(std::vector<PlotPoint> points, const QLocale& locale);
    // What the plot says while it has no point.
    ScorePlot& setEmptyText(const QString& text);
    const std::vector<PlotPoint>& points() const { return points_; }
    // The point drawn nearest to a place in the widget, within a few pixels
    // across; -1 for none.
    int pointAt(const QPoint& place) const;

protected:
    bool hasFont() const override { return true; }

private:
    std::vector<PlotPoint> points_;
};

class Grid : public ControlOf<Grid> {
public:
    using ControlOf::ControlOf;
    Grid& create(const Container& parent, double left, double top, double width, double height);
    Grid& setColumns(const QStringList& headers);
    // The column that takes the width the others leave (the others fit their
    // contents); -1: none, the last one is stretched.
    Grid& setStretchColumn(int column);
    // Every row at once; with `numbersRight`, the figures (counts, per cents,
    // dates) of the columns from the second on are aligned right.
    Grid& setRows(const std::vector<QStringList>& rows, bool numbersRight = true);
    int rowCount() const;
    QString cell(int row, int column) const;

protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }

private:
    int stretch_ = -1;
};

}  // namespace tk
