#pragma once

#include "prepared.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QScrollArea;
class QSpinBox;
class QComboBox;
class QTreeWidget;
class QLabel;
class QPrinter;

namespace reports {

// Shows the prepared pages; only the pages in view are painted, so a long report opens at once.
class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(PreparedReport *report, QWidget *parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    QRect pageRect(int page) const; // in widget coordinates
    int pageAt(int y) const;
    void invalidate(int page = -1);
    void setHighlight(int page, const QRectF &mm);
    QSize sizeHint() const override;

signals:
    void elementDoubleClicked(int page, int element);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    PreparedReport *m_report;
    double m_zoom = 1.0;
    QHash<int, QImage> m_cache; // rendered pages at the current zoom
    int m_highlightPage = -1;
    QRectF m_highlight;
    void relayout();
};

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(PreparedReport report, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    const PreparedReport &report() const { return m_report; }
    PageView *pageView() const { return m_view; }
    void goToPage(int page); // 0-based
    // Finds the next memo containing the text after the last match; false when none.
    bool findNext(const QString &text);
    void setElementText(int page, int element, const QString &text);

private:
    PreparedReport m_report;
    PageView *m_view;
    QScrollArea *m_scroll;
    QSpinBox *m_pageBox;
    QComboBox *m_zoomBox;
    QLineEdit *m_findEdit;
    QTreeWidget *m_outline;
    QLabel *m_pageCount;
    int m_findPage = 0, m_findElement = -1;

    void buildOutline();
    void reload();
    void print();
    void pageSetup();
    void exportPdf();
    void saveReport();
    void openReport();
    void editElement(int page, int element);
    void applyZoom(double zoom);
    void syncPageBox();
    QPrinter *printer();
    QPrinter *m_printer = nullptr;
};

} // namespace reports
