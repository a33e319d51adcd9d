#pragma once
#include <QDialog>

namespace app {

// The product picture, shown for about a second at start-up.
class Splash : public QDialog
{
    Q_OBJECT
public:
    explicit Splash(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace app
