#pragma once
// The dashboard's alert block (Panel16): six rows, vehicles out, available, and the four
// maintenance and document alerts, each with its image, caption and count, each hidden while
// its count is 0. The main window recounts it each time Timer1 fires; each image opens the
// list behind its count.

#include "alerts.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace data {
class Base;
}

namespace fleet {

// A row another subsystem adds below the six (the planning's overdue contracts and reservations
// starting today), counted after them: its own count over the data file and what its image
// opens. The caption is a source text of `context`, translated when a block is built.
struct ExtraAlert
{
    QString panel, image, count, icon;
    const char *context = nullptr;
    const char *caption = nullptr;
    std::function<bool(const QSqlDatabase &, const QDate &today, int *count, QString *error)>
        counter;
    std::function<void(data::Base *, const QDate &today, QWidget *parent)> open;
};

class AlertBlock : public QWidget
{
    Q_OBJECT
public:
    // Registers a row for the blocks built afterwards; a row of the same panel name is replaced.
    static void addExtra(const ExtraAlert &alert);
    QWidget *extraRow(const QString &panel) const;
    QLabel *extraCount(const QString &panel) const;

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
    QList<QPair<ExtraAlert, Row>> m_extra;
    QDate m_countedOn;
};

} // namespace fleet
