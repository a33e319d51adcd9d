#pragma once
// Stands in for the main window in window tests: records what windows ask of it.

#include "widgets/shell.h"

class FakeShell : public widgets::Shell
{
public:
    void showHome() override { ++homes; }
    void armTimer() override { ++armed; }
    QString languageCode() const override { return QStringLiteral("FR"); }
    widgets::WindowHost *host() const override { return nullptr; }
    void setDataFileName(const QString &fileName) override { this->fileName = fileName; }
    void endProgram() override { ++ended; }

    int homes = 0, armed = 0, ended = 0;
    QString fileName = QStringLiteral("125");
};
