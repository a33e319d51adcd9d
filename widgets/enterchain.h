#pragma once
// The Enter key moves the focus along a fixed chain of entry fields. The Tab order is left as
// it is: a window that wants a field out of it says so on the field.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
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
    QStringList names() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_fields;
    std::function<void()> m_atEnd;
};

} // namespace widgets
