#pragma once
// The dashboard's alert block (Panel16): six rows, vehicles out, available, and the four
// maintenance and document alerts, each with its image, caption and count, each hidden while
// its count is 0. The main window recounts it each time Timer1 fires; each image opens the
// list behind its count.

#include "alerts.h"

#include <QDate>
#include <QHash>
#include <QWidget>

class QLabel;
class QToolButton;

namespace data {
class Base;
}

namespace fleet {

class AlertBlock : public QWidget
{
    Q_OBJECT
public:
    explicit AlertBlock(data::Base *base, QWidget *parent = nullptr);

    // Re-runs the six counts in the block's order. A failing count shows one error box and
    // stops there: the rows after it keep what they showed. With no data file open every row
    // is hidden.
    bool recount(const QDate &today = QDate::currentDate());
    // The date the last recount counted the document alerts for; their lists use it as today.
    QDate countedOn() const { return m_countedOn; }

    QWidget *row(Alert alert) const;
    QLabel *countLabel(Alert alert) const;
    QToolButton *image(Alert alert) const;

    // Opens the list behind a row, modally.
    void openList(Alert alert);

private:
    struct Row
    {
        QWidget *panel = nullptr;
        QToolButton *image = nullptr;
        QLabel *count = nullptr;
    };
    data::Base *m_base;
    QHash<int, Row> m_rows;
    QDate m_countedOn;
};

} // namespace fleet
