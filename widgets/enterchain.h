#pragma once
// The Enter key moves the focus along a fixed chain of entry fields; the Tab key is kept out of
// the chain's fields, as the windows expect.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace widgets {

class EnterChain : public QObject
{
    Q_OBJECT
public:
    // `atEnd` runs on Enter in the last field (nothing when empty).
    EnterChain(const QList<QWidget *> &fields, std::function<void()> atEnd = {},
               QObject *parent = nullptr);
    QWidget *next(QWidget *from) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_fields;
    std::function<void()> m_atEnd;
};

} // namespace widgets
