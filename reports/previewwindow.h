#pragma once

#include "prepared.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QLineEdit;
class QScrollArea;
class QSpinBox;
class QComboBox;
class QTreeWidget;
class QLabel;
class QPrinter;
class QTreeWidgetItem;
class QAction;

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
    // Pages shown: the complete ones while the report is still being laid out.
    int pageCount() const;
    void setPageCount(int count); // -1: every page of the report

signals:
    void elementDoubleClicked(int page, int element);
    void pagePainted(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    PreparedReport *m_report;
    double m_zoom = 1.0;
    QHash<int, QImage> m_cache; // rendered pages at the current zoom
    int m_highlightPage = -1;
    QRectF m_highlight;
    int m_pageCount = -1;
    void relayout();
};

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(PreparedReport report, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // Shows the report while it is laid out: `prepare` fills the window's report and calls
    // the page callback it is handed each time a sheet is complete. The first sheet is shown
    // at once; the page count and the outline follow; printing, export and saving wait for the
    // end. False when the preparation failed (*error set) or the window was closed first
    // (*error empty).
    using Preparation = std::function<bool(PreparedReport *out,
                                           std::function<bool(int)> pageFinished, QString *error)>;
    static bool prepareWhileShowing(PreviewWindow &window, const Preparation &prepare,
                                    QString *error);
    bool isPreparing() const { return m_preparing; }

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
    QList<QAction *> m_needsWholeReport; // print, export, save
    bool m_preparing = false;
    bool m_closed = false;
    int m_outlinePages = 0;   // page items already in the outline
    size_t m_outlineDone = 0; // outline entries already in the tree
    std::vector<QTreeWidgetItem *> m_pageItems, m_groupStack;

    void buildOutline();
    void extendOutline(int pages);
    bool pagesReady(int pages);
    void reload();
    void done(int result) override;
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
