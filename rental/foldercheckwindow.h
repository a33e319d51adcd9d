#pragma once
// "Vérifier le dossier": lists what the check of the data folder finds (exportable from the
// list like every grid) and repairs, after a question, what has one sound repair.

#include "foldercheck.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class DataGrid;
}

namespace rental {

class FolderCheckWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FolderCheckWindow(data::Base *base, QWidget *parent = nullptr);

    const QList<Finding> &findings() const { return m_findings; }

public slots:
    void check();
    void repair();

private:
    data::Base *m_base;
    data::DataSet *m_rows;
    widgets::DataGrid *m_grid;
    QLabel *m_summary;
    QPushButton *m_repair;
    QList<Finding> m_findings;
};

} // namespace rental
