#pragma once
// Entry points shared by the libFuzzer executables and by the corpus replay test. Each reads
// one input the way the program reads outside bytes and returns whether it was accepted; a
// refusal is a normal outcome, a crash, a hang or a sanitizer report is a fault.

#include <QByteArray>

namespace fuzz {

// Once per process, after the application object exists.
void initialize();

bool templateInput(const QByteArray &bytes);   // template file: load, script, lay out
bool scriptInput(const QByteArray &bytes);     // a print's script line over a fixed template
bool expressionInput(const QByteArray &bytes); // memo text with [expressions], evaluated
bool preparedInput(const QByteArray &bytes);   // saved prepared report: load, list, paint
bool jsonInput(const QByteArray &bytes);       // autelia-render's JSON data
bool datafileInput(const QByteArray &bytes);   // a data file: checked, salvaged when refused

} // namespace fuzz
