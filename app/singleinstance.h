#pragma once
// Only one copy of the program runs at a time (per user and program folder). A second start
// asks the first to come to the front and ends without a message.

#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;

namespace app {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first copy. Otherwise the first copy has been asked to
    // show itself.
    bool claim();

signals:
    void activationRequested();

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

// The key of a program folder: the same folder always gives the same key.
QString instanceKey(const QString &programFolder);

} // namespace app
